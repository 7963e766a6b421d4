/*
 * Checks how dates kept as text become number keys, and how rowsInPeriod picks the rows of a date
 * range. The database tests for rows fill salesmain through header(), ask for the month that
 * january() describes and compare the result as joined lines. A row with a key is picked by it; a
 * row with a null key is judged by its text, and counted instead of listed when that text is no
 * date. The last test looks at index use, not at rows.
 */
#include "shop/values/dates.h"
#include "shop/lists/period.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using zelvor::test::TestDb;

class PeriodTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the two by the _data suffix: it runs this one first, then dateKeys once for
    // each row added here.
    void dateKeys_data();
    void dateKeys();
    void keyedAndUnkeyedRowsInStoredOrder();
    void furtherConditionAndItsValues();
    void periodIsFoundByTheIndex();
};

namespace {

const DateFormat kDates(QStringLiteral("dd/MM/yyyy"));

QStringList joined(const PeriodRows& rows)
{
    QStringList lines;
    for (const QStringList& row : rows.rows.rows)
        lines << row.join(QLatin1Char('|'));
    return lines;
}

// The amount is ten times the invoice number, so a total tells which invoices went into it. The
// key is passed apart from the date text, so a test can leave it null.
void header(const TestDb& db, int invoice, const QString& dat, const QVariant& key, const QString& party = {})
{
    db.exec(QStringLiteral("insert into salesmain (invoice, dat, datkey, party, trans, netamt) values (?, ?, ?, ?, 'C', ?)"),
            {invoice, dat, key, party, invoice * 10.0});
}

PeriodQuery january(const QString& condition = {}, const QVariantList& values = {})
{
    return {QStringLiteral("invoice, dat as Date, netamt"), QStringLiteral("salesmain"), condition, values,
            QDate(2025, 1, 1), QDate(2025, 1, 31)};
}

} // namespace

void PeriodTest::dateKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("key");
    // Year, month and day stand in that order in the key, 2025, 01, 05 giving 20250105, so
    // comparing keys as numbers compares the dates.
    QTest::newRow("day first") << "05/01/2025" << QVariant(qint64(20250105));
    QTest::newRow("end of year") << "31/12/1999" << QVariant(qint64(19991231));
    QTest::newRow("no date") << "yesterday" << QVariant();
    QTest::newRow("empty") << "" << QVariant();
    // Fitting the pattern is not enough: the day must exist in the calendar, or the key is null.
    QTest::newRow("day that does not exist") << "30/02/2025" << QVariant();
}

void PeriodTest::dateKeys()
{
    QFETCH(QString, text);
    QFETCH(QVariant, key);
    QCOMPARE(kDates.key(text), key);
}

void PeriodTest::keyedAndUnkeyedRowsInStoredOrder()
{
    TestDb db;
    header(db, 1, QStringLiteral("10/01/2025"), 20250110);
    header(db, 2, QStringLiteral("15/01/2025"), QVariant()); // no key: read from its text
    header(db, 3, QStringLiteral("01/02/2025"), 20250201);
    header(db, 4, QStringLiteral("someday"), QVariant());
    header(db, 5, QStringLiteral("15/01/2024"), QVariant());
    header(db, 6, QStringLiteral("31/01/2025"), 20250131); // the last day is in
    header(db, 7, QStringLiteral("01/01/2025"), 20250101); // so is the first
    double total = 0;
    // The callback sees just the listed rows: 10 + 20 + 60 + 70 = 160. Invoice 5, dated a year
    // earlier, would add 50 if it were passed on before its text was checked.
    const PeriodRows rows = rowsInPeriod(db.store(), kDates, january(),
                                         [&total](const QSqlQuery& row) { total += row.value("netamt").toDouble(); });
    QCOMPARE(rows.rows.headers, (QStringList{"invoice", "Date", "netamt"}));
    // Invoice 2 stays between 1 and 6 although it has no key, and invoice 7 comes last although
    // its date is the earliest: the order is that of storing.
    QCOMPARE(joined(rows), (QStringList{"1|10/01/2025|10", "2|15/01/2025|20", "6|31/01/2025|60", "7|01/01/2025|70"}));
    QCOMPARE(rows.unreadable, 1);
    QCOMPARE(total, 160.0);
}

void PeriodTest::furtherConditionAndItsValues()
{
    TestDb db;
    header(db, 1, QStringLiteral("10/01/2025"), 20250110, QStringLiteral("RAVI"));
    header(db, 2, QStringLiteral("11/01/2025"), 20250111, QStringLiteral("ravi"));
    header(db, 3, QStringLiteral("12/01/2025"), 20250112, QStringLiteral("MANI"));
    header(db, 4, QStringLiteral("bad"), QVariant(), QStringLiteral("MANI"));
    // "Ravi" has to match both RAVI and ravi, so the party is compared without regard to letter
    // case.
    const PeriodRows rows = rowsInPeriod(db.store(), kDates, january(QStringLiteral("party = ?"), {QStringLiteral("Ravi")}));
    QCOMPARE(joined(rows), (QStringList{"1|10/01/2025|10", "2|11/01/2025|20"}));
    QCOMPARE(rows.unreadable, 0); // the unreadable row is another party's
}

void PeriodTest::periodIsFoundByTheIndex()
{
    TestDb db;
    // The statements rowsInPeriod runs: every branch must search the key, not only the account.
    for (const char* sql : {"select invoice, rowid as r from salesmain where datkey between 1 and 2"
                            " union all select invoice, rowid as r from salesmain where datkey is null order by r",
                            "select refno, rowid as r from ledger where ac = 'A' and datkey between 1"
                            " and 2 union all select refno, rowid as r from ledger where ac = 'A' and datkey is null"
                            " order by r"}) {
        QVERIFY2(db.usesIndex(QLatin1String(sql), {}, QStringLiteral("datkey")), sql);
    }
}

QTEST_GUILESS_MAIN(PeriodTest)
#include "tst_period.moc"
