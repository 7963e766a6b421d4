#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zelvor {

class Dialect;

// Each product's sales of each day, kept beside the sales books: productsales(year, prodname,
// datkey, units, lines) holds, for every dated invoice's day and every product name on its lines,
// the lines' amount in whole units and how many lines there are. Its key is ordered by product
// within a year, so that a year's products are summed in one walk of it without sorting. Triggers
// on both sales tables keep it in step with whatever writes them, in the same transaction.
//
// The statements both engines share, in an engine's spelling; each dialect makes its triggers of them.
class ProductSalesSql {
public:
    // One side of a change: a line's or a header's columns as a statement names them, and whether
    // its lines are counted in ("1") or out ("-1").
    struct Side {
        QString invoice;
        QString trans;
        QString prodname;
        QString amount;
        QString datkey;
        QString sign;
    };
    // The side of a trigger's row image (NEW or OLD).
    static Side ofRow(const QString& row, const QString& sign);

    // caseBlind follows a text the engine would otherwise compare with its case; headerNumber is
    // a line's number text read as a header's number.
    ProductSalesSql(const Dialect& dialect, QString caseBlind, std::function<QString(const QString&)> headerNumber);

    QString createTable(const QString& tableOptions) const;
    QString fill() const;
    // Counts a line in or out of its header's day.
    QStringList lineChange(const Side& line) const;
    // Counts a header's lines in or out of its day.
    QStringList headerChange(const Side& header) const;

private:
    QString productName(const QString& column) const;
    QString headerOfLine(const Side& line) const;
    QString linesOfHeader(const Side& header) const;

    const Dialect& m_dialect;
    QString m_caseBlind;
    std::function<QString(const QString&)> m_headerNumber;
};

} // namespace zelvor
