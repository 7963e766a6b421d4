/*
 * Turns the stored database and a list of actions into the same kind of text rows, so that the two
 * lists can be compared directly. One side reads the tables through a Store; the other replays the
 * actions in memory, folding them into vouchers, ledger rows and master rows. Both end with a
 * sort, so row order does not matter. Tags and cell order are written by hand on each side, so a
 * column added to a select needs the same cell in the replay.
 */
#include "crashmodel.h"

#include "shop/values/numbers.h"
#include "store/store.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zelvor::test {

namespace {

// Null becomes empty text, so null and an empty string look alike in the dump. Whole and
// fractional numbers share one format, so 5 and 5.0 compare as equal.
QString cell(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
        return numberText(value.toDouble());
    return value.toString();
}

void dumpRows(const Store& store, const QString& tag, const QString& sql, QStringList& dump)
{
    QSqlQuery q = store.query(sql);
    const int columns = q.record().count();
    while (q.next()) {
        QStringList cells{tag};
        for (int c = 0; c < columns; ++c)
            cells << cell(q.value(c));
        dump << cells.join(QLatin1Char('|'));
    }
}

QString row(const QStringList& cells)
{
    return cells.join(QLatin1Char('|'));
}

// Brings a number kept as text into the form cell() gives stored numbers; text that does not parse
// counts as 0.
QString number(const QString& text)
{
    return numberText(text.toDouble());
}

struct Voucher {
    QString party;
    QString date;
    QStringList lines;
    double total = 0;
    QString discount; // the percentage as typed, once a discount was given
};

// Keeps the latest row for each id, so a repeated save replaces the earlier one. Party ids are
// keyed as numbers: "07" and "7" are one party, though the row shows the id as last given.
struct Masters {
    QMap<QString, QString> companies;
    QMap<qint64, QString> parties;

    void apply(const crash::CrashAction& action)
    {
        using Kind = crash::CrashAction::Kind;
        if (action.kind == Kind::Company)
            companies[action.id] = row({QStringLiteral("C"), action.id, action.name});
        else if (action.kind == Kind::Party || action.kind == Kind::PartyUpdate)
            parties[action.id.toLongLong()] = row({QStringLiteral("M"), action.id, action.name, action.city});
        else if (action.kind == Kind::PartyDelete)
            parties.remove(action.id.toLongLong());
    }
    QStringList rows() const { return QStringList(companies.values()) + QStringList(parties.values()); }
};

bool isMaster(crash::CrashAction::Kind kind)
{
    using Kind = crash::CrashAction::Kind;
    return kind == Kind::Company || kind == Kind::Party || kind == Kind::PartyUpdate || kind == Kind::PartyDelete;
}

} // namespace

QStringList storedDump(const Store& store)
{
    QStringList dump;
    dumpRows(store, QStringLiteral("H|S"), QStringLiteral("select trans, invoice, party, dat, netamt, dis from salesmain"), dump);
    dumpRows(store, QStringLiteral("H|P"), QStringLiteral("select trans, pono, party, dat, netamt from purchasemain"), dump);
    dumpRows(store, QStringLiteral("L|S"),
             QStringLiteral("select trans, invoice, cmpid, psrno, prodname, party, model, qty, rate, amount, status from sales"),
             dump);
    dumpRows(store, QStringLiteral("L|P"),
             QStringLiteral("select trans, pono, cmpid, psrno, prodname, party, model, qty, rate, amount, status from purchase"),
             dump);
    dumpRows(store, QStringLiteral("G"), QStringLiteral("select type, refno, ac, accnm, debit, credit from ledger"), dump);
    dumpRows(store, QStringLiteral("C"), QStringLiteral("select cmpid, companyname from companymaster"), dump);
    dumpRows(store, QStringLiteral("M"), QStringLiteral("select ID, suppname, city from suppliermaster"), dump);
    dump.sort();
    return dump;
}

QStringList expectedDump(const QVector<crash::CrashAction>& actions)
{
    QMap<QString, Voucher> vouchers;
    QStringList ledger;
    Masters masters;
    int payments = 0;
    for (const crash::CrashAction& action : actions) {
        if (isMaster(action.kind)) {
            masters.apply(action);
            continue;
        }
        if (action.kind == crash::CrashAction::Kind::Receipt) {
            ledger << row({QStringLiteral("G"), QStringLiteral("Receipt"), action.receiptNo, action.account,
                           action.account, QString(), number(action.amount)});
            continue;
        }
        const LineFields& l = action.line;
        // For example S|D|7, the same cells that follow H or L in a stored row.
        const QString key = row({action.voucher, l.trans, l.number});
        const bool dSale = action.voucher == QLatin1String("S") && l.trans == QLatin1String("D");
        if (action.kind == crash::CrashAction::Kind::Cancel) {
            // A "D" sale's payments are reversed by one payment of their own.
            const auto cancelled = vouchers.constFind(key);
            // Runs before the voucher is removed, as the total comes from it. Lines of 30 and 20
            // left payments 1 and 2; the cancel adds payment 3 of -50 and keeps both.
            if (dSale && cancelled != vouchers.cend() && cancelled->total != 0)
                ledger << row({QStringLiteral("G"), QStringLiteral("payment"), QString::number(++payments),
                               cancelled->party, QString(), numberText(-cancelled->total), QString()});
            vouchers.remove(key);
            continue;
        }
        if (action.kind == crash::CrashAction::Kind::Discount) {
            const auto discounted = vouchers.find(key);
            // Looked up with find, since the [] operator would create a voucher without lines and
            // put an extra header in the dump.
            if (discounted != vouchers.end())
                discounted->discount = action.percent;
            continue;
        }
        if (action.kind == crash::CrashAction::Kind::Settle) {
            const auto settled = vouchers.find(key);
            if (settled != vouchers.end()) {
                // The status is the last cell and one letter long, so replacing the final
                // character turns u into p. Lines added later start at u again.
                for (QString& line : settled->lines)
                    line.replace(line.size() - 1, 1, QStringLiteral("p"));
            }
            continue;
        }
        Voucher& voucher = vouchers[key];
        // The header takes party and date from the first line; a later line's party shows in its
        // own row only.
        if (voucher.lines.isEmpty()) {
            voucher.party = l.party;
            voucher.date = l.date;
        }
        voucher.lines << row({QStringLiteral("L"), key, l.cmpid, number(l.psrno), l.product, l.party, l.code, l.figures.qty.text(),
                              l.figures.rate.text(), l.figures.amount.text(), QStringLiteral("u")});
        voucher.total += storedValue(l.figures.amount, kAmountField);
        if (dSale)
            ledger << row({QStringLiteral("G"), QStringLiteral("payment"), QString::number(++payments), l.party,
                           QString(), l.figures.amount.text(), QString()});
    }
    QStringList dump = ledger + masters.rows();
    for (auto v = vouchers.cbegin(); v != vouchers.cend(); ++v) {
        // The key already holds book, trans and number, so it fills three cells. Only the sales
        // select reads dis, hence the extra cell for S alone.
        QStringList header{QStringLiteral("H"), v.key(), v->party, v->date, numberText(v->total)};
        if (v.key().startsWith(QLatin1String("S|")))
            header << v->discount;
        dump << row(header);
        dump << v->lines;
    }
    dump.sort();
    return dump;
}

} // namespace zelvor::test
