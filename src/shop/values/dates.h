#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelvor {

// How dates are written and read back: the date format setting's pattern when it is set,
// otherwise the system's short date pattern with a four-digit year.
class DateFormat {
public:
    explicit DateFormat(const QString& pattern = {}, const QLocale& locale = QLocale::system());

    QString pattern() const { return m_pattern; }
    QString text(QDate date) const;
    QString today() const;
    // The date a stored text names, when it can be read with the pattern.
    std::optional<QDate> read(const QString& text) const;
    // The sortable key stored beside a date text (dateKey of the date it names); null when it names none.
    QVariant key(const QString& text) const;

private:
    QString m_pattern;
};

// A date as the number kept beside each stored date text (yyyymmdd): periods are found by it.
qint64 dateKey(QDate date);

} // namespace zelvor
