/*
 * Puts a ready-made shop into an empty database by feeding the sample data through the shop's own
 * saving, posting and receipt functions. The filling refuses a database with rows, then enters
 * companies, products, parties, vouchers and receipts in that order; vouchers look their products
 * up in the store, so products must already be saved. One table list serves both the check for
 * data and the clean-up after a failed entry, so the clean-up meets tables that were empty when
 * the run began.
 */
#include "sample/sampleshop.h"

#include "sample/sampledata.h"
#include "shop/masters/companymaster.h"
#include "shop/values/dates.h"
#include "shop/vouchers/discount.h"
#include "shop/masters/partymaster.h"
#include "shop/vouchers/posting.h"
#include "shop/masters/productmaster.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/accounts/receipts.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "store/store.h"

namespace zelvor {

namespace {

// A table that an entry writes to belongs in this list; otherwise its rows would outlast a failed
// fill and would not count as data on the next try.
const char* const kShopTables[] = {"companymaster", "productmaster", "suppliermaster", "salesmain", "sales",
                                   "purchasemain",  "purchase",      "stock",          "ledger",    "receipt"};

QString text(const char* value)
{
    return QString::fromUtf8(value);
}

void emptyShopTables(const Store& store)
{
    Transaction transaction(store);
    // SQL cannot bind a table name as a value, so it goes into the statement text. The names come
    // from the constant list above.
    for (const char* table : kShopTables)
        store.exec(QStringLiteral("delete from %1").arg(text(table)));
    transaction.commit();
}

void enterCompanies(const Store& store)
{
    for (const sample::Company& company : sample::companies())
        saveCompany(store, {text(company.code), text(company.name), text(company.shortName), text(company.address),
                            text(company.pin)});
}

// Searches the sample data, not the store, because a sample product carries its company's code but
// the saved record also wants the name. An unknown code gives an empty name.
QString companyName(const QString& cmpid)
{
    for (const sample::Company& company : sample::companies()) {
        if (text(company.code) == cmpid)
            return text(company.name);
    }
    return {};
}

void enterProducts(const Store& store)
{
    for (const sample::Product& product : sample::products()) {
        const QString cmpid = text(product.cmpid);
        // The serial is asked for after the products before it are saved, so numbering and saving
        // must stay in the same pass.
        saveProduct(store, {cmpid, companyName(cmpid), QString::number(nextProductSerial(store, cmpid)),
                            text(product.name), text(product.shortName), text(product.code),
                            productFigure(text(product.mrp), kMrpField),
                            productFigure(text(product.wr), kWholesaleRateField),
                            productFigure(text(product.rate), kSalesRateField), text(product.boxno)});
    }
}

void enterParties(const Store& store)
{
    for (const sample::Party& party : sample::parties()) {
        addParty(store,
                  {QString::number(nextPartyId(store)), text(party.name), text(party.shortName), text(party.address),
                   text(party.city), text(party.phone), text(party.mobile), text(party.pin), text(party.cbso),
                   text(party.accType)});
    }
}

// What the shop pays for a product.
QString wholesaleRate(const QString& code)
{
    // Read from the sample data; enterVoucher has already found the code in the store before it
    // asks. An unknown code gives an empty rate.
    for (const sample::Product& product : sample::products()) {
        if (text(product.code) == code)
            return text(product.wr);
    }
    return {};
}

// Keys a voucher in as the counter does: each line's product found by its item code, its rate
// taken from the product (a purchase at the wholesale rate), its amount worked out, then Add.
void enterVoucher(const Store& store, const sample::Voucher& voucher, const DateFormat& dates, const QString& date)
{
    const bool sale = voucher.kind == sample::Kind::Sale;
    const VoucherBook& book = sale ? salesBook() : purchaseBook();
    const QString trans = text(voucher.trans);
    // Taken once, before the first line is posted, so that the voucher's lines share one number.
    const QString number = nextVoucherNumber(store, book, trans);
    QString total;
    for (const sample::Line& line : voucher.lines) {
        const std::optional<Product> product = productByCode(store, text(line.code));
        if (!product)
            throw UserError(QStringLiteral("The sample shop has no product with the item code %1").arg(text(line.code)));
        const QString rate = sale ? product->rate : wholesaleRate(text(line.code));
        // Each posting's total replaces the one before, so the discount below gets the figure
        // returned with the last line.
        total = postLine(store, book,
                         {number, trans, date, text(voucher.party), product->prodname, product->model, product->cmpid,
                          product->psrno, readLineFigures(text(line.qty), rate, lineAmount(text(line.qty), rate)),
                          dates.key(date)})
                    .total;
    }
    const VoucherKey key(book, number, trans);
    // Tests the first character: an empty text means no discount. The pointer itself must not be
    // null.
    if (*voucher.discount)
        applyDiscount(store, key, text(voucher.discount), total);
    if (voucher.settled)
        settleVoucher(store, key);
}

void enterReceipts(const Store& store, const DateFormat& dates)
{
    for (const sample::Receipt& receipt : sample::receipts()) {
        // The account is given twice, as the entry's account and as its name.
        addReceipt(store, dates,
                   {QString::number(nextReceiptNumber(store)), text(receipt.account), text(receipt.amount),
                    text(receipt.account)});
    }
}

} // namespace

bool holdsData(const Store& store)
{
    for (const char* table : kShopTables) {
        if (store.scalar(QStringLiteral("select count(*) from %1").arg(text(table))).toLongLong() > 0)
            return true;
    }
    return false;
}

QString SampleShopFilled::summary() const
{
    // The arguments fill the markers from %1 upwards, so their order must follow the sentence.
    return QStringLiteral("The sample shop is in place: %1 companies, %2 products, %3 parties, %4 purchase vouchers, "
                          "%5 sales invoices and %6 receipts over the last seven days.")
        .arg(companies)
        .arg(products)
        .arg(parties)
        .arg(purchases)
        .arg(sales)
        .arg(receipts);
}

SampleShopFilled fillSampleShop(const Store& store, const DateFormat& dates, QDate today)
{
    // This check stays outside the try block: inside it, the refusal would reach the handler that
    // empties the tables and wipe the data it found.
    if (holdsData(store))
        throw UserError(QStringLiteral("This database already holds data, so the sample shop was not added. "
                                       "The sample shop only goes into a new, empty database."));
    SampleShopFilled filled;
    try {
        enterCompanies(store);
        enterProducts(store);
        enterParties(store);
        for (const sample::Voucher& voucher : sample::vouchers()) {
            // Day 6 is today and day 0 is six days earlier: with today the 10th, day 0 gives the
            // 4th.
            enterVoucher(store, voucher, dates, dates.text(today.addDays(voucher.day - 6)));
            ++(voucher.kind == sample::Kind::Sale ? filled.sales : filled.purchases);
        }
        enterReceipts(store, dates);
    } catch (...) {
        // The bare throw passes the first error on unchanged, but if the emptying itself throws,
        // that newer error leaves instead.
        emptyShopTables(store);
        throw;
    }
    // Reached when no entry has thrown, so the sizes of the sample lists equal what was entered.
    filled.companies = int(sample::companies().size());
    filled.products = int(sample::products().size());
    filled.parties = int(sample::parties().size());
    filled.receipts = int(sample::receipts().size());
    return filled;
}

} // namespace zelvor
