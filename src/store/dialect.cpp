#include "store/dialect.h"

#include "store/units.h"

namespace zelvor {

namespace {

// A ledger row's credit or debit of its kind in whole units, 0 for a row of the other kind.
QString kindUnits(const QString& row, const char* type, const char* column, const QString& compare)
{
    return QStringLiteral("CASE WHEN %1.type = '%2'%3 THEN %4 ELSE 0 END")
        .arg(row, QLatin1String(type), compare, unitsOf(QStringLiteral("coalesce(%1.%2, 0)").arg(row, QLatin1String(column))));
}

} // namespace

QString Dialect::fillLedgerTotals()
{
    return QStringLiteral("INSERT INTO ledgertotals (receiptunits, paymentunits) VALUES ("
                          " coalesce((SELECT %1 FROM ledger WHERE type = 'receipt'), 0),"
                          " coalesce((SELECT %2 FROM ledger WHERE type = 'payment'), 0))")
        .arg(unitsSum(QStringLiteral("credit")), unitsSum(QStringLiteral("debit")));
}

QString Dialect::ledgerTotalsChange(const QString& row, const QString& sign, const QString& compare)
{
    return QStringLiteral("receiptunits = receiptunits %1 %2, paymentunits = paymentunits %1 %3")
        .arg(sign, kindUnits(row, "receipt", "credit", compare), kindUnits(row, "payment", "debit", compare));
}

} // namespace zelvor
