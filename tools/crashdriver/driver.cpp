/*
 * Makes up random shop actions from the rows the database holds now, and carries them out.
 * nextAction rolls a kind and a helper fills in a CrashAction for it; perform then passes those
 * values to the shop's functions. The helpers read the current tables, so each action should be
 * performed before the next is picked: two picks in a row could otherwise get the same company ID.
 * A helper that needs a stored voucher and finds none gives a posting instead. The products must
 * be seeded before the first pick, as postings look them up by name.
 */
#include "driver.h"

#include "shop/vouchers/cancelling.h"
#include "shop/masters/companymaster.h"
#include "shop/vouchers/discount.h"
#include "shop/values/dates.h"
#include "shop/values/numbers.h"
#include "shop/masters/partymaster.h"
#include "shop/masters/productmaster.h"
#include "shop/accounts/receipts.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor::crash {

namespace {

struct SeedProduct {
    const char* name;
    const char* code;
    const char* rate;
};

// Names with quotes, pattern characters and letters beyond ASCII, as a shop may type them.
// Rates are fractions a binary number holds exactly, so totals compare exactly.
const SeedProduct kProducts[] = {
    {"BOLT 10MM", "B10", "2.5"},         {"O'NEIL GLUE 50%", "G50", "12.25"},
    {"PIPE_ELBOW", "PE1", "8"},          {"ÉCROU ß", "EC1", "0.75"},
    {"देवनागरी तेल", "DT1", "120.5"}, {"TAPE \"WIDE\"", "TW1", "30"},
};

// seedActions numbers these parties 1 to 5 by their position. Postings and receipts use the names
// as they stand, even after a PartyDelete has removed the row; companyAction and partyAction add
// an ending to them.
const char* const kParties[] = {"RAM & SONS", "D'SOUZA TRADERS", "50%_DISCOUNT HOUSE", "MÜLLER GMBH", "शर्मा स्टोर"};

template <class T, std::size_t n>
const T& pick(QRandomGenerator& random, const T (&items)[n])
{
    // bounded leaves out its upper limit, so the index runs from 0 to n - 1. n comes from the
    // array, so a list can grow without a change here.
    return items[random.bounded(int(n))];
}

QString text(const char* utf8)
{
    // The literals hold letters beyond ASCII, which would come out garbled if read as Latin-1.
    return QString::fromUtf8(utf8);
}

// A stored voucher number of the book and type, or none.
std::optional<QString> storedVoucher(const Store& store, const VoucherBook& book, const QString& trans,
                                     QRandomGenerator& random)
{
    // Table and column names cannot be bound as values, so arg puts them in from the book; trans
    // is bound.
    const int count = store.scalar(QStringLiteral("select count(*) from %1 where trans=?").arg(book.headerTable),
                                   {trans})
                          .toInt();
    if (count == 0)
        return std::nullopt;
    // Both queries filter on the same trans, so an offset from 0 to count - 1 lands on a row. The
    // order by lets the same draw on the same data find the same voucher.
    return store
        .scalar(QStringLiteral("select %1 from %2 where trans=? order by %1 limit 1 offset ?")
                    .arg(book.numberColumn, book.headerTable),
                {trans, random.bounded(count)})
        .toString();
}

bool inStock(const Store& store, const QString& prodname)
{
    // A row for the product is enough; the quantity in it is not looked at.
    return store.scalar(QStringLiteral("select count(*) from stock where prodname=?"), {prodname}).toInt() > 0;
}

CrashAction postAction(const Store& store, const DateFormat& dates, QRandomGenerator& random)
{
    const bool sale = random.bounded(100) < 60;
    const VoucherBook& book = sale ? salesBook() : purchaseBook();
    const QString trans = random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D");
    const SeedProduct& product = pick(random, kProducts);
    // Starts over with fresh draws, so the product and the book may change too. With nothing in
    // stock this goes on until a purchase is drawn, which 40 of the 100 rolls give.
    if (sale && !inStock(store, text(product.name)))
        return postAction(store, dates, random);

    CrashAction action;
    action.voucher = sale ? QStringLiteral("S") : QStringLiteral("P");
    LineFields& line = action.line;
    // One posting in three tries to add its line to a stored voucher. When there is none of this
    // book and type, the line opens a new voucher like the others.
    const std::optional<QString> stored =
        random.bounded(3) == 0 ? storedVoucher(store, book, trans, random) : std::nullopt;
    line.number = stored ? *stored : nextVoucherNumber(store, book, trans);
    line.trans = trans;
    line.date = dates.today();
    line.party = text(pick(random, kParties));
    const std::optional<ProductFields> master = findProduct(store, text(product.name));
    // master is read without a check, so seedProducts must have run on this database.
    line.product = master->prodname;
    line.code = master->model;
    line.cmpid = master->cmpid;
    line.psrno = master->psrno;
    const int qty = 1 + random.bounded(9);
    // The amount is worked out from the same quantity and rate that the line carries: 3 of BOLT
    // 10MM at 2.5 give 7.5. The call is qualified because the local variable product hides the
    // function of that name.
    line.figures = {.qty = Decimal::whole(qty),
                    .rate = master->rate.value_or(Decimal()),
                    .amount = zelvor::product(Decimal::whole(qty), master->rate.value_or(Decimal()), kAmountField)};
    return action;
}

const VoucherBook& bookOf(const CrashAction& action)
{
    // Any text but "S" means the purchase book, so an action on a sale must have voucher set
    // before this is called.
    return action.voucher == QLatin1String("S") ? salesBook() : purchaseBook();
}

// Cancels or settles a stored voucher; posts a line when there is none yet.
CrashAction voucherAction(CrashAction::Kind kind, const Store& store, const DateFormat& dates, QRandomGenerator& random)
{
    CrashAction action;
    action.kind = kind;
    action.voucher = random.bounded(2) ? QStringLiteral("S") : QStringLiteral("P");
    action.line.trans = random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D");
    const std::optional<QString> number = storedVoucher(store, bookOf(action), action.line.trans, random);
    // postAction makes its own draws, so the kind, book and type chosen above are dropped.
    if (!number)
        return postAction(store, dates, random);
    action.line.number = *number;
    return action;
}

CrashAction receiptAction(const Store& store, QRandomGenerator& random)
{
    CrashAction action;
    action.kind = CrashAction::Kind::Receipt;
    action.receiptNo = QString::number(nextReceiptNumber(store));
    action.account = text(pick(random, kParties));
    // Whole quarters from 0.25 to 100, which a binary number holds exactly: a draw of 9 gives 10 *
    // 0.25 = 2.5.
    action.amount = numberText((1 + random.bounded(400)) * 0.25);
    return action;
}

const char* const kCities[] = {"PUNE", "SÃO PAULO", "O'FALLON", "100% CITY", "मुंबई"};
// Entries as a user may type them, not all plain numbers; they reach applyDiscount unchanged.
const char* const kPercents[] = {"10", "5%", "12.5", "", "7 OFF"};

CrashAction discountAction(const Store& store, const DateFormat& dates, QRandomGenerator& random)
{
    CrashAction action;
    action.kind = CrashAction::Kind::Discount;
    // Fixed to sales, because perform reads the total from salesmain and applies the discount in
    // the sales book.
    action.voucher = QStringLiteral("S");
    action.line.trans = random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D");
    const std::optional<QString> number = storedVoucher(store, salesBook(), action.line.trans, random);
    if (!number)
        return postAction(store, dates, random);
    action.line.number = *number;
    action.percent = text(pick(random, kPercents));
    return action;
}

CrashAction companyAction(const Store& store, QRandomGenerator& random)
{
    CrashAction action;
    action.kind = CrashAction::Kind::Company;
    // With only the seeded C1 stored, the first ID is K2. No action deletes a company, so the
    // count does not fall back to a number already used.
    action.id = QStringLiteral("K%1").arg(store.scalar(QStringLiteral("select count(*) from companymaster")).toInt() + 1);
    action.name = text(pick(random, kParties)) + QStringLiteral(" INDUSTRIES");
    return action;
}

// Adds a party, or changes or deletes a stored one.
CrashAction partyAction(CrashAction::Kind kind, const Store& store, QRandomGenerator& random)
{
    CrashAction action;
    action.kind = kind;
    action.city = text(pick(random, kCities));
    const int parties = store.scalar(QStringLiteral("select count(*) from suppliermaster")).toInt();
    // A change or deletion needs a stored party; with none left it turns into an addition, so the
    // kind is set again here. The ID at the end of the name tells apart parties that drew the same
    // text.
    if (kind == CrashAction::Kind::Party || parties == 0) {
        action.kind = CrashAction::Kind::Party;
        action.id = QString::number(nextPartyId(store));
        action.name = text(pick(random, kParties)) + QStringLiteral(" ") + action.id;
        return action;
    }
    QSqlQuery stored = store.query(QStringLiteral("select ID, suppname from suppliermaster order by ID limit 1 offset ?"),
                                   {random.bounded(parties)});
    stored.next();
    action.id = stored.value(QStringLiteral("ID")).toString();
    // The stored name is kept, so an update changes the city only.
    action.name = stored.value(QStringLiteral("suppname")).toString();
    return action;
}

} // namespace

QVector<CrashAction> seedActions()
{
    QVector<CrashAction> actions;
    CrashAction company;
    company.kind = CrashAction::Kind::Company;
    // seedProducts files its products under this same ID and name; change them together.
    company.id = QStringLiteral("C1");
    company.name = QStringLiteral("ACME & CO");
    actions << company;
    int id = 0;
    for (const char* party : kParties) {
        CrashAction fields;
        fields.kind = CrashAction::Kind::Party;
        fields.id = QString::number(++id);
        fields.name = text(party);
        actions << fields;
    }
    return actions;
}

void seedProducts(const Store& store)
{
    for (const SeedProduct& product : kProducts) {
        ProductFields fields;
        fields.cmpid = QStringLiteral("C1");
        fields.mfgName = QStringLiteral("ACME & CO");
        // The serial is asked for anew each time round, after the product before it was saved.
        fields.psrno = QString::number(nextProductSerial(store, fields.cmpid));
        fields.prodname = text(product.name);
        fields.model = text(product.code);
        fields.rate = productFigure(text(product.rate), kSalesRateField);
        saveProduct(store, fields);
    }
}

CrashAction nextAction(const Store& store, const DateFormat& dates, QRandomGenerator& random)
{
    // The limits add up, so their order matters: a roll of 20 passes 10 and 17 and falls under 25,
    // a settlement. Rolls from 47 up, 53 in 100, are postings.
    const int roll = random.bounded(100);
    if (roll < 10)
        return receiptAction(store, random);
    if (roll < 17)
        return voucherAction(CrashAction::Kind::Cancel, store, dates, random);
    if (roll < 25)
        return voucherAction(CrashAction::Kind::Settle, store, dates, random);
    if (roll < 33)
        return discountAction(store, dates, random);
    if (roll < 36)
        return companyAction(store, random);
    if (roll < 40)
        return partyAction(CrashAction::Kind::Party, store, random);
    if (roll < 44)
        return partyAction(CrashAction::Kind::PartyUpdate, store, random);
    if (roll < 47)
        return partyAction(CrashAction::Kind::PartyDelete, store, random);
    return postAction(store, dates, random);
}

void perform(const Store& store, const DateFormat& dates, const CrashAction& action)
{
    // An error thrown by a shop function passes to the caller, so main writes no done record for
    // that action.
    switch (action.kind) {
    case CrashAction::Kind::Post:
        postLine(store, bookOf(action), action.line);
        return;
    case CrashAction::Kind::Cancel:
        cancelVoucher(store, {bookOf(action), action.line.number, action.line.trans}, dates);
        return;
    case CrashAction::Kind::Settle:
        settleVoucher(store, {bookOf(action), action.line.number, action.line.trans});
        return;
    case CrashAction::Kind::Discount: {
        // The total is read when the action runs and is not part of it, so the journal does not
        // show it.
        const QString total = numberText(
            store.scalar(QStringLiteral("select netamt from salesmain where invoice=? and trans=?"),
                         {action.line.number.toLongLong(), action.line.trans})
                .toDouble());
        applyDiscount(store, {salesBook(), action.line.number, action.line.trans}, action.percent, total);
        return;
    }
    case CrashAction::Kind::Company:
        saveCompany(store, {action.id, action.name, {}, {}, {}});
        return;
    case CrashAction::Kind::Party:
        // The values go in by position, so the empty ones must stay to keep the city in its place.
        addParty(store, {action.id, action.name, {}, {}, action.city, {}, {}, {}, {}, {}});
        return;
    case CrashAction::Kind::PartyUpdate:
        updateParty(store, {action.id, action.name, {}, {}, action.city, {}, {}, {}, {}, {}});
        return;
    case CrashAction::Kind::PartyDelete:
        deleteParty(store, action.id);
        return;
    case CrashAction::Kind::Receipt:
        addReceipt(store, dates, {action.receiptNo, action.account, action.amount, action.account});
        return;
    }
}

} // namespace zelvor::crash
