#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace zelvor {

// JSON text as QJsonDocument writes it compact, byte for byte, without building a document: a
// text's ", \ and characters below U+0020 escaped (\b \f \n \r \t where JSON has a letter for
// them, else \u00xx), a lone surrogate as \uxxxx, every other character as it is. The journal's
// rows are checked by writing their figures again that way, so a row written here must match.
void appendJsonString(QString& out, QStringView text);

// Objects whose names are always the same texts: {"name":"text",...} with the names in the order a
// QJsonObject keeps them (sorted), written for rows by the thousand.
class JsonObjectWriter {
public:
    // ASCII names, each once, in any order.
    explicit JsonObjectWriter(const QStringList& names);
    // The texts in the order of the names given.
    QString text(const QStringList& values) const;

private:
    QVector<qsizetype> m_order;
    QStringList m_quotedNames; // "name": in the written order
};

// [[...],[...]]: rows of texts (JSON strings) and whole numbers (JSON numbers); rows of one value
// each are written as their values alone, [...].
QString jsonRowsText(const QVector<QVariantList>& rows);

} // namespace zelvor
