/*
 * Fills a shop with starting data, offers a table of named actions to run against it, and dumps
 * its contents row by row. The actions rely on products already in the store, BOLT 10MM and
 * PIPE_ELBOW among them, so it has to be filled first. Posting goes through lineOf, which reads
 * the product and the next voucher number from the store at that moment. The serial handed to an
 * action is what lets repeated runs differ.
 */
#include "shop.h"

#include "driver.h"

#include "shop/vouchers/cancelling.h"
#include "shop/masters/companymaster.h"
#include "shop/values/dates.h"
#include "shop/vouchers/discount.h"
#include "shop/values/numbers.h"
#include "shop/masters/partymaster.h"
#include "shop/vouchers/posting.h"
#include "shop/masters/productmaster.h"
#include "shop/accounts/receipts.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "store/schema.h"
#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelvor::test {

namespace {

// The product must already be in the master, because findProduct's result is used directly. The
// quantity is fixed at 2, so a rate of 5 gives an amount of 10.
LineFields lineOf(const Store& store, const VoucherBook& book, const QString& trans, const QString& product,
                  const DateFormat& dates)
{
    const ProductFields master = *findProduct(store, product);
    return {.number = nextVoucherNumber(store, book, trans),
            .trans = trans,
            .date = dates.today(),
            .party = QStringLiteral("RAM & SONS"),
            .product = master.prodname,
            .code = master.model,
            .cmpid = master.cmpid,
            .psrno = master.psrno,
            .figures = {.qty = Decimal::whole(2),
                        .rate = master.rate.value_or(Decimal()),
                        .amount = zelvor::product(Decimal::whole(2), master.rate.value_or(Decimal()), kAmountField)}};
}

void post(const Store& store, const VoucherBook& book, const QString& trans, const QString& product,
          const DateFormat& dates)
{
    postLine(store, book, lineOf(store, book, trans, product, dates));
}

// Serial 3 gives NEW PRODUCT 3 with psrno 1003 and model NP3. The same serial gives the same
// product again, so separate saves need separate serials.
ProductFields productOf(int serial)
{
    ProductFields fields;
    fields.cmpid = QStringLiteral("C1");
    fields.mfgName = QStringLiteral("ACME & CO");
    fields.psrno = QString::number(1000 + serial);
    fields.prodname = QStringLiteral("NEW PRODUCT %1").arg(serial);
    fields.model = QStringLiteral("NP%1").arg(serial);
    fields.rate = Decimal::whole(5);
    return fields;
}

PartyFields partyOf(const QString& id, const QString& name)
{
    PartyFields fields;
    fields.id = id;
    fields.name = name;
    fields.city = QStringLiteral("PUNE");
    return fields;
}

} // namespace

void stockShop(const Store& store, const DateFormat& dates)
{
    for (const crash::CrashAction& action : crash::seedActions())
        crash::perform(store, dates, action);
    crash::seedProducts(store);
    // The names are gathered to the end before the first post, so nothing is written while the
    // query is still being read.
    QSqlQuery products = store.query(QStringLiteral("select prodname from productmaster order by rowid"));
    QStringList names;
    while (products.next())
        names << products.value("prodname").toString();
    for (const QString& name : names)
        post(store, purchaseBook(), QStringLiteral("C"), name, dates);
    // Both sales follow the purchases, so what they sell has been bought by then. first and last
    // need at least one product.
    post(store, salesBook(), QStringLiteral("C"), names.first(), dates);
    post(store, salesBook(), QStringLiteral("D"), names.last(), dates);
}

const std::vector<ShopAction>& shopActions()
{
    // Built once and kept, so the returned reference stays valid. The lambdas capture nothing. The
    // second value is true for entries that post or save something new and false for those that
    // update, settle, discount, cancel or delete what is there.
    static const std::vector<ShopAction> actions = {
        {"sale C", true,
         [](const Store& s, const DateFormat& d, int) { post(s, salesBook(), QStringLiteral("C"), QStringLiteral("BOLT 10MM"), d); }},
        {"sale D with its ledger payment", true,
         [](const Store& s, const DateFormat& d, int) { post(s, salesBook(), QStringLiteral("D"), QStringLiteral("PIPE_ELBOW"), d); }},
        {"purchase of a stocked product", true,
         [](const Store& s, const DateFormat& d, int) { post(s, purchaseBook(), QStringLiteral("C"), QStringLiteral("BOLT 10MM"), d); }},
        {"first purchase of a product", true,
         [](const Store& s, const DateFormat& d, int serial) {
             // Starts from BOLT 10MM because lineOf needs a product in the master. Only name and
             // psrno are replaced, so serial 7 buys NEW PRODUCT 7 as 1007 at the bolt's rate.
             LineFields line = lineOf(s, purchaseBook(), QStringLiteral("D"), QStringLiteral("BOLT 10MM"), d);
             line.product = productOf(serial).prodname;
             line.psrno = productOf(serial).psrno;
             postLine(s, purchaseBook(), line);
         }},
        {"receipt", true,
         [](const Store& s, const DateFormat& d, int) {
             addReceipt(s, d, {QString::number(nextReceiptNumber(s)), QStringLiteral("RAM & SONS"), QStringLiteral("12.5"),
                               QStringLiteral("RAM & SONS")});
         }},
        {"company save", true,
         [](const Store& s, const DateFormat&, int serial) {
             saveCompany(s, {QStringLiteral("F%1").arg(serial), QStringLiteral("FIRM %1").arg(serial), {}, {}, {}});
         }},
        {"product save", true, [](const Store& s, const DateFormat&, int serial) { saveProduct(s, productOf(serial)); }},
        {"party save", true,
         [](const Store& s, const DateFormat&, int serial) {
             addParty(s, partyOf(QString::number(nextPartyId(s)), QStringLiteral("PARTY %1").arg(serial)));
         }},
        {"product update", false,
         [](const Store& s, const DateFormat&, int serial) {
             // The full record is read and handed back with one change, so the other fields keep
             // their values. The serial becomes the new rate.
             ProductFields fields = *findProduct(s, QStringLiteral("BOLT 10MM"));
             fields.rate = Decimal::whole(serial);
             updateProduct(s, fields);
         }},
        {"party update", false,
         [](const Store& s, const DateFormat&, int serial) {
             updateParty(s, partyOf(QStringLiteral("1"), QStringLiteral("RAM & SONS %1").arg(serial)));
         }},
        {"purchase cancel", false,
         [](const Store& s, const DateFormat& dates, int serial) {
             // The serial is the voucher number here, so it has to match a C purchase in the
             // store; the settle action below picks its voucher the same way.
             cancelVoucher(s, {purchaseBook(), QString::number(serial), QStringLiteral("C")}, dates);
         }},
        {"sale cancel", false,
         [](const Store& s, const DateFormat& dates, int) {
             cancelVoucher(s, {salesBook(), QStringLiteral("1"), QStringLiteral("D")}, dates);
         }},
        {"purchase settle", false,
         [](const Store& s, const DateFormat&, int serial) {
             settleVoucher(s, {purchaseBook(), QString::number(serial), QStringLiteral("C")});
         }},
        {"discount", false,
         [](const Store& s, const DateFormat&, int serial) {
             // The target stays C sale 1 whatever the serial; the first figure moves with it, 15
             // for serial 3, and the last stays 5.
             applyDiscount(s, {salesBook(), QStringLiteral("1"), QStringLiteral("C")}, QString::number(serial * 5), QStringLiteral("5"));
         }},
        {"party delete", false, [](const Store& s, const DateFormat&, int) { deleteParty(s, QStringLiteral("2")); }},
    };
    return actions;
}

QStringList everyRow(const Store& store)
{
    QStringList rows;
    QStringList tables{QStringLiteral("ledgertotals")};
    for (const Table& table : schemaTables())
        tables << QLatin1String(table.name);
    for (const QString& table : tables) {
        QStringList ofTable;
        QSqlQuery q = store.query(QStringLiteral("select * from ") + table);
        const int columns = q.record().count();
        while (q.next()) {
            QStringList cells{table};
            // Null is written out, unlike in the crash model's dump, so a change from null to
            // empty text shows.
            for (int c = 0; c < columns; ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            ofTable << cells.join(QLatin1Char('|'));
        }
        // Sorted within the table, since the select sets no order; the tables themselves keep
        // their sequence.
        ofTable.sort();
        rows << ofTable;
    }
    return rows;
}

} // namespace zelvor::test
