// The statements the shop's file keeps compiled: what a query reads through them is what the
// driver reads, a statement walked while its text runs again gives all its rows, and one read to
// its end, or let go of, keeps nothing of the file from another counter.
#include "support/testdb.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace zelvor;
using zelvor::test::TestDb;

class FileStatementsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAreReadAsTheDriverReadsThem_data();
    void rowsAreReadAsTheDriverReadsThem();
    void aQueryWalkedWhileItsTextRunsAgainGivesAllItsRows();
    void aQueryReadOrLetGoOfHoldsNothing_data();
    void aQueryReadOrLetGoOfHoldsNothing();
};

void FileStatementsTest::rowsAreReadAsTheDriverReadsThem_data()
{
    QTest::addColumn<QString>("stored"); // an expression of the engine's
    QTest::newRow("whole number") << "42";
    QTest::newRow("largest whole number") << "9223372036854775807";
    QTest::newRow("fraction") << "0.1 + 0.2";
    QTest::newRow("text") << "'SOAP'";
    QTest::newRow("text beyond ASCII") << "'चाय ü'";
    QTest::newRow("empty text") << "''";
    QTest::newRow("null") << "null";
    QTest::newRow("bytes") << "x'00ff41'";
}

void FileStatementsTest::rowsAreReadAsTheDriverReadsThem()
{
    QFETCH(QString, stored);
    TestDb db;
    const QString sql = QStringLiteral("select %1 as value, ? as given").arg(stored);
    QSqlQuery driver(db.store().database());
    QVERIFY(driver.prepare(sql));
    driver.addBindValue(QStringLiteral("x"));
    QVERIFY(driver.exec() && driver.next());
    QSqlQuery kept = db.store().query(sql, {QStringLiteral("x")});
    QVERIFY(kept.next());
    QCOMPARE(kept.record().fieldName(0), QStringLiteral("value"));
    QCOMPARE(kept.isNull(0), driver.isNull(0));
    QCOMPARE(kept.value(QStringLiteral("value")).metaType(), driver.value(0).metaType());
    QCOMPARE(kept.value(QStringLiteral("value")), driver.value(0));
    QCOMPARE(kept.value(QStringLiteral("given")).toString(), QStringLiteral("x"));
    QVERIFY(!kept.next());
}

void FileStatementsTest::aQueryWalkedWhileItsTextRunsAgainGivesAllItsRows()
{
    TestDb db;
    for (int n = 1; n <= 3; ++n)
        db.exec(QStringLiteral("insert into companymaster (companyname, cmpid) values (?, ?)"),
                {QStringLiteral("CO%1").arg(n), QString::number(n)});
    const QString sql = QStringLiteral("select cmpid from companymaster where cmpid >= ? order by cmpid");
    QSqlQuery outer = db.store().query(sql, {QStringLiteral("1")});
    QStringList walked;
    QStringList inner;
    while (outer.next()) {
        walked << outer.value(0).toString();
        inner << db.store().scalar(sql, {QStringLiteral("3")}).toString();
    }
    QCOMPARE(walked, (QStringList{"1", "2", "3"}));
    QCOMPARE(inner, (QStringList{"3", "3", "3"}));
}

void FileStatementsTest::aQueryReadOrLetGoOfHoldsNothing_data()
{
    QTest::addColumn<bool>("readToTheEnd");
    QTest::newRow("read to its end, still alive") << true;
    QTest::newRow("one row read, let go of") << false;
}

// A statement that kept the file read would keep another counter's work from being folded into
// the file, and the next read from seeing it.
void FileStatementsTest::aQueryReadOrLetGoOfHoldsNothing()
{
    QFETCH(bool, readToTheEnd);
    TestDb db;
    const QString add = QStringLiteral("insert into companymaster (companyname, cmpid) values (?, ?)");
    db.store().exec(add, {QStringLiteral("ACME"), QStringLiteral("1")});
    db.store().exec(add, {QStringLiteral("BOLT"), QStringLiteral("2")});
    const QString names = QStringLiteral("select companyname from companymaster where cmpid >= ?");
    std::optional<QSqlQuery> read = db.store().query(names, {QStringLiteral("1")});
    QVERIFY(read->next());
    if (readToTheEnd)
        while (read->next()) {
        }
    else
        read.reset();
    const Store other(db.path());
    other.exec(add, {QStringLiteral("CLAMP"), QStringLiteral("3")});
    QSqlQuery folded = other.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QVERIFY(folded.next());
    QCOMPARE(folded.value(0).toInt(), 0); // not held back by a reader
    QCOMPARE(db.store().scalar(QStringLiteral("select count(*) from companymaster where cmpid >= ?"), {QStringLiteral("1")})
                 .toInt(),
             3);
}

QTEST_GUILESS_MAIN(FileStatementsTest)
#include "tst_filestatements.moc"
