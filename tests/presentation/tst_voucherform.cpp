/*
 * Drives a VoucherForm the way a screen would, with neither a window nor a store: the tests feed
 * it texts, key presses, picks and ready-made results, then compare what the form holds. keyLine()
 * brings a form to a fully keyed line, and postedAs() supplies the result that storing it would
 * give. texts() and enabledActions() turn the form's state into one string, so a single comparison
 * also catches a field or action that was left over. Most tests take their rules from a "purchase"
 * column, because the sales and purchase rules keep and clear different fields. Each test run
 * builds its own form, so no state passes from one row to the next.
 */
#include "presentation/voucherform.h"
#include "shop/vouchers/cancelling.h"
#include "shop/values/dates.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"

#include <QSignalSpy>
#include <QTest>

using namespace zelvor;

namespace {

using F = VoucherField;
using A = VoucherAction;

// Month first, matching the texts given to activate(): in 03/14/2026 the 14 cannot be a month.
// Change the two together.
const DateFormat kDates{QStringLiteral("MM/dd/yyyy")};

// The amounts add up to the total that postedAs() reports: 25 + 45 = 70.
const TextRows kTwoLines{{QStringLiteral("Item"), QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")},
                         {{"SOAP", "2", "12.5", "25"}, {"TEA", "1", "45", "45"}}};
// Differs from kTwoLines in headings and rows, so that a comparison of rows tells which of the two
// vouchers is on view.
const TextRows kOtherLines{{QStringLiteral("Item")}, {{"OLD"}}};

// With the quantity 2 that the tests key, the rate gives an amount of 2 x 12.5 = 25. The model is
// what comes out as the line's item code.
const Product kSoap{.prodname = "SOAP", .cmpid = "HUL", .psrno = "1", .model = "S1", .rate = "12.5"};

// The rows of a test that runs on both screens' rules.
void bothScreens()
{
    // Suits only tests that need no further column, since Qt Test expects a row to fill every
    // column of its table.
    QTest::addColumn<bool>("purchase");
    QTest::newRow("sales") << false;
    QTest::newRow("purchase") << true;
}

// Turns the table's plain bool into the rules a form is built on.
const VoucherRules& rulesOf(bool purchase)
{
    return purchase ? purchaseRules() : salesRules();
}

// The actions the form allows, as the screen's buttons show them.
QString enabledActions(const VoucherForm& form)
{
    // The order of the pairs below is the order in the expected strings, and a form that allows
    // nothing gives an empty string. std::pair's deduction turns each literal into a const char*,
    // which gives the pairs the one common type a braced list in a range-for needs.
    QStringList names;
    for (const auto& [action, name] : {std::pair{A::Add, "Add"}, std::pair{A::Print, "Print"},
                                       std::pair{A::EndInventory, "End Inventory"}, std::pair{A::Cancel, "Cancel"}})
        if (form.enabled(action))
            names << QLatin1String(name);
    return names.join(QLatin1String(", "));
}

// The fields' texts, those that are not empty, in the screen's order.
QString texts(const VoucherForm& form)
{
    // The order here fixes the order in every expected string. A field missing from this list
    // would go unnoticed by the tests that compare texts(), so a new field belongs here too.
    const std::pair<F, const char*> fields[] = {
        {F::Type, "type"},         {F::Number, "number"},    {F::Date, "date"},       {F::Party, "party"},
        {F::Product, "product"},   {F::ItemCode, "code"},    {F::Qty, "qty"},         {F::Rate, "rate"},
        {F::Amount, "amount"},     {F::Total, "total"},      {F::Discount, "discount"},
        {F::DiscountAmount, "discount amount"},              {F::GrandTotal, "grand total"}};
    QStringList shown;
    for (const auto& [field, name] : fields)
        if (!form.text(field).isEmpty())
            shown << QStringLiteral("%1=%2").arg(QLatin1String(name), form.text(field));
    return shown.join(QLatin1String(" "));
}

// A form whose clerk keyed a "D" voucher numbered 7 for RAVI and a line of soap, the last
// invoice's discount figures still on view.
void keyLine(VoucherForm& form)
{
    // Gives the form its date; the texts expected later show it as date=03/14/2026.
    form.activate(QStringLiteral("03/14/2026"));
    // Lower case on purpose: the later texts show type=D, so keyType() has to have raised it.
    form.setText(F::Type, QStringLiteral("d"));
    form.keyType();
    form.startVoucher();
    // Proposed and not set through setText(), because a number typed into the field names a stored
    // voucher and lineFields() would then no longer report a new one.
    form.proposeNumber(QStringLiteral("7"));
    form.setText(F::Party, QStringLiteral("RAVI"));
    form.setText(F::Product, QStringLiteral("SOAP"));
    // The pick brings the rate 12.5 with it, which is why no rate is keyed here. Setting the
    // quantity afterwards makes the amount 25, and the line is complete enough for lineFields() to
    // read.
    form.pickProduct(kSoap);
    form.setText(F::Qty, QStringLiteral("2"));
}

// Builds what storing a line hands back to the form. The number may differ from the one proposed,
// and without a discount the form is told of no discount figures at all. The discount the tests
// pass, 7 and 63, fits the total: 70 - 7 = 63.
PostResult postedAs(const QString& number, std::optional<DiscountResult> discount = std::nullopt)
{
    PostResult posted;
    posted.number = number;
    posted.lines = kTwoLines;
    posted.total = QStringLiteral("70");
    posted.discount = std::move(discount);
    return posted;
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data: such a slot fills the
// table for the test of the same name, which then runs once per row. The two names must therefore
// be changed together. The last two tests have no table and run once.
class VoucherFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyingTheTypeStartsAVoucher_data();
    void keyingTheTypeStartsAVoucher();
    void onlyCOrDStartsAVoucher_data();
    void onlyCOrDStartsAVoucher();
    void amountFollowsQuantityTimesRate_data();
    void amountFollowsQuantityTimesRate();
    void pickedProductGoesWithTheLine_data();
    void pickedProductGoesWithTheLine();
    void lineFiguresAreReadOnceAndNamed_data();
    void lineFiguresAreReadOnceAndNamed();
    void addShowsThePostedVoucher_data();
    void addShowsThePostedVoucher();
    void partyPickShowsItsOpenVoucher_data();
    void partyPickShowsItsOpenVoucher();
    void recallShowsTheStoredVoucher_data();
    void recallShowsTheStoredVoucher();
    void cancelLoadsThenResets_data();
    void cancelLoadsThenResets();
    void settlingEmptiesTheVoucher_data();
    void settlingEmptiesTheVoucher();
    void anotherCountersChangeLeavesNothingStale_data();
    void anotherCountersChangeLeavesNothingStale();
    void activationKeepsTheVoucherOnView();
    void theScreenHearsEveryChange();
};

void VoucherFormTest::keyingTheTypeStartsAVoucher_data()
{
    bothScreens();
}

// Starts a second voucher while the first is still on view and the next line is half keyed, so
// that everything startVoucher() has to clear holds something beforehand.
void VoucherFormTest::keyingTheTypeStartsAVoucher()
{
    QFETCH(bool, purchase);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    // Only the sales form gets discount figures, so that the discount amount and grand total are
    // filled when the new voucher must empty them.
    form.posted(postedAs(QStringLiteral("7"), purchase ? std::nullopt
                                                       : std::optional(DiscountResult{QStringLiteral("7"),
                                                                                      QStringLiteral("63"), {}})));
    if (!purchase)
        form.setText(F::Discount, QStringLiteral("10"));
    // Set with setText(), which leaves the soap picked: picked() still gives HUL below.
    // typeProductName() is the call that drops the pick.
    form.setText(F::Product, QStringLiteral("TEA"));
    form.setText(F::ItemCode, QStringLiteral("T1"));
    form.setText(F::Qty, QStringLiteral("1"));
    form.setText(F::Type, QStringLiteral("C"));
    // keyType() only answers whether a voucher starts. Clearing the old one is left to
    // startVoucher(), and the new number comes from proposeNumber(), in that order, as in
    // keyLine().
    QVERIFY(form.keyType().starts);
    form.startVoucher();
    form.proposeNumber(QStringLiteral("3"));
    // The item code, the picked product and the percentage stay for the next line; the rest goes.
    const QString discountLeft = purchase ? QString() : QStringLiteral(" discount=10");
    QCOMPARE(texts(form), QStringLiteral("type=C number=3 date=03/14/2026 code=T1") + discountLeft);
    QCOMPARE(form.picked()->cmpid, QStringLiteral("HUL"));
    // Nothing of it is stored yet, so there is nothing to print.
    QCOMPARE(enabledActions(form), QStringLiteral("Add, End Inventory, Cancel"));
    // lines() and shown() have to go together: rows left on view without a shown voucher, or the
    // reverse, would belong to the voucher before.
    QVERIFY(!form.lines());
    QVERIFY(!form.shown());
    // startVoucher() emptied the quantity and took the rate away, and lineFields() throws on a
    // line without them, so they are keyed before it is asked about the voucher.
    form.setText(F::Qty, QStringLiteral("1"));
    form.setText(F::Rate, QStringLiteral("45"));
    QVERIFY(form.lineFields(kDates).newVoucher);
    // A number typed over the proposed one names a stored voucher.
    form.setText(F::Number, QStringLiteral("2"));
    QVERIFY(!form.lineFields(kDates).newVoucher);
}

// toldOnChange is the warning due as soon as the text changes, toldOnKey the one from the first
// keyType() after it. A wrong letter is told on the change and so not again on that first key,
// while an emptied field stays quiet until the key. The last column is the text after keyType():
// "c" becomes "C", but "CD" is neither cut nor cleared.
void VoucherFormTest::onlyCOrDStartsAVoucher_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("toldOnChange");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("toldOnKey");
    QTest::addColumn<QString>("type");
    QTest::newRow("D") << "D" << false << true << false << "D";
    QTest::newRow("pasted c") << "c" << false << true << false << "C";
    QTest::newRow("X, told once") << "X" << true << false << false << "X";
    QTest::newRow("emptied") << "" << false << false << true << "";
    QTest::newRow("two letters") << "CD" << true << false << false << "CD";
}

void VoucherFormTest::onlyCOrDStartsAVoucher()
{
    QFETCH(QString, typed);
    QFETCH(bool, toldOnChange);
    QFETCH(bool, starts);
    QFETCH(bool, toldOnKey);
    QFETCH(QString, type);
    VoucherForm form(salesRules());
    form.activate(QStringLiteral("03/14/2026"));
    // Gives the field a text first, so that the "emptied" row really changes something. It is
    // itself a wrong type, so the D and c rows also show that its warning does not linger.
    form.setText(F::Type, QStringLiteral("Q"));
    form.setText(F::Type, typed);
    // Asked before keyType(), whose first answer depends on whether the change was already warned
    // about.
    QCOMPARE(form.typeNeedsWarning(), toldOnChange);
    const TypeAnswer answer = form.keyType();
    QCOMPARE(answer.starts, starts);
    QCOMPARE(answer.warn, toldOnKey);
    QCOMPARE(form.text(F::Type), type);
    // A second key release after the message says it again.
    if (!starts)
        QVERIFY(form.keyType().warn);
}

// Working out the amount is lenient: "4kg" counts as 4 and an empty text as 0. It is also exact,
// as 3 x 0.1 must give 0.3, where binary floating point gives 0.30000000000000004. A rate with
// five decimals, or a product near 10^16, leaves the amount empty instead of rounded or wrong.
void VoucherFormTest::amountFollowsQuantityTimesRate_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::newRow("fraction") << "3" << "12.5" << "37.5";
    QTest::newRow("letters after the number") << "4kg" << "10" << "40";
    QTest::newRow("no rate") << "3" << "" << "0";
    QTest::newRow("no quantity") << "" << "12.5" << "0";
    QTest::newRow("exact tenths") << "3" << "0.1" << "0.3";
    QTest::newRow("too fine a rate") << "3" << "0.12345" << "";
    QTest::newRow("too large") << "99999999" << "99999999" << "";
}

void VoucherFormTest::amountFollowsQuantityTimesRate()
{
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    VoucherForm form(salesRules());
    // A leftover amount, so that the rows expecting an empty one prove it was cleared and not
    // merely never filled.
    form.setText(F::Amount, QStringLiteral("OLD"));
    form.setText(F::Qty, qty);
    form.setText(F::Rate, rate);
    QCOMPARE(form.text(F::Amount), amount);
    // An amount typed over it is the line's until the quantity or the rate changes again.
    form.setText(F::Amount, QStringLiteral("5"));
    QCOMPARE(form.text(F::Amount), QStringLiteral("5"));
    // The added blank makes the text differ while the number stays the same. Setting an identical
    // text is no change to the form, so it could not show that the typed 5 gives way to the
    // worked-out amount.
    form.setText(F::Qty, qty + QLatin1Char(' '));
    QCOMPARE(form.text(F::Amount), amount);
}

// The first two rows reach the same product by different roads and must send the same cmpid, psrno
// and code. In the last two no pick stands, so all three must go out empty, even after an earlier
// pick.
void VoucherFormTest::pickedProductGoesWithTheLine_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("cmpid");
    QTest::addColumn<QString>("psrno");
    QTest::addColumn<QString>("code");
    QTest::newRow("picked from the list") << "pick" << "HUL" << "1" << "S1";
    QTest::newRow("found by its item code") << "code" << "HUL" << "1" << "S1";
    QTest::newRow("a name typed over it") << "typed over" << "" << "" << "";
    QTest::newRow("never picked") << "none" << "" << "" << "";
}

void VoucherFormTest::pickedProductGoesWithTheLine()
{
    QFETCH(QString, how);
    QFETCH(QString, cmpid);
    QFETCH(QString, psrno);
    QFETCH(QString, code);
    VoucherForm form(purchaseRules());
    form.setText(F::Number, QStringLiteral("1"));
    form.setText(F::Type, QStringLiteral("C"));
    // A rate other than the product's, so that the pick has to replace it: the amount is 2 x 3 = 6
    // before and 2 x 12.5 = 25 after. The rows without a pick need a rate and a quantity too, or
    // lineFields() would throw.
    form.setText(F::Rate, QStringLiteral("3"));
    form.setText(F::Qty, QStringLiteral("2"));
    if (how == QLatin1String("pick") || how == QLatin1String("typed over")) {
        form.setText(F::Product, QStringLiteral("SOAP"));
        form.pickProduct(kSoap);
    } else if (how == QLatin1String("code")) {
        // Only the code is keyed here. The product name checked further down has to come from
        // findByCode().
        form.setText(F::ItemCode, QStringLiteral("S1"));
        form.findByCode(kSoap);
    }
    // A name typed after the pick no longer names the picked product, so sending soap's cmpid and
    // psrno with TEA would store the line against the wrong product.
    if (how == QLatin1String("typed over"))
        form.typeProductName(QStringLiteral("TEA"));
    const LineFields line = form.lineFields(kDates);
    QCOMPARE(line.cmpid, cmpid);
    QCOMPARE(line.psrno, psrno);
    QCOMPARE(line.code, code);
    if (!cmpid.isEmpty()) {
        // The product's rate comes with it, and the amount follows.
        QCOMPARE(line.product, QStringLiteral("SOAP"));
        QCOMPARE(line.figures.rate.text(), QStringLiteral("12.5"));
        QCOMPARE(line.figures.amount.text(), QStringLiteral("25"));
    }
}

// Each row fills either figures, written as quantity|rate|amount, or refusal. Reading a line is
// stricter than working out its amount: "12kg" is refused here, though blanks around a number are
// dropped. When the amount would be too large, the message names the larger factor: Qty for
// 99999999999 x 9999, Rate for the same two the other way round.
void VoucherFormTest::lineFiguresAreReadOnceAndNamed_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount"); // empty: as worked out
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << "2" << "12.5" << "" << "2|12.5|25" << "";
    QTest::newRow("eighths") << "0.125" << "8" << "" << "0.125|8|1" << "";
    QTest::newRow("blanks round them") << " 3 " << "0.1 " << "" << "3|0.1|0.3" << "";
    QTest::newRow("amount typed over") << "2" << "12.5" << "24" << "2|12.5|24" << "";
    QTest::newRow("quantity with a unit") << "12kg" << "10" << "" << "" << "Qty must be a number";
    QTest::newRow("no quantity") << "" << "10" << "" << "" << "Qty must be a number";
    QTest::newRow("rate too fine") << "3" << "0.12345" << "" << "" << "Rate has too many decimals";
    QTest::newRow("quantity too fine") << "1.00001" << "3" << "" << "" << "Qty has too many decimals";
    QTest::newRow("rate of letters") << "1" << "X" << "" << "" << "Rate must be a number";
    QTest::newRow("quantity too large for its amount") << "99999999999" << "9999" << "" << "" << "Qty is too large";
    QTest::newRow("rate too large for its amount") << "9999" << "99999999999" << "" << "" << "Rate is too large";
    QTest::newRow("amount of letters") << "2" << "3" << "six" << "" << "Amount must be a number";
}

void VoucherFormTest::lineFiguresAreReadOnceAndNamed()
{
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, figures);
    QFETCH(QString, refusal);
    VoucherForm form(salesRules());
    form.setText(F::Rate, rate);
    form.setText(F::Qty, qty);
    // The amount has to be set last, since setting the rate or quantity works it out again and
    // would overwrite a typed 24 with 25.
    if (!amount.isEmpty())
        form.setText(F::Amount, amount);
    // Both ways out are checked. A line read although it should be refused fails on its figures,
    // because the row expects none; a line refused although it should be read fails in the
    // handler, because its message is compared with an empty text.
    try {
        const LineFigures read = form.lineFields(kDates).figures;
        QCOMPARE(QStringList({read.qty.text(), read.rate.text(), read.amount.text()}).join(QLatin1Char('|')), figures);
        QVERIFY(refusal.isEmpty());
    } catch (const InputError& error) {
        QCOMPARE(error.text(), refusal);
    }
}

void VoucherFormTest::addShowsThePostedVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("discounted");
    QTest::addColumn<QString>("expected");
    // After a post only the voucher's own fields remain. Product, code, quantity, rate and amount
    // are missing here because the line is stored and the next one starts empty.
    const QString kept = QStringLiteral("type=D number=%1 date=03/14/2026 party=RAVI total=70");
    QTest::newRow("sales") << false << "7" << false << kept.arg(7);
    QTest::newRow("sales, the number taken by another counter") << false << "8" << false << kept.arg(8);
    QTest::newRow("sales, its discount worked out again")
        << false << "7" << true << kept.arg(7) + QStringLiteral(" discount amount=7 grand total=63");
    QTest::newRow("purchase") << true << "7" << false << kept.arg(7);
}

void VoucherFormTest::addShowsThePostedVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(QString, number);
    QFETCH(bool, discounted);
    QFETCH(QString, expected);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    QVERIFY(form.lineFields(kDates).newVoucher);
    // A discount amount from before the post. When the result carries no discount, this must
    // disappear, or it would stand beside a total it was not worked out from.
    if (!purchase)
        form.setText(F::DiscountAmount, QStringLiteral("OLD"));
    const std::optional<DiscountResult> discount =
        discounted ? std::optional(DiscountResult{QStringLiteral("7"), QStringLiteral("63"), {}}) : std::nullopt;
    // In the second row the form proposed 7 and the result says 8; from here on the form must go
    // by the result, in the number field as well as in shown().
    form.posted(postedAs(number, discount));
    QCOMPARE(texts(form), expected);
    QCOMPARE(form.lines()->rows, kTwoLines.rows);
    QCOMPARE(enabledActions(form), QStringLiteral("Add, Print, End Inventory, Cancel"));
    QCOMPARE(form.shown()->number(), number);
    QCOMPARE(form.shown()->trans(), QStringLiteral("D"));
    // The product stays picked; the next line is no longer a new voucher's.
    QCOMPARE(form.picked()->psrno, QStringLiteral("1"));
    // posted() emptied the line's fields, and lineFields() would throw without a rate and a
    // quantity.
    form.setText(F::Rate, QStringLiteral("12.5"));
    form.setText(F::Qty, QStringLiteral("1"));
    QVERIFY(!form.lineFields(kDates).newVoucher);
}

void VoucherFormTest::partyPickShowsItsOpenVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("open");
    // Carries a PickKind as an int, turned back by PickKind(kind) in the test. The way of picking
    // matters on the sales rules only, where Enter leaves Cancel disabled and a click enables it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sales, by click") << false << true << int(PickKind::Click) << "Print, End Inventory, Cancel";
    QTest::newRow("sales, by Enter") << false << true << int(PickKind::Enter) << "Print, End Inventory";
    QTest::newRow("purchase, by click") << true << true << int(PickKind::Click) << "Print, End Inventory, Cancel";
    QTest::newRow("purchase, by Enter") << true << true << int(PickKind::Enter) << "Print, End Inventory, Cancel";
    QTest::newRow("sales, nothing open") << false << false << int(PickKind::Click) << "";
    QTest::newRow("purchase, nothing open") << true << false << int(PickKind::Enter) << "";
}

void VoucherFormTest::partyPickShowsItsOpenVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(bool, open);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    form.posted(postedAs(QStringLiteral("7")));
    // Back from another screen: voucher 7 still on view, nothing enabled.
    form.activate(QStringLiteral("03/14/2026"));
    form.setText(F::Party, QStringLiteral("MOHAN"));
    // An open voucher comes with its own number, lines and total. Otherwise only the number 9
    // arrives, and the total of 70 still on view has to give way to an empty one.
    const PartyVoucher found{.number = open ? QStringLiteral("4") : QStringLiteral("9"),
                             .open = open,
                             .lines = open ? std::optional(kOtherLines) : std::nullopt,
                             .total = open ? QStringLiteral("45") : QString(),
                             .notice = {}};
    form.partyVoucherFound(found, PickKind(kind));
    QCOMPARE(enabledActions(form), expected);
    QCOMPARE(form.text(F::Number), found.number);
    QCOMPARE(form.text(F::Total), found.total);
    if (open) {
        QCOMPARE(form.lines()->rows, kOtherLines.rows);
        QCOMPARE(form.shown()->number(), QStringLiteral("4"));
    } else {
        // Voucher 7's lines may not stay on view, or be printed, under number 9.
        QVERIFY(!form.lines());
        QVERIFY(!form.shown());
    }
}

// A stored voucher may come back as lines, as a header or as both, and either part alone counts as
// found. A voucher open at another counter may only be printed. On the purchase rules a header
// fills just the total, although the test hands over the discount figures as well.
void VoucherFormTest::recallShowsTheStoredVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("stored"); // "lines and header", "header", "lines", "nothing"
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("actions");
    const QString all = QStringLiteral("total=70 discount=10 discount amount=7 grand total=63");
    QTest::newRow("sales") << false << "lines and header" << false << all << "Print, End Inventory, Cancel";
    QTest::newRow("purchase") << true << "lines and header" << false << "total=70" << "Print, End Inventory, Cancel";
    QTest::newRow("sales, open at another counter") << false << "lines and header" << true << all << "Print";
    QTest::newRow("sales, its header lost") << false << "lines" << false << "" << "Print, End Inventory, Cancel";
    QTest::newRow("purchase, no lines") << true << "header" << false << "total=70" << "Print, End Inventory, Cancel";
    QTest::newRow("sales, nothing stored") << false << "nothing" << false << "" << "";
    QTest::newRow("purchase, nothing stored") << true << "nothing" << false << "" << "";
}

void VoucherFormTest::recallShowsTheStoredVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(QString, stored);
    QFETCH(bool, elsewhere);
    QFETCH(QString, totals);
    QFETCH(QString, actions);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    form.posted(postedAs(QStringLiteral("7")));
    // A later day than the one keyed, to show that the recall keeps the activation's date.
    // Activating also disables every action, so those compared below were enabled by recalled().
    form.activate(QStringLiteral("03/15/2026"));
    form.setText(F::Number, QStringLiteral("4"));
    // A percentage of the clerk's own: the stored 10 must replace it, and when the header is lost
    // it must be emptied, not shown as if it were the voucher's.
    if (!purchase)
        form.setText(F::Discount, QStringLiteral("5"));
    // Starts with neither lines nor totals, which is the "nothing" case. The two searches below
    // add the parts the row's text names, so "lines and header" gets both.
    RecalledVoucher recalled;
    if (stored.contains(QLatin1String("lines")))
        recalled.lines = kOtherLines;
    // The keys land in the fields in this order: netamt in the total, dis in the discount, disamt
    // in the discount amount, gd in the grand total.
    if (stored.contains(QLatin1String("header")))
        recalled.totals = QHash<QString, QString>{{"netamt", "70"}, {"dis", "10"}, {"disamt", "7"}, {"gd", "63"}};
    recalled.openElsewhere = elsewhere;
    QCOMPARE(form.recalled(recalled), stored != QLatin1String("nothing"));
    QCOMPARE(texts(form), QStringLiteral("type=D number=4 date=03/15/2026 party=RAVI") +
                              (totals.isEmpty() ? QString() : QLatin1Char(' ') + totals));
    QCOMPARE(enabledActions(form), actions);
    if (stored == QLatin1String("header"))
        QCOMPARE(form.lines()->rows, kTwoLines.rows); // the lines on view stay
    else if (stored == QLatin1String("nothing"))
        QVERIFY(!form.lines());
    else
        QCOMPARE(form.lines()->rows, kOtherLines.rows);
    QCOMPARE(form.shown().has_value(), stored != QLatin1String("nothing"));
}

// The loaded column is the form while the clerk is being asked, reset is the form after the
// cancelling. With no header the sales form keeps the 70 of voucher 7 and the purchase form
// empties its total. Afterwards sales keeps party, product, quantity and rate but drops the lines,
// while purchase keeps product, code and lines but drops the party.
void VoucherFormTest::cancelLoadsThenResets_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("reset");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("linesStay");
    const QString all = QStringLiteral("type=D number=4 date=03/14/2026 party=RAVI product=SOAP code=S1 qty=2 rate=12.5 amount=25");
    QTest::newRow("sales") << false << true << all + QStringLiteral(" total=45")
                           << "type=D date=03/14/2026 party=RAVI product=SOAP qty=2 rate=12.5"
                           << "Add, End Inventory" << false;
    QTest::newRow("sales without a header") << false << false << all + QStringLiteral(" total=70")
                                            << "type=D date=03/14/2026 party=RAVI product=SOAP qty=2 rate=12.5"
                                            << "Add, End Inventory" << false;
    QTest::newRow("purchase") << true << true << all + QStringLiteral(" total=45")
                              << "type=D date=03/14/2026 product=SOAP code=S1" << "Add" << true;
    QTest::newRow("purchase without a header") << true << false << all
                                               << "type=D date=03/14/2026 product=SOAP code=S1" << "Add" << true;
}

void VoucherFormTest::cancelLoadsThenResets()
{
    QFETCH(bool, purchase);
    QFETCH(bool, header);
    QFETCH(QString, loaded);
    QFETCH(QString, reset);
    QFETCH(QString, actions);
    QFETCH(bool, linesStay);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    form.posted(postedAs(QStringLiteral("7")));
    // posted() emptied the line, so it is keyed again to show which of its fields survive the
    // cancelling. The number 4 then names a voucher other than the one on view.
    form.setText(F::Product, QStringLiteral("SOAP"));
    form.setText(F::ItemCode, QStringLiteral("S1"));
    form.setText(F::Rate, QStringLiteral("12.5"));
    form.setText(F::Qty, QStringLiteral("2"));
    form.setText(F::Number, QStringLiteral("4"));
    // The missing total stands for a voucher without a header; its lines are loaded either way.
    form.toCancel(CancelView{kOtherLines, header ? std::optional(QStringLiteral("45")) : std::nullopt});
    QCOMPARE(texts(form), loaded);
    QCOMPARE(form.lines()->rows, kOtherLines.rows);
    QCOMPARE(form.shown()->number(), QStringLiteral("4"));
    // Answered No: that is how it stays. Answered Yes and cancelled:
    form.cancelled();
    // In the sales rows the amount is gone while its quantity and rate stay, so the amount is not
    // worked out again until one of them changes.
    QCOMPARE(texts(form), reset);
    QCOMPARE(enabledActions(form), actions);
    QCOMPARE(form.lines().has_value(), linesStay);
    QVERIFY(!form.shown());
}

// Settling leaves the sales form with its type and date alone. The purchase form goes from the
// keyed D to C and still shows the total of 70.
void VoucherFormTest::settlingEmptiesTheVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sales") << false << "type=D date=03/14/2026";
    QTest::newRow("purchase, keyed anew as C") << true << "type=C date=03/14/2026 total=70";
}

void VoucherFormTest::settlingEmptiesTheVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(QString, expected);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    form.posted(postedAs(QStringLiteral("7")));
    // Filled after the post so that there is an item code to empty; on sales the discount fields
    // are filled below for the same reason.
    form.setText(F::ItemCode, QStringLiteral("S1"));
    if (!purchase) {
        form.setText(F::Discount, QStringLiteral("10"));
        form.discountApplied(DiscountResult{QStringLiteral("7"), QStringLiteral("63"), {}});
    }
    form.settled();
    QCOMPARE(texts(form), expected);
}

void VoucherFormTest::anotherCountersChangeLeavesNothingStale_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("gone");
    QTest::newRow("sales, cancelled there") << false << true;
    QTest::newRow("purchase, cancelled there") << true << true;
    QTest::newRow("sales, changed there") << false << false;
    QTest::newRow("purchase, changed there") << true << false;
}

// A voucher cancelled elsewhere loses its lines, total and discount figures here, but keeps type,
// number, date, party and the typed percentage, with Add as the only action. One merely changed
// stays as it is.
void VoucherFormTest::anotherCountersChangeLeavesNothingStale()
{
    QFETCH(bool, purchase);
    QFETCH(bool, gone);
    VoucherForm form(rulesOf(purchase));
    keyLine(form);
    form.posted(postedAs(QStringLiteral("7"), purchase ? std::nullopt
                                                       : std::optional(DiscountResult{QStringLiteral("7"),
                                                                                      QStringLiteral("63"), {}})));
    if (!purchase)
        form.setText(F::Discount, QStringLiteral("10"));
    // The form is told only whether the voucher is gone, not what changed in it.
    form.changedElsewhere(gone);
    if (!gone) {
        // The screen reads it back as it is stored now.
        QCOMPARE(enabledActions(form), QStringLiteral("Add, Print, End Inventory, Cancel"));
        QCOMPARE(form.lines()->rows, kTwoLines.rows);
        return;
    }
    const QString discount = purchase ? QString() : QStringLiteral(" discount=10");
    QCOMPARE(texts(form), QStringLiteral("type=D number=7 date=03/14/2026 party=RAVI") + discount);
    QCOMPARE(enabledActions(form), QStringLiteral("Add"));
    QVERIFY(!form.lines());
    QVERIFY(!form.shown());
}

// Activating sets the new date and disables every action, yet leaves texts and lines alone. The
// party pick and recall tests build on this: they activate first, so any action enabled later
// comes from the step they test.
void VoucherFormTest::activationKeepsTheVoucherOnView()
{
    VoucherForm form(salesRules());
    keyLine(form);
    form.posted(postedAs(QStringLiteral("7")));
    form.activate(QStringLiteral("03/15/2026"));
    QCOMPARE(texts(form), QStringLiteral("type=D number=7 date=03/15/2026 party=RAVI total=70"));
    QCOMPARE(enabledActions(form), QString());
    QCOMPARE(form.lines()->rows, kTwoLines.rows);
}

// Every change reaches the screen once, so that what it shows is what the form holds.
void VoucherFormTest::theScreenHearsEveryChange()
{
    VoucherForm form(salesRules());
    // Within this test the name hides the helper texts().
    QSignalSpy texts(&form, &VoucherForm::textChanged);
    QSignalSpy lines(&form, &VoucherForm::linesChanged);
    QSignalSpy picked(&form, &VoucherForm::pickedChanged);
    form.setText(F::Rate, QStringLiteral("12.5"));
    form.setText(F::Rate, QStringLiteral("12.5"));
    form.setText(F::Qty, QStringLiteral("2"));
    QList<F> changed;
    for (const QList<QVariant>& signal : texts)
        changed << signal.at(0).value<F>();
    // The first rate announces itself and then the amount, which becomes 0 without a quantity. The
    // same rate again is silent. The quantity follows, and after it the amount of 2 x 12.5 = 25. A
    // field is thus announced before the amount worked out from it.
    QCOMPARE(changed, (QList<F>{F::Rate, F::Amount, F::Qty, F::Amount}));
    form.pickProduct(kSoap);
    QCOMPARE(picked.count(), 1);
    // Announces the lines even though none were on view before.
    form.startVoucher();
    QCOMPARE(lines.count(), 1);
}

// Runs on a QCoreApplication, so the tests need no display. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp file, and it has to come after that class.
QTEST_GUILESS_MAIN(VoucherFormTest)
#include "tst_voucherform.moc"
