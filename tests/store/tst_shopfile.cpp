// Opening a shop's file for work: the check before it, on the connection kept for work when the
// file stands alone, and a refused file left as it was.
#include "store/database.h"
#include "support/faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;

class ShopFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedFileIsLeftAsItWas_data();
    void refusedFileIsLeftAsItWas();
    void checkedFileIsOpenedOnceWhenItStandsAlone();
};

void ShopFileTest::refusedFileIsLeftAsItWas_data()
{
    QTest::addColumn<bool>("withJournal");
    QTest::newRow("standing alone") << false;
    QTest::newRow("with the journal of a run that did not close") << true;
}

// Some other program's database in the write-ahead mode, refused: neither the file nor a journal
// left beside it changes. A file standing alone is checked on the connection kept for work, and
// nothing is left beside it; one with a journal is only looked at.
void ShopFileTest::refusedFileIsLeftAsItWas()
{
    QFETCH(bool, withJournal);
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made.db"));
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        Store other(made);
        other.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        other.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        other.exec(QStringLiteral("CREATE TABLE sales (invoice TEXT)"));
        if (withJournal) {
            // Copied while the other program holds the row in its journal, as a kill would leave it.
            other.exec(QStringLiteral("INSERT INTO sales (invoice) VALUES ('7')"));
            QVERIFY(QFile::copy(made + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        }
        QVERIFY(QFile::copy(made, path));
    }
    const QByteArray file = test::fileBytes(path);
    const QByteArray journal = test::fileBytes(path + QStringLiteral("-wal"));
    QCOMPARE(QFile::exists(path + QStringLiteral("-wal")), withJournal);
    const QStringList beside = QDir(dir.path()).entryList({QStringLiteral("zelvor.db*")}, QDir::Files | QDir::Hidden);
    try {
        openDatabase(path, dir.filePath(QStringLiteral("backups")));
        QFAIL("another program's database should be refused");
    } catch (const UnusableDatabase& error) {
        QVERIFY2(error.text().contains(QLatin1String("table salesmain is missing")), qPrintable(error.text()));
    }
    QCOMPARE(test::fileBytes(path), file);
    QCOMPARE(test::fileBytes(path + QStringLiteral("-wal")), journal);
    if (!withJournal)
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("zelvor.db*")}, QDir::Files | QDir::Hidden), beside);
}

// A shop's file standing alone is opened once: the check's connection is the one for work. One
// left with its journal is checked read-only, then opened for work with the journal's rows.
void ShopFileTest::checkedFileIsOpenedOnceWhenItStandsAlone()
{
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("alone.db"));
    const QString left = dir.filePath(QStringLiteral("left.db"));
    {
        const auto shop = createDatabase(alone);
        shop->exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        shop->exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
        QVERIFY(QFile::copy(alone + QStringLiteral("-wal"), left + QStringLiteral("-wal")));
        QVERIFY(QFile::copy(alone, left));
    }
    auto checked = checkDatabase(alone);
    QVERIFY(checked);
    const auto store = openCheckedDatabase(alone, dir.filePath(QStringLiteral("backups")), std::move(checked));
    QCOMPARE(store->scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(), QStringLiteral("RAM"));
    QVERIFY(!checkDatabase(left));
    const auto reopened = openCheckedDatabase(left, dir.filePath(QStringLiteral("backups")));
    QCOMPARE(reopened->scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(), QStringLiteral("RAM"));
}

QTEST_GUILESS_MAIN(ShopFileTest)
#include "tst_shopfile.moc"
