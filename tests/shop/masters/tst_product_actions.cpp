/*
 * Checks the product master's actions: proposing serial numbers, saving, updating and finding
 * products. A product is identified by company code and serial number together, while its name and
 * item code must not be taken by another product. The save and update checks run accepted and
 * refused input through one body: an empty refusal text means success, otherwise a UserError with
 * that text must come and the tables must stay unchanged. The find tests insert rows directly, to
 * get columns that a normal save would have filled.
 */
#include "shop/productfixture.h"
#include "core/errors.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Fields not set here, such as the rate, keep their defaults, and an update writes those as well.
ProductFields product(const QString& cmpid, const QString& psrno, const QString& name, const QString& model)
{
    ProductFields fields;
    fields.cmpid = cmpid;
    fields.mfgName = QStringLiteral("MAKER");
    fields.psrno = psrno;
    fields.prodname = name;
    fields.model = model;
    return fields;
}

} // namespace

class ProductActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serialNumbersPerCompany_data();
    void serialNumbersPerCompany();
    void saveChecks_data();
    void saveChecks();
    void savedRowHoldsTextsAndAWholeSerial();
    void updateFindsByCompanyAndSerial_data();
    void updateFindsByCompanyAndSerial();
    void updateChecks_data();
    void updateChecks();
    void findFillsNullColumns();
    void findWithoutCompanyKeepsTheSavedMaker();
};

void ProductActionsTest::serialNumbersPerCompany_data()
{
    QTest::addColumn<QString>("cmpid");
    QTest::addColumn<qint64>("next");
    // HUL holds 1, 2 and 7, so the next is 8. The gap from 3 to 6 is not filled, and the 40 of
    // DABUR does not count.
    QTest::newRow("highest plus one, gaps kept") << "HUL" << qint64(8);
    QTest::newRow("first product of a company") << "ITC" << qint64(1);
    QTest::newRow("empty code") << "" << qint64(1);
}

void ProductActionsTest::serialNumbersPerCompany()
{
    QFETCH(QString, cmpid);
    QFETCH(qint64, next);
    TestDb db;
    db.exec(QStringLiteral("insert into productmaster (cmpid, psrno, prodname) values "
                           "('HUL', 1, 'A'), ('HUL', 7, 'B'), ('HUL', 2, 'C'), ('DABUR', 40, 'D')"));
    QCOMPARE(nextProductSerial(db.store(), cmpid), next);
}

void ProductActionsTest::saveChecks_data()
{
    QTest::addColumn<QString>("psrno");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new name and code") << "3" << "SALT" << "M9" << "";
    // The clashing rows each break one rule and keep the other values free, so the message shows
    // which check refused. Here serial 3 and code M9 are new and only SOAP is taken.
    QTest::newRow("name taken, code new") << "3" << "SOAP" << "M9" << kProductNameUsed;
    QTest::newRow("name taken in small letters") << "3" << "soap" << "M9" << kProductNameUsed;
    QTest::newRow("code taken, name new") << "3" << "SALT" << "M1" << kItemCodeUsed;
    QTest::newRow("serial taken") << "1" << "SALT" << "M9"
                                  << "Product Sr. No 1 is already used by another product of company HUL";
    // SODA is already stored without an item code, so a second product without one counts as
    // having the same code, even though its name and serial are new.
    QTest::newRow("both without code") << "3" << "SALT" << "" << kItemCodeUsed;
    QTest::newRow("empty serial") << "" << "SALT" << "M9" << "Product Sr. No must be a number";
    QTest::newRow("serial not a number") << "A3" << "SALT" << "M9" << "Product Sr. No must be a number";
    QTest::newRow("serial with a fraction") << "3.5" << "SALT" << "M9" << "Product Sr. No must be a whole number";
}

void ProductActionsTest::saveChecks()
{
    QFETCH(QString, psrno);
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QString, refusal);
    TestDb db;
    saveProduct(db.store(), product(QStringLiteral("HUL"), QStringLiteral("1"), QStringLiteral("SOAP"), QStringLiteral("M1")));
    saveProduct(db.store(), product(QStringLiteral("HUL"), QStringLiteral("2"), QStringLiteral("SODA"), QString()));
    // Taken once both products are stored, so that the line of an accepted third one can simply be
    // appended.
    const QStringList before = products(db);
    try {
        const Outcome result = saveProduct(db.store(), product(QStringLiteral("HUL"), psrno, name, model));
        QVERIFY2(refusal.isEmpty(), "refused input was stored");
        QCOMPARE(result.texts(), QStringList{kProductSaved});
        // Nothing follows the last bar because that column is the rate, which product() leaves
        // unset.
        QCOMPARE(products(db), before + QStringList{QStringLiteral("HUL|%1|%2|%3|").arg(psrno, name, model)});
    } catch (const UserError& error) {
        QCOMPARE(error.text(), refusal);
        QCOMPARE(products(db), before);
    }
}

void ProductActionsTest::savedRowHoldsTextsAndAWholeSerial()
{
    TestDb db;
    // The blanks around the serial must be dropped on saving: " 12 " is stored as 12.
    ProductFields fields = product(QStringLiteral("HUL"), QStringLiteral(" 12 "), QStringLiteral("SALT"), QString());
    fields.rate = productFigure(QStringLiteral(" 10.50 "), kSalesRateField);
    // The box is a text, so its leading zero has to survive; kept as a number, it would come back
    // as 7.
    fields.boxno = QStringLiteral("07");
    saveProduct(db.store(), fields);
    // A figure in its shortest form, as every figure is written; an empty box as empty text.
    QCOMPARE(db.rows(QStringLiteral("select psrno, model = '', shortname = '', mrp = '', rate, boxno, mfgname "
                                    "from productmaster")),
             QStringList{QStringLiteral("12|1|1|1|10.5|07|MAKER")});
    // A whole number, not a fraction or a text.
    const QVariant psrno = db.store().scalar(QStringLiteral("select psrno from productmaster"));
    // The joined line above can't tell this, since a fraction type or a text holding 12 can print
    // the same. Both 64-bit integer types are accepted.
    QVERIFY2(psrno.typeId() == QMetaType::LongLong || psrno.typeId() == QMetaType::ULongLong, psrno.typeName());
}

void ProductActionsTest::updateFindsByCompanyAndSerial_data()
{
    QTest::addColumn<QString>("cmpid");
    QTest::addColumn<QString>("psrno");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first company's first product")
        << "HUL" << "1"
        << QStringList{"HUL|1|SOAP BAR|M1X|99", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|29"};
    // HUL and ITC both have a serial 1. An update that looked at the serial alone would change the
    // HUL row as well, which the expected list rules out.
    QTest::newRow("other company, same serial")
        << "ITC" << "1"
        << QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|SOAP BAR|M1X|99"};
}

void ProductActionsTest::updateFindsByCompanyAndSerial()
{
    QFETCH(QString, cmpid);
    QFETCH(QString, psrno);
    QFETCH(QStringList, after);
    TestDb db;
    stockCatalogue(db);
    // Both the new name and the new code are free in the whole catalogue, so no clash can stop the
    // update before the row is looked up.
    ProductFields fields = product(cmpid, psrno, QStringLiteral("SOAP BAR"), QStringLiteral("M1X"));
    fields.rate = Decimal::whole(99);
    QCOMPARE(updateProduct(db.store(), fields).texts(), QStringList{kProductUpdated});
    QCOMPARE(products(db), after);
}

void ProductActionsTest::updateChecks_data()
{
    QTest::addColumn<QString>("psrno");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("renamed") << "1" << "SOAP BAR" << "M1" << "";
    QTest::newRow("new item code") << "1" << "SOAP" << "M1X" << "";
    // The product's own name and code must not count as taken, so the check has to leave out the
    // row being updated. Saving it unchanged still reports success.
    QTest::newRow("unchanged") << "1" << "SOAP" << "M1" << "";
    QTest::newRow("another product's name") << "1" << "SODA" << "M1" << kProductNameUsed;
    QTest::newRow("another product's name in small letters") << "1" << "soda" << "M1" << kProductNameUsed;
    QTest::newRow("another product's item code") << "1" << "SOAP" << "M2" << kItemCodeUsed;
    // Name and code are free here, so only the missing row can cause the refusal.
    QTest::newRow("no such product") << "5" << "SOAP BAR" << "M1X"
                                     << "No product with Company Code HUL and Product Sr. No 5; nothing was changed";
}

void ProductActionsTest::updateChecks()
{
    QFETCH(QString, psrno);
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QString, refusal);
    TestDb db;
    stockCatalogue(db);
    // Two stock rows, so that the test sees both the one that must follow its product and the one
    // that must stay.
    db.exec(QStringLiteral("insert into stock (cmpid, psrno, prodname, model, totqty, usedqty, stk) values "
                           "('HUL', 1, 'SOAP', 'M1', 10, 3, 7), ('HUL', 2, 'SODA', 'M2', 5, 0, 5)"));
    const QStringList before = products(db);
    // Ordering by rowid keeps the rows in the order of insertion, whatever a rename does to their
    // names.
    const QString stock = QStringLiteral("select prodname, model, stk from stock order by rowid");
    const QStringList stockBefore = db.rows(stock);
    try {
        QCOMPARE(updateProduct(db.store(), product(QStringLiteral("HUL"), psrno, name, model)).texts(),
                 QStringList{kProductUpdated});
        QVERIFY2(refusal.isEmpty(), "refused input was stored");
        // The line ends in an empty rate: the catalogue had 11 there, but product() sets none, and
        // the update writes every shown field, not just the changed ones.
        QCOMPARE(products(db).first(), QStringLiteral("HUL|1|%1|%2|").arg(name, model));
        // The stock row goes with the product, so vouchers keep finding it.
        QCOMPARE(db.rows(stock), (QStringList{QStringLiteral("%1|%2|7").arg(name, model), "SODA|M2|5"}));
    } catch (const UserError& error) {
        QCOMPARE(error.text(), refusal);
        QCOMPARE(products(db), before);
        // The stock must be untouched too, so that a refused update never leaves product and stock
        // with different names.
        QCOMPARE(db.rows(stock), stockBefore);
    }
}

void ProductActionsTest::findFillsNullColumns()
{
    TestDb db;
    // Only the name is given, which leaves the other columns null for findProduct to fill.
    db.exec(QStringLiteral("insert into productmaster (prodname) values ('BARE')"));
    // Small letters find BARE, so the search ignores letter case.
    const std::optional<ProductFields> found = findProduct(db.store(), QStringLiteral("bare"));
    QVERIFY(found);
    const QStringList shown{found->cmpid, found->psrno, found->mfgName, found->prodname, found->shortName,
                            found->model, productFigureText(found->mrp), productFigureText(found->wr),
                            productFigureText(found->rate), found->boxno};
    // Missing columns don't all read alike: model, mrp and box number come back empty, the others
    // as 0.
    QCOMPARE(shown, (QStringList{"0", "0", "0", "BARE", "0", "", "", "0", "0", ""}));
    // The whole name has to match; the beginning of one finds nothing.
    QVERIFY(!findProduct(db.store(), QStringLiteral("BAR")));
}

void ProductActionsTest::findWithoutCompanyKeepsTheSavedMaker()
{
    TestDb db;
    // The test stores no company GONE, so the maker can only come from the name saved in the
    // product's own row.
    db.exec(QStringLiteral("insert into productmaster (cmpid, mfgname, psrno, prodname) values ('GONE', 'OLD MAKER', 4, 'SALT')"));
    const std::optional<ProductFields> found = findProduct(db.store(), QStringLiteral("SALT"));
    QVERIFY(found);
    QCOMPARE(found->cmpid, QStringLiteral("GONE"));
    QCOMPARE(found->mfgName, QStringLiteral("OLD MAKER"));
    QCOMPARE(found->psrno, QStringLiteral("4"));
}

QTEST_GUILESS_MAIN(ProductActionsTest)
#include "tst_product_actions.moc"
