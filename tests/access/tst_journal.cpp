/*
 * Checks that writes to the shop leave journal rows with the right figures, and that a later
 * change to the journal or to the stored vouchers is found. A test makes its own shop or bare
 * database, writes through the program's functions, then asks journalFault what it finds, or
 * journalChainFault where only the chain matters. A row's hash covers the hash of the row before
 * it, so the rows hold together as a chain. A test that has to alter journal rows must call
 * unguardJournal first. Some rows are written by hand, to stand for those of an older program.
 */
#include "journalfixture.h"

#include "shop/vouchers/cancelling.h"
#include "shop/masters/companymaster.h"
#include "shop/vouchers/discount.h"
#include "shop/upkeep/journalcheck.h"
#include "shop/masters/masterimport.h"
#include "shop/masters/partymaster.h"
#include "shop/masters/productmaster.h"
#include "shop/accounts/receipts.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/dberror.h"
#include "store/journal.h"
#include "store/schema.h"
#include "store/store.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSysInfo>
#include <QTest>
#include <tuple>

using namespace zelvor;
using namespace zelvor::test;

// Qt Test runs each private slot as a test of its own; a slot ending in _data supplies the rows
// for the slot of the same name without that ending. The class holds no fields, so no test relies
// on what another one left.
class JournalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWriteJournalsItsFigures();
    void aRolledBackActionLeavesNoRow();
    void theProgramsConnectionCannotChangeTheJournal_data();
    void theProgramsConnectionCannotChangeTheJournal();
    void anUntouchedShopVerifies();
    void tamperingIsCaught_data();
    void tamperingIsCaught();
    void vouchersFromBeforeTheJournalVerify();
    void importedRowsVerifyBesideRowsWrittenBefore();
    void aLongImportJournalsEachRowAsItIsStored_data();
    void aLongImportJournalsEachRowAsItIsStored();
    void anUpgradedShopGoesOnWithItsChain();
    void rowsOfASavepointRolledBackLeaveTheChainWhole();
};

namespace {

// Two sales of one invoice, a discount, a settle, a second invoice cancelled, and a purchase.
void tradeADay(const VoucherShop& shop, const Store& counter)
{
    // The order of these steps fixes the row numbers that tamperingIsCaught_data names: after the
    // opening row 1 come the two posts (2 and 3), the discount (4), the settle (5), the second
    // invoice's post and cancel (6 and 7) and the purchase (8). A step added or moved here changes
    // the faults expected there.
    postLine(counter, salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    postLine(counter, salesBook(), VoucherShop::line("1", "C", "TEA", "1", "45"));
    // 70 is the invoice's total at this point: 2 x 12.5 for the first line and 45 for the second.
    applyDiscount(counter, VoucherKey(salesBook(), "1", "C"), "10", "70");
    settleVoucher(counter, VoucherKey(salesBook(), "1", "C"));
    postLine(counter, salesBook(), VoucherShop::line("2", "D", "SODA", "3", "10"));
    cancelVoucher(counter, VoucherKey(salesBook(), "2", "D"), shop.dates);
    postLine(counter, purchaseBook(), VoucherShop::line("1", "C", "TEA", "4", "40"));
}

// A row put after the chain's end as the program wrote every row before its import was made quick:
// the figures by QJsonDocument, the hash by Qt's SHA-256 over each field ended by U+001F.
void appendRowAsWrittenBefore(const TestDb& db, const QJsonObject& after)
{
    // The journal must already hold a row: without one the split gives a single empty text, and
    // last.at(1) would be out of range. The caller trades a day first.
    const QStringList last = db.rows(QStringLiteral("select seq, hash from journal order by seq desc limit 1"))
                                 .value(0)
                                 .split(QLatin1Char('|'));
    const qint64 seq = last.at(0).toLongLong() + 1;
    const QString figures = QString::fromUtf8(QJsonDocument(after).toJson(QJsonDocument::Compact));
    // The hash depends on this order: the previous row's hash, the number, the time, the host, the
    // user, the action, the reference, then the figures before and after. The user and the figures
    // before are empty here.
    const QStringList fields = {last.at(1), QString::number(seq), QStringLiteral("2026-03-01T09:30:00.000Z"),
                                QStringLiteral("COUNTER1"), QString(), QStringLiteral("product add"),
                                QStringLiteral("product OLD/1"), QString(), figures};
    // An empty field still adds its separator, so text moved from one field to its neighbour gives
    // another hash.
    QByteArray content;
    for (const QString& field : fields)
        content += field.toUtf8() + '\x1f';
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    // The stored texts are the very ones that were hashed, so checking the chain computes the same
    // hash again. The insert goes past appendJournal but needs no unguarding: the guard stops
    // changes to rows, not new ones.
    db.exec(QStringLiteral("insert into journal (seq, at, host, username, action, ref, figuresbefore, figuresafter, hash) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {seq, fields.at(2), fields.at(3), fields.at(4), fields.at(5), fields.at(6), fields.at(7), figures, hash});
}

} // namespace

// lastFigure looks at the newest journal row only, so each check has to follow its own write
// before the next one. The figures before come from the voucher or master row as it stood, those
// after from what the write left; a side that has no such figure reads "(none)".
void JournalTest::everyWriteJournalsItsFigures()
{
    VoucherShop shop;
    const auto counter = shop.db.connect();
    counter->setUser(QStringLiteral("ASHA"));

    postLine(*counter, salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    QCOMPARE(lastFigure(shop.db, "before", "total"), QString("(none)"));
    QCOMPARE(lastFigure(shop.db, "after", "total"), QString("25"));
    QCOMPARE(lastFigure(shop.db, "after", "product"), QString("SOAP"));
    // The second line of the same invoice: the total goes from 25 to 70, and the row carries the
    // whole voucher's figures, not just the new line's.
    postLine(*counter, salesBook(), VoucherShop::line("1", "C", "TEA", "1", "45"));
    QCOMPARE(lastFigure(shop.db, "before", "total"), QString("25"));
    QCOMPARE(lastFigure(shop.db, "after", "total"), QString("70"));
    QCOMPARE(lastFigure(shop.db, "after", "lines"), QString("2"));
    // The voucher has no grand figure until a discount is given; 10 percent off 70 leaves 63.
    applyDiscount(*counter, VoucherKey(salesBook(), "1", "C"), "10", "70");
    QCOMPARE(lastFigure(shop.db, "before", "grand"), QString("(none)"));
    QCOMPARE(lastFigure(shop.db, "after", "grand"), QString("63"));
    settleVoucher(*counter, VoucherKey(salesBook(), "1", "C"));
    QCOMPARE(lastFigure(shop.db, "after", "total"), QString("70"));
    postLine(*counter, salesBook(), VoucherShop::line("2", "D", "SODA", "3", "10"));
    // A cancel's figures after still name the party but have no total. That lets the journal tell
    // whose voucher it was, while 3 x 10 = 30 stands on the side before.
    cancelVoucher(*counter, VoucherKey(salesBook(), "2", "D"), shop.dates);
    QCOMPARE(lastFigure(shop.db, "before", "total"), QString("30"));
    QCOMPARE(lastFigure(shop.db, "after", "total"), QString("(none)"));
    QCOMPARE(lastFigure(shop.db, "after", "party"), QString("RAVI"));
    postLine(*counter, purchaseBook(), VoucherShop::line("1", "C", "TEA", "4", "40"));
    QCOMPARE(lastFigure(shop.db, "after", "total"), QString("160"));
    addReceipt(*counter, shop.dates, {"7", "RAVI", "50", "CASH"});
    QCOMPARE(lastFigure(shop.db, "after", "amount"), QString("50"));
    PartyFields party;
    party.id = "4";
    party.name = "MOHAN";
    party.city = "PUNE";
    addParty(*counter, party);
    party.city = "GOA";
    updateParty(*counter, party);
    QCOMPARE(lastFigure(shop.db, "before", "city"), QString("PUNE"));
    QCOMPARE(lastFigure(shop.db, "after", "city"), QString("GOA"));
    deleteParty(*counter, "4");
    QCOMPARE(lastFigure(shop.db, "before", "suppname"), QString("MOHAN"));
    QCOMPARE(lastFigure(shop.db, "after", "suppname"), QString("(none)"));
    ProductFields product;
    product.cmpid = "TAT";
    product.psrno = "2";
    product.prodname = "COFFEE";
    product.model = "C1";
    product.rate = Decimal::whole(90);
    saveProduct(*counter, product);
    product.rate = Decimal::whole(95);
    updateProduct(*counter, product);
    QCOMPARE(lastFigure(shop.db, "before", "rate"), QString("90"));
    QCOMPARE(lastFigure(shop.db, "after", "rate"), QString("95"));
    CompanyFields company;
    company.code = "NES";
    company.name = "NESTLE";
    saveCompany(*counter, company);
    // An import of one company writes two rows: the company's own, then a closing row with the
    // count. The last row is therefore the import's, and its rows figure is 1.
    importMaster(*counter, Master::Companies, "companyname,cmpid,shortname,address,pin\nBRITANNIA,BRI,,,\n", true);
    QCOMPARE(lastFigure(shop.db, "after", "rows"), QString("1"));

    // The reference of a voucher row is its book, its C or D and its number, so sales C 1 and
    // purchase C 1 stay apart though both are number 1.
    QCOMPARE(journalled(shop.db),
             QStringList({"post|sales C 1", "post|sales C 1", "discount|sales C 1", "settle|sales C 1",
                          "post|sales D 2", "cancel|sales D 2", "post|purchase C 1", "receipt|receipt 7",
                          "party add|party 4", "party change|party 4", "party delete|party 4",
                          "product add|product TAT/2", "product change|product TAT/2", "company add|company NES",
                          "company add|company BRI", "import|companies"}));
    // These rows are not filtered as in journalled, so the opening row too has to carry the user
    // and host of the connection that wrote first.
    const QVector<JournalRow> rows = journalRows(shop.db.store());
    for (const JournalRow& row : rows) {
        QCOMPARE(row.user, QString("ASHA"));
        QCOMPARE(row.host, QSysInfo::machineHostName());
        QVERIFY(QDateTime::fromString(row.at, Qt::ISODateWithMs).isValid());
    }
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);
}

// A post touches the voucher, the stock and the journal in one transaction. With updates of stock
// made to fail, the whole post has to go: a journal row left behind would show in the list, and a
// sales line left behind would make the voucher differ from its last journal row.
void JournalTest::aRolledBackActionLeavesNoRow()
{
    VoucherShop shop;
    shop.post(salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    const QStringList before = journalled(shop.db);
    shop.db.failUpdates(QStringLiteral("stock"));
    QVERIFY_THROWS_EXCEPTION(DbError, postLine(shop.db.store(), salesBook(), VoucherShop::line("1", "C", "SOAP", "1", "12.5")));
    QCOMPARE(journalled(shop.db), before);
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);
}

// Both statements aim at row 2, the post's own row after the opening one, so there is a row for
// the guard to defend.
void JournalTest::theProgramsConnectionCannotChangeTheJournal_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("update") << "update journal set figuresafter = '{\"total\":\"1\"}' where seq = 2";
    QTest::newRow("delete") << "delete from journal where seq = 2";
}

void JournalTest::theProgramsConnectionCannotChangeTheJournal()
{
    QFETCH(QString, sql);
    VoucherShop shop;
    shop.post(salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    // Every column is read before and after, so a refused statement that still altered part of a
    // row would show.
    const QStringList rows = shop.db.rows(QStringLiteral("select * from journal order by seq"));
    QVERIFY_THROWS_EXCEPTION(DbError, shop.db.store().exec(sql));
    QCOMPARE(shop.db.rows(QStringLiteral("select * from journal order by seq")), rows);
}

// The check has to pass on a shop that has not traded as well as after a day with a discounted, a
// settled and a cancelled voucher.
void JournalTest::anUntouchedShopVerifies()
{
    VoucherShop shop;
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);
    tradeADay(shop, shop.db.store());
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);
}

// Each data row gives the statements to run after tradeADay and the exact fault expected. The
// first three alter the journal itself and break its chain; the others leave the journal whole and
// alter the vouchers, which then differ from their last journal rows.
void JournalTest::tamperingIsCaught_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("fault");
    // Row 3 is the second post, whose total after is 70. Made 7, the text no longer gives the
    // stored hash.
    QTest::newRow("a journal row changed")
        << QStringList{"update journal set figuresafter = replace(figuresafter, '70', '7') where seq = 3"}
        << "journal row 3 (post sales C 1) is not as it was written";
    // Row 4 is the discount; the gap in the numbers gives the missing row away.
    QTest::newRow("a journal row taken out") << QStringList{"delete from journal where seq = 4"}
                                             << "journal row 4 is missing (the next row is 5)";
    // The rows from 3 on move up by 100, a copy of the old row 3 takes the free number, and the
    // moved rows come back one higher: 103 becomes 4, 108 becomes 9. The numbers have no gap, so
    // only the hash can tell: the copy keeps the old hash but has lost its figures before.
    QTest::newRow("a journal row put in")
        << QStringList{"update journal set seq = seq + 100 where seq >= 3",
                       "insert into journal (seq, at, host, username, action, ref, figuresbefore, figuresafter, hash) "
                       "select 3, at, host, username, 'post', ref, '', figuresafter, hash from journal where seq = 103",
                       "update journal set seq = seq - 99 where seq >= 103"}
        << "journal row 3 (post sales C 1) is not as it was written";
    // The line of 45 becomes 5, so the lines add up to 25 + 5 = 30 while the journal still has 70.
    QTest::newRow("a voucher's line changed") << QStringList{"update sales set amount = 5 where prodname = 'TEA'"}
                                               << "sales C 1: its amounts is 30 in the database and 70 in the journal";
    // The purchase was 4 x 40 = 160; only the stored total is changed, not its line.
    QTest::newRow("a voucher's total changed") << QStringList{"update purchasemain set netamt = 16"}
                                                << "purchase C 1: its total is 16 in the database and 160 in the journal";
    // The lines and the main row both go, so nothing of the voucher is left for the journal's row
    // to match.
    QTest::newRow("a voucher taken out") << QStringList{"delete from purchase", "delete from purchasemain"}
                                          << "purchase C 1 is in the journal, but not in the database";
    QTest::newRow("a voucher put in")
        << QStringList{"insert into salesmain (invoice, dat, party, trans, netamt) values (3, '03/14/2026', 'X', 'C', 9)"}
        << "sales C 3 is stored, but no journal row names it";
    // Only a line goes back in, without a main row. The voucher's last journal row is the cancel,
    // so this line alone must count as a stored voucher.
    QTest::newRow("a cancelled voucher put back")
        << QStringList{"insert into sales (invoice, prodname, party, qty, rate, amount, trans, status) "
                       "values ('2', 'SODA', 'RAVI', 3, 10, 30, 'D', 'u')"}
        << "sales D 2 is stored, but the journal's last row for it left it cancelled";
}

// The guard comes off only after the day's trade, so the rows to be altered were written under it.
// If nothing is found, value_or puts a readable text in the comparison.
void JournalTest::tamperingIsCaught()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, fault);
    VoucherShop shop;
    tradeADay(shop, shop.db.store());
    unguardJournal(shop.db);
    for (const QString& statement : statements)
        shop.db.exec(statement);
    QCOMPARE(journalFault(shop.db.store()).value_or(QStringLiteral("(no fault found)")), fault);
}

// The opening row marks what the journal does not answer for. It is written with the shop's first
// journalled action, not when the shop is made, so a voucher stored before that post is accepted
// though no row names it.
void JournalTest::vouchersFromBeforeTheJournalVerify()
{
    VoucherShop shop;
    // Vouchers stored before the journal began, as an older program or the sample shop stores them.
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (5, '03/01/2026', 'X', 'C', 9)"));
    shop.post(salesBook(), VoucherShop::line("6", "C", "SOAP", "2", "12.5"));
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);
    // The same kind of row, but stored after the opening one: it has no such excuse and is
    // reported, while sales C 5 still is not.
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (4, '03/01/2026', 'X', 'D', 9)"));
    QCOMPARE(journalFault(shop.db.store()).value_or(QString()), QString("sales D 4 is stored, but no journal row names it"));
}

// An import's rows are written by a writer of their own; a row changed later by the Product Master
// is written as every other row is, from the stored row. Both, and the rows of an older program,
// must hold in one chain, and an imported row changed afterwards must still be caught.
void JournalTest::importedRowsVerifyBesideRowsWrittenBefore()
{
    VoucherShop shop;
    tradeADay(shop, shop.db.store());
    // The quotes, the backslash and the emoji test the JSON text and its UTF-8 bytes: the row is
    // hashed here by Qt's own functions and checked by the program's.
    appendRowAsWrittenBefore(shop.db, {{"prodname", "Chai \"Gold\" 1\\2"}, {"rate", "45"}, {"boxno", "日本 😀"}});
    // The fields hold what JSON has to escape (a quote, a backslash, a tab, a line break) and
    // characters of two, three and four UTF-8 bytes. Empty prices and the smallest figure, 0.0001,
    // are there too.
    const QByteArray csv = "cmpid,mfgname,psrno,prodname,shortname,model,mrp,wr,rate,boxno\r\n"
                           "TAT,TATA,7,\"Chai \"\"Gold\"\" 1\\2\",Café,\"C,7\",12.5,,10,日本 😀\r\n"
                           "TAT,TATA,8,Tab\there,,T8,,,0.0001,\"two\nlines\"\r\n";
    const ImportReport report = importMaster(shop.db.store(), Master::Products, csv, true);
    QVERIFY2(report.written, qPrintable(report.refused.value(0).reason));
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);

    // The product is saved again unchanged, so its reference has two rows, the import's and the
    // update's. Their figures must be the same text to the last character, or the two writers have
    // drifted apart.
    for (const QString& name : {QStringLiteral("Chai \"Gold\" 1\\2"), QStringLiteral("Tab\there")}) {
        const std::optional<ProductFields> product = findProduct(shop.db.store(), name);
        QVERIFY(product);
        updateProduct(shop.db.store(), *product);
        const QStringList figures = shop.db.rows(QStringLiteral("select figuresafter from journal where ref = ? order by seq"),
                                                 {"product TAT/" + product->psrno});
        QCOMPARE(figures.size(), 2);
        QCOMPARE(figures.at(0), figures.at(1));
    }
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);

    unguardJournal(shop.db);
    // Only the import's row is altered; the update's row for the same product keeps its text. The
    // import's comes first by number, so value(0) below finds the row the fault must name.
    shop.db.exec(QStringLiteral("update journal set figuresafter = replace(figuresafter, 'Café', 'Cafe') "
                                "where ref = 'product TAT/7' and action = 'product add'"));
    const QString seq = shop.db.rows(QStringLiteral("select seq from journal where ref = 'product TAT/7' order by seq")).value(0);
    QCOMPARE(journalFault(shop.db.store()).value_or(QStringLiteral("(no fault found)")),
             QStringLiteral("journal row %1 (product add product TAT/7) is not as it was written").arg(seq));
}

// The import has to work both after existing rows and as the first thing the journal records.
void JournalTest::aLongImportJournalsEachRowAsItIsStored_data()
{
    QTest::addColumn<bool>("atWork");
    QTest::newRow("a shop at work") << true;
    QTest::newRow("a shop whose journal is empty") << false;
}

// A file long enough that its rows are made on a thread of their own beside their storing: each
// row has one journal row, in the order the products were stored, with the figures the master holds.
void JournalTest::aLongImportJournalsEachRowAsItIsStored()
{
    QFETCH(bool, atWork);
    VoucherShop shop;
    if (atWork)
        tradeADay(shop, shop.db.store());
    QByteArray csv = "cmpid,mfgname,psrno,prodname,shortname,model,mrp,wr,rate,boxno\r\n";
    QStringList fileOrder;
    const int rows = 600;
    for (int n = 0; n < rows; ++n) {
        // 7919 and 600 share no factor, so each serial from 1 to 600 comes up exactly once: n = 0
        // gives 1, n = 1 gives 120, n = 2 gives 239. Another row count must keep that, or serials
        // would repeat.
        const int psrno = 1 + (n * 7919) % rows; // the serials out of order, as a supplier's list may be
        csv += QStringLiteral("NEW,NEWCO,%1,ITEM %2,,M%2,12.5,,%3,B%1\r\n").arg(psrno).arg(n).arg(n % 7 + 1).toUtf8();
        fileOrder << QStringLiteral("product NEW/%1").arg(psrno);
    }
    const ImportReport report = importMaster(shop.db.store(), Master::Products, csv, true);
    QVERIFY2(report.written, qPrintable(report.refused.value(0).reason));
    const QStringList journalOrder =
        shop.db.rows(QStringLiteral("select ref from journal where action = 'product add' order by seq"));
    // The sets show that no product of the file is missing and none is added, whatever the order.
    // The next check compares the order with that of the stored rows, not with the file's.
    QCOMPARE(QSet<QString>(journalOrder.cbegin(), journalOrder.cend()), QSet<QString>(fileOrder.cbegin(), fileOrder.cend()));
    QCOMPARE(journalOrder, shop.db.rows(QStringLiteral("select 'product NEW/' || psrno from productmaster where cmpid = 'NEW' "
                                                       "order by %1")
                                            .arg(shop.db.store().rowKey(QStringLiteral("productmaster")))));
    // The row with the count has to come after those of all 600 products.
    QCOMPARE(shop.db.rows(QStringLiteral("select action, ref, figuresafter from journal order by seq desc limit 1")),
             QStringList{"import|products|{\"rows\":\"600\"}"});
    const QStringList journalled =
        shop.db.rows(QStringLiteral("select figuresafter from journal where action = 'product add' order by seq"));
    // Both lists are sorted by journal number, so entry n of each is the same row. The serial is
    // cut from the reference ("product NEW/120" gives 120), and the stored product's figures are
    // worked out afresh to compare with the text the import wrote.
    for (int n = 0; n < rows; ++n) {
        const QString psrno = journalOrder.at(n).section(QLatin1Char('/'), 1);
        QCOMPARE(journalled.at(n), figuresText(rowFigures(shop.db.store(), QStringLiteral("productmaster"),
                                                          QStringLiteral("cmpid = ? and psrno = ?"),
                                                          {QStringLiteral("NEW"), psrno.toLongLong()})));
    }
    QCOMPARE(journalFault(shop.db.store()), std::nullopt);
}

// The three rows are chained by hand in a shop of schema 13, and the shop is then opened again, so
// the appends have to find the end of a chain they did not write.
void JournalTest::anUpgradedShopGoesOnWithItsChain()
{
    TestDb db(TestDb::Start::Empty);
    createSchema(db.store(), 13);
    // The chain as the program wrote it before it kept the chain's end apart.
    QString previous = kJournalStart;
    for (const auto& [seq, action, key] : {std::tuple{1, "opening", ""}, std::tuple{2, "receipt", "receipt 1"},
                                           std::tuple{3, "print", "sales C 1"}}) {
        JournalRow row{.seq = seq, .at = QStringLiteral("2026-03-01T10:00:0%1.000Z").arg(seq), .host = "TILL1",
                       .user = QString(), .entry = {action, key, {}, {{"amount", "5"}}}, .hash = QString()};
        // The hash comes last, once the other fields are set, and becomes the previous one for the
        // next row; the first row starts from kJournalStart.
        row.hash = journalHash(previous, row);
        db.exec(QStringLiteral("insert into journal (seq, at, host, username, action, ref, figuresbefore, figuresafter, hash)"
                               " values (?, ?, ?, ?, ?, ?, '', ?, ?)"),
                {row.seq, row.at, row.host, row.user, row.entry.action, row.entry.key, figuresText(row.entry.after), row.hash});
        previous = row.hash;
    }
    const auto store = db.reopen();
    // Two transactions, not one: the first append continues from the old rows, the second from the
    // end that the first one left.
    inTransaction(*store, [&] { appendJournal(*store, {QStringLiteral("print"), QStringLiteral("sales C 2")}); });
    inTransaction(*store, [&] { appendJournal(*store, {QStringLiteral("print"), QStringLiteral("sales C 3")}); });
    QCOMPARE(db.rows(QStringLiteral("select seq, ref from journal where seq > 2 order by seq")),
             (QStringList{"3|sales C 1", "4|sales C 2", "5|sales C 3"}));
    // Only the chain is checked, since the rows name vouchers that this test does not store.
    QCOMPARE(journalChainFault(*store), std::nullopt);
}

// The inner transaction takes number 3 and is rolled back when the error leaves its scope; the
// catch lets the outer one go on. The next row must take number 3 again and be hashed onto row 2.
// An end of chain remembered from the lost row would leave a gap or a wrong hash.
void JournalTest::rowsOfASavepointRolledBackLeaveTheChainWhole()
{
    TestDb db;
    inTransaction(db.store(), [&] {
        appendJournal(db.store(), {QStringLiteral("print"), QStringLiteral("sales C 1")});
        try {
            Transaction inner(db.store());
            appendJournal(db.store(), {QStringLiteral("print"), QStringLiteral("sales C 2")});
            throw UserError(QStringLiteral("the printer is out of paper"));
        } catch (const UserError&) {
        }
        appendJournal(db.store(), {QStringLiteral("print"), QStringLiteral("sales C 3")});
    });
    QCOMPARE(db.rows(QStringLiteral("select seq, ref from journal where seq > 1 order by seq")),
             (QStringList{"2|sales C 1", "3|sales C 3"}));
    QCOMPARE(journalChainFault(db.store()), std::nullopt);
}

QTEST_MAIN(JournalTest)
#include "tst_journal.moc"
