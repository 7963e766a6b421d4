// Stock stays true whatever the order of the shop's work: for every product, what is in hand is
// what its purchase lines brought in less what its sales lines took out.
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/posting.h"
#include "shop/masters/productmaster.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Sets up products without any stock rows, so stock comes from the voucher lines alone. HUL and
// TAT both use serial number 1, so a product is known only by company and number together.
void stockCatalogue(const TestDb& db)
{
    db.exec(QStringLiteral("insert into productmaster (cmpid, psrno, prodname, model, rate) values "
                           "('HUL', 1, 'SOAP', 'S1', '12.5'), ('HUL', 2, 'SODA', 'S2', '10'), "
                           "('TAT', 1, 'TEA', 'T1', '45')"));
}

// A line of the product now named so, as a pick of it fills the screen.
LineFields pickedLine(const TestShop& shop, const QString& number, const QString& prodname, const QString& qty)
{
    // The product is looked up at the time of the step, so after a rename the line carries the new
    // name with the same company and serial number. An unknown name ends the step with an error
    // that the test reports.
    const std::optional<Product> product = productByName(shop.db.store(), prodname);
    if (!product)
        throw UserError(QStringLiteral("no product ") + prodname);
    return {.number = number,
            .trans = QStringLiteral("C"),
            .date = shop.dates.today(),
            .party = QStringLiteral("RAVI"),
            .product = product->prodname,
            .code = product->model,
            .cmpid = product->cmpid,
            .psrno = product->psrno,
            .figures = readLineFigures(qty, product->rate, lineAmount(qty, product->rate)),
            .dateKey = shop.dates.key(shop.dates.today())};
}

// One step of a sequence: "sell 1 SOAP 3", "buy 2 TEA 5", "cancel sale 1", "cancel purchase 1",
// "rename SOAP/SOAP BAR".
void run(const TestShop& shop, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    const QString verb = words.at(0);
    if (verb == QLatin1String("sell") || verb == QLatin1String("buy")) {
        const VoucherBook& book = verb == QLatin1String("sell") ? salesBook() : purchaseBook();
        // The name is whatever stands between the voucher number and the quantity, as it may
        // contain spaces: "buy 1 SOAP BAR 10" has five words, and the two from index 2 make "SOAP
        // BAR".
        const QString name = words.mid(2, words.size() - 3).join(QLatin1Char(' '));
        postLine(shop.db.store(), book, pickedLine(shop, words.at(1), name, words.last()));
    } else if (verb == QLatin1String("cancel")) {
        const VoucherBook& book = words.at(1) == QLatin1String("sale") ? salesBook() : purchaseBook();
        // The type is fixed at 'C', the same as in the lines posted here. Cancelling takes the
        // whole voucher, with all its lines.
        cancelVoucher(shop.db.store(), {book, words.at(2), QStringLiteral("C")}, shop.dates);
    } else if (verb == QLatin1String("rename")) {
        // Names may contain spaces, so the words are joined again and split at the slash: "SOAP"
        // and "SOAP BAR".
        const QStringList names = words.mid(1).join(QLatin1Char(' ')).split(QLatin1Char('/'));
        // The old name must exist, since the result is used without a test. The product is read
        // whole and only its name changed, so its company and serial number, which its lines refer
        // to, stay the same.
        ProductFields fields = *findProduct(shop.db.store(), names.at(0));
        fields.prodname = names.at(1);
        updateProduct(shop.db.store(), fields);
    } else {
        throw UserError(QStringLiteral("no such step: ") + step);
    }
}

// Every product whose stock row disagrees with its voucher lines, found by the product's key.
QStringList untrueStock(const TestDb& db)
{
    // Lines are added up by company and serial number, but the stock row is found by name, so a
    // rename that left the stock under the old name shows up. A product without a stock row counts
    // as zeros, and the margin of 1e-9 lets rounding of fractions pass. The second half reports
    // stock rows whose name no product has.
    return db.rows(QStringLiteral(
        "select prodname, bought, sold, totqty, usedqty, stk from ("
        " select p.prodname,"
        "  (select coalesce(sum(qty), 0) from purchase l where l.cmpid = p.cmpid and l.psrno = p.psrno) as bought,"
        "  (select coalesce(sum(qty), 0) from sales l where l.cmpid = p.cmpid and l.psrno = p.psrno) as sold,"
        "  coalesce(s.totqty, 0) as totqty, coalesce(s.usedqty, 0) as usedqty, coalesce(s.stk, 0) as stk"
        " from productmaster p left join stock s on s.prodname = p.prodname) as figures"
        " where abs(totqty - bought) > 1e-9 or abs(usedqty - sold) > 1e-9 or abs(stk - (bought - sold)) > 1e-9"
        " union all select prodname || ' has a stock row but no product', 0, 0, totqty, usedqty, stk from stock"
        " where prodname not in (select prodname from productmaster)"));
}

} // namespace

class StockTruthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stockIsPurchasesLessSales_data();
    void stockIsPurchasesLessSales();
};

// Each row gives the steps and the stock expected at the end, as name=quantity in name order.
// Stock may go below zero, because a sale may come before its purchase or go beyond it.
void StockTruthTest::stockIsPurchasesLessSales_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("inHand");
    QTest::newRow("sale first") << QStringList{"sell 1 TEA 2", "buy 1 TEA 5"} << "TEA=3";
    QTest::newRow("sale beyond stock") << QStringList{"buy 1 SOAP 4", "sell 1 SOAP 10"} << "SOAP=-6";
    QTest::newRow("sale cancelled") << QStringList{"buy 1 SOAP 5", "sell 1 SOAP 3", "cancel sale 1"} << "SOAP=5";
    // Taking the 5 back leaves the 3 sold uncovered: 5 - 3 - 5 = -3.
    QTest::newRow("purchase cancelled") << QStringList{"buy 1 SOAP 5", "sell 1 SOAP 3", "cancel purchase 1"}
                                        << "SOAP=-3";
    QTest::newRow("sale before any purchase cancelled")
        << QStringList{"sell 1 TEA 2", "cancel sale 1", "buy 1 TEA 4"} << "TEA=4";
    // The sale under the old name still counts after the rename: -3 + 10 - 2 = 5.
    QTest::newRow("renamed between sale and purchase")
        << QStringList{"sell 1 SOAP 3", "rename SOAP/SOAP BAR", "buy 1 SOAP BAR 10", "sell 2 SOAP BAR 2"}
        << "SOAP BAR=5";
    QTest::newRow("sale cancelled after a rename")
        << QStringList{"buy 1 SOAP 10", "sell 1 SOAP 3", "rename SOAP/SOAP BAR", "cancel sale 1"} << "SOAP BAR=10";
    // One cancel gives back both lines, 2 and 3: -5 + 1 + 5 = 1.
    QTest::newRow("two lines of one product, then cancelled")
        << QStringList{"sell 1 SOAP 2", "sell 1 SOAP 3", "buy 1 SOAP 1", "cancel sale 1"} << "SOAP=1";
    QTest::newRow("fractions") << QStringList{"buy 1 SODA 2.5", "sell 1 SODA 0.75"} << "SODA=1.75";
    // Purchase 1 holds two products, and cancelling it takes back both: SOAP 10 - 4 - 10 = -4 and
    // TEA 3 - 5 - 3 = -5. SODA is sold first and bought later, -1 + 6 = 5.
    QTest::newRow("mixed") << QStringList{"buy 1 SOAP 10", "buy 1 TEA 3",       "sell 1 SOAP 4", "sell 1 TEA 5",
                                          "sell 2 SODA 1", "cancel purchase 1", "buy 2 SODA 6"}
                           << "SOAP=-4,SODA=5,TEA=-5";
}

void StockTruthTest::stockIsPurchasesLessSales()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, inHand);
    TestShop shop;
    stockCatalogue(shop.db);
    for (const QString& step : steps) {
        try {
            run(shop, step);
        } catch (const UserError& error) {
            QFAIL(qPrintable(step + QStringLiteral(": ") + error.text()));
        }
        // Checked after each step and not just at the end, so a failure names the step that broke
        // the stock, even if a later one would have evened it out.
        QVERIFY2(untrueStock(shop.db).isEmpty(), qPrintable(step + QStringLiteral(": ") + untrueStock(shop.db).join(", ")));
    }
    // The rows arrive as "SOAP|5" and are turned into the form of the test data. All stock rows
    // are read, so one left under an old name would fail the comparison too.
    QCOMPARE(shop.db.rows(QStringLiteral("select prodname, stk from stock order by prodname")).join(',').replace('|', '='),
             inHand);
}

QTEST_GUILESS_MAIN(StockTruthTest)
#include "tst_stocktruth.moc"
