#include "shop/upkeep/mending.h"

#include "shop/values/decimal.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "store/store.h"
#include "store/units.h"

#include <QHash>
#include <QSqlQuery>

namespace zelvor {

namespace {

// The shop setting that says the figures were mended.
const QString kExactFigures = QStringLiteral("exactfigures");

// The figure columns rounded where they stand; voucher totals and the ledger are counted again instead.
struct FigureColumns {
    const char* table;
    QStringList columns;
};

const FigureColumns kRounded[] = {
    {"sales", {QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")}},
    {"purchase", {QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")}},
    {"stock", {QStringLiteral("totqty"), QStringLiteral("rate"), QStringLiteral("amt"), QStringLiteral("usedqty"),
               QStringLiteral("stk")}},
    {"receipt", {QStringLiteral("amt")}},
};

// What a stored number becomes: the double of its figure, or itself when it is no figure of the
// shop (beyond its range) or a double cannot give its rounded figure back exactly.
QVariant mended(const QVariant& stored, const std::optional<Decimal>& figure)
{
    if (stored.isNull() || !figure)
        return stored;
    try {
        return storedValue(*figure, {});
    } catch (const InputError&) {
        return stored;
    }
}

bool changed(const QVariant& stored, const QVariant& now)
{
    return !stored.isNull() && stored.toDouble() != now.toDouble();
}

QString change(const QString& column, const QVariant& stored, const QVariant& now)
{
    return QStringLiteral("%1 %2 -> %3")
        .arg(column, QString::number(stored.toDouble(), 'g', 17), storedDecimal(now).value_or(Decimal()).text());
}

// Writes the changed columns of one row and names them in mended.
void writeRow(const Store& store, const QString& table, const QVariant& key, const QStringList& columns,
              const QVariantList& stored, const QVariantList& now, MendedFigures& done)
{
    QStringList sets;
    QStringList changes;
    QVariantList values;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (!changed(stored.at(c), now.at(c)))
            continue;
        sets << columns.at(c) + QStringLiteral(" = ?");
        values << now.at(c);
        changes << change(columns.at(c), stored.at(c), now.at(c));
    }
    if (sets.isEmpty())
        return;
    const QString rowKey = store.rowKey(table);
    store.exec(QStringLiteral("update %1 set %2 where %3 = ?").arg(table, sets.join(QStringLiteral(", ")), rowKey),
               values << key);
    done.rows << QStringLiteral("%1 row %2: %3").arg(table, key.toString(), changes.join(QStringLiteral(", ")));
}

// A figure whose double is not a whole number of units: a row worth a look.
QString offUnits(const QString& column)
{
    return QStringLiteral("%1 * %2 <> round(%1 * %2)").arg(column).arg(kUnitsPerOne);
}

void roundColumns(const Store& store, const FigureColumns& figures, MendedFigures& done)
{
    const QString table = QLatin1String(figures.table);
    QStringList offs;
    for (const QString& column : figures.columns)
        offs << offUnits(column);
    QSqlQuery rows = store.query(QStringLiteral("select %1 as rowkey, %2 from %3 where %4")
                                     .arg(store.rowKey(table), figures.columns.join(QStringLiteral(", ")), table,
                                          offs.join(QStringLiteral(" or "))));
    while (rows.next()) {
        QVariantList stored;
        QVariantList now;
        for (const QString& column : figures.columns) {
            stored << rows.value(column);
            now << mended(stored.last(), storedDecimal(stored.last()));
        }
        writeRow(store, table, rows.value(QStringLiteral("rowkey")), figures.columns, stored, now, done);
    }
}

// Each voucher's lines' total, by number and type.
QHash<QString, Decimal> lineTotals(const Store& store, const VoucherBook& book)
{
    QSqlQuery totals = store.query(QStringLiteral("select %1 as number, trans, %2 as units from %3 group by %1, trans")
                                       .arg(book.numberColumn, unitsSum(QStringLiteral("amount")), book.lineTable));
    QHash<QString, Decimal> byVoucher;
    while (totals.next())
        byVoucher.insert(totals.value(QStringLiteral("number")).toString() + QLatin1Char(' ') +
                             totals.value(QStringLiteral("trans")).toString().toUpper(),
                         fromUnitsSum(totals.value(QStringLiteral("units"))));
    return byVoucher;
}

// An invoice's discount amount and grand total for its total: worked out again from its percentage
// as a line's Add does, or only rounded where it has none the shop can read.
QVariantList discountFigures(const QVariant& percent, const std::optional<Decimal>& total, const QVariant& disamt,
                             const QVariant& gd)
{
    const DecimalReading rate = readLeadingDecimal(percent.toString());
    if (total && !percent.isNull() && rate.problem == DecimalProblem::None) {
        try {
            const Decimal discount = percentOf(*total, rate.value, {});
            return {mended(disamt, discount), mended(gd, difference(*total, discount, {}))};
        } catch (const InputError&) {
            return {disamt, gd};
        }
    }
    return {mended(disamt, storedDecimal(disamt)), mended(gd, storedDecimal(gd))};
}

void recountVouchers(const Store& store, const VoucherBook& book, MendedFigures& done)
{
    const QHash<QString, Decimal> lines = lineTotals(store, book);
    const QStringList columns = book.hasDiscount
                                    ? QStringList{QStringLiteral("netamt"), QStringLiteral("disamt"), QStringLiteral("gd")}
                                    : QStringList{QStringLiteral("netamt")};
    const QString percent = book.hasDiscount ? QStringLiteral(", dis") : QString();
    QSqlQuery headers = store.query(QStringLiteral("select %1 as rowkey, %2 as number, trans, %3%4 from %5")
                                        .arg(store.rowKey(book.headerTable), book.numberColumn,
                                             columns.join(QStringLiteral(", ")), percent, book.headerTable));
    while (headers.next()) {
        QVariantList stored;
        for (const QString& column : columns)
            stored << headers.value(column);
        const QString voucher = headers.value(QStringLiteral("number")).toString() + QLatin1Char(' ') +
                                headers.value(QStringLiteral("trans")).toString().toUpper();
        const std::optional<Decimal> total = lines.contains(voucher) ? lines.value(voucher) : storedDecimal(stored.at(0));
        QVariantList now{mended(stored.at(0), total)};
        if (book.hasDiscount)
            now << discountFigures(headers.value(QStringLiteral("dis")), total, stored.at(1), stored.at(2));
        writeRow(store, book.headerTable, headers.value(QStringLiteral("rowkey")), columns, stored, now, done);
    }
}

// Each ledger row's figures rounded, and its running balance counted over the rows up to it in the
// order they were stored.
void recountBalances(const Store& store, MendedFigures& done)
{
    const QStringList columns{QStringLiteral("credit"), QStringLiteral("debit"), QStringLiteral("balance")};
    QSqlQuery rows = store.query(QStringLiteral("select %1 as rowkey, type, %2 from ledger order by %1")
                                     .arg(store.rowKey(QStringLiteral("ledger")), columns.join(QStringLiteral(", "))));
    Decimal receipts;
    Decimal payments;
    while (rows.next()) {
        const QString type = rows.value(QStringLiteral("type")).toString();
        const QVariantList stored{rows.value(columns.at(0)), rows.value(columns.at(1)), rows.value(columns.at(2))};
        const std::optional<Decimal> credit = storedDecimal(stored.at(0));
        const std::optional<Decimal> debit = storedDecimal(stored.at(1));
        try {
            if (type.compare(QLatin1String("receipt"), Qt::CaseInsensitive) == 0)
                receipts = sum(receipts, credit.value_or(Decimal()), {});
            else if (type.compare(QLatin1String("payment"), Qt::CaseInsensitive) == 0)
                payments = sum(payments, debit.value_or(Decimal()), {});
            const QVariantList now{mended(stored.at(0), credit), mended(stored.at(1), debit),
                                   mended(stored.at(2), absolute(difference(receipts, payments, {})))};
            writeRow(store, QStringLiteral("ledger"), rows.value(QStringLiteral("rowkey")), columns, stored, now, done);
        } catch (const InputError&) {
            return; // a ledger beyond the figures' range keeps the balances it has
        }
    }
}

} // namespace

MendedFigures mendStoredFigures(const Store& store)
{
    return inTransaction(store, [&] {
        MendedFigures done;
        // Counters starting at once on a server: one of them mends, the others then find it done.
        store.lock(kExactFigures);
        if (store.scalar(QStringLiteral("select count(*) from shopsettings where name = ?"), {kExactFigures}).toInt() > 0)
            return done;
        for (const FigureColumns& figures : kRounded)
            roundColumns(store, figures, done);
        recountVouchers(store, salesBook(), done);
        recountVouchers(store, purchaseBook(), done);
        recountBalances(store, done);
        store.exec(QStringLiteral("insert into shopsettings (name, value) values (?, '1')"), {kExactFigures});
        return done;
    });
}

QString mendedFiguresMessage(const MendedFigures& mended)
{
    return QStringLiteral("The stored figures were brought to exact decimals (four places at most), and the voucher "
                          "totals and ledger balances counted again from their rows: %1 rows were mended. The log "
                          "names them.")
        .arg(mended.rows.size());
}

} // namespace zelvor
