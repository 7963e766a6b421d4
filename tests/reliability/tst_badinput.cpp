/*
 * Feeds quotes, pattern characters, statement fragments, very long texts and letters beyond ASCII
 * into the shop and checks what the database and the screens make of them. Two tables drive it:
 * one pairs a way to save a text with a query that reads it back, the other names a search box,
 * its list and the saving field it relies on, so a search test first stores its text through the
 * first table. The storing and voucher-number tests compare snapshots of the whole database from
 * before and after. Another test pins down how the engine's LIKE treats case.
 */
#include "invariants.h"
#include "screens/common/forms.h"
#include "shop.h"

#include "screens/accounts/ledgercontrols.h"
#include "screens/accounts/receiptcontrols.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/masters/partycontrols.h"
#include "screens/masters/productcontrols.h"
#include "screens/reports/registercontrols.h"
#include "screens/stock/stockcontrols.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shell/mainwindow.h"
#include "shop/vouchers/cancelling.h"
#include "shop/masters/companymaster.h"
#include "shop/vouchers/discount.h"
#include "shop/values/numbers.h"
#include "shop/masters/partymaster.h"
#include "shop/vouchers/posting.h"
#include "shop/masters/productmaster.h"
#include "shop/accounts/receipts.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Numbers each piece by the length reached so far ("long name 0 ", then "long name 12 "), so no
// two pieces are alike and a text cut short or shifted on its way would not compare equal. The
// loop overshoots and the cut brings it to exactly 10000 characters.
QString longText()
{
    QString text;
    while (text.size() < 10000)
        text += QStringLiteral("long name %1 ").arg(text.size());
    return text.left(10000);
}

// Texts a shop's users type, paste or mistype: quotes, the engine's pattern characters and
// statement fragments, a very long text, control characters, letters beyond ASCII.
struct BadText {
    const char* name;
    QString text;
    // Reaches a field by typing (else only by pasting: control characters, the long text).
    bool typeable;
};

const std::vector<BadText>& badTexts()
{
    static const std::vector<BadText> texts = {
        {"single quote", QStringLiteral("o'brien's"), true},
        {"double quote", QStringLiteral("say \"hi\""), true},
        {"percent", QStringLiteral("50% off"), true},
        {"underscore", QStringLiteral("a_b"), true},
        {"statement", QStringLiteral("x'); delete from stock; --"), true},
        {"10,000 characters", longText(), false},
        {"control characters", QStringLiteral("tab\tbell\aesc\x1bline\ncr\r"), false},
        {"accents", QStringLiteral("café crème"), true},
        {"sharp s", QStringLiteral("straße"), true},
        {"devanagari", QStringLiteral("देवनागरी"), true},
    };
    return texts;
}

// A text field that reaches the database: how its action stores a text, and how to read it back.
struct TextField {
    const char* name;
    // The field's screen turns typed letters into capitals.
    bool upperCases;
    std::function<void(TestContext&, const QString&)> save;
    QString readBack;
    // Tables whose stored rows the action may change besides adding its own.
    QStringList changes;
};

// Builds a line of 3 pieces of a product that must already be stored: the lookup's result is
// dereferenced unchecked. The number is the book's next one, so sales and purchases must each pass
// their own book.
LineFields saleOf(const Store& store, const QString& party, const QString& product, const DateFormat& dates,
                  const VoucherBook& book = salesBook())
{
    const ProductFields master = *findProduct(store, product);
    // At a master rate of 4 the amount is 3 x 4 = 12; a product without a rate falls back to a
    // default Decimal. The multiplying function needs its namespace spelled out because the
    // parameter named product hides it.
    return {.number = nextVoucherNumber(store, book, QStringLiteral("D")),
            .trans = QStringLiteral("D"),
            .date = dates.today(),
            .party = party,
            .product = master.prodname,
            .code = master.model,
            .cmpid = master.cmpid,
            .psrno = master.psrno,
            .figures = {.qty = Decimal::whole(3),
                        .rate = master.rate.value_or(Decimal()),
                        .amount = zelvor::product(Decimal::whole(3), master.rate.value_or(Decimal()), kAmountField)}};
}

// The serial number 100 is fixed because the read-back queries select by psrno=100, whatever the
// name or code under test.
ProductFields productNamed(const QString& name, const QString& code)
{
    ProductFields fields;
    fields.cmpid = QStringLiteral("C1");
    fields.mfgName = QStringLiteral("ACME & CO");
    fields.psrno = QStringLiteral("100");
    fields.prodname = name;
    fields.model = code;
    fields.rate = Decimal::whole(4);
    return fields;
}

// The read-back queries find this party by ID 100, so the name and city are free to hold the text
// under test.
PartyFields partyNamed(const QString& name, const QString& city)
{
    PartyFields fields;
    fields.id = QStringLiteral("100");
    fields.name = name;
    fields.city = city;
    return fields;
}

// Each query must give exactly one row holding the saved text. It therefore selects by a value the
// action fixes itself, such as X1, FIRM X or 100, or takes the newest matching row.
const std::vector<TextField>& textFields()
{
    static const std::vector<TextField> fields = {
        {"company name", true,
         [](TestContext& s, const QString& t) { saveCompany(s.db.store(), {QStringLiteral("X1"), t, {}, {}, {}}); },
         QStringLiteral("select companyname from companymaster where cmpid='X1'"), {}},
        {"company code", true,
         [](TestContext& s, const QString& t) { saveCompany(s.db.store(), {t, QStringLiteral("FIRM X"), {}, {}, {}}); },
         QStringLiteral("select cmpid from companymaster where companyname='FIRM X'"), {}},
        {"company address", true,
         [](TestContext& s, const QString& t) {
             saveCompany(s.db.store(), {QStringLiteral("X1"), QStringLiteral("FIRM X"), {}, t, {}});
         },
         QStringLiteral("select address from companymaster where cmpid='X1'"), {}},
        {"product name", true,
         [](TestContext& s, const QString& t) { saveProduct(s.db.store(), productNamed(t, QStringLiteral("X100"))); },
         QStringLiteral("select prodname from productmaster where psrno=100"), {}},
        {"item code", true,
         [](TestContext& s, const QString& t) { saveProduct(s.db.store(), productNamed(QStringLiteral("WIDGET"), t)); },
         QStringLiteral("select model from productmaster where psrno=100"), {}},
        {"product bought and sold", true,
         [](TestContext& s, const QString& t) {
             // The product is saved first because saleOf looks it up by name, and bought before it
             // is sold so that the 3 pieces sold have come in.
             saveProduct(s.db.store(), productNamed(t, QStringLiteral("X100")));
             postLine(s.db.store(), purchaseBook(), saleOf(s.db.store(), QStringLiteral("RAM & SONS"), t, s.dates, purchaseBook()));
             postLine(s.db.store(), salesBook(), saleOf(s.db.store(), QStringLiteral("RAM & SONS"), t, s.dates));
         },
         QStringLiteral("select prodname from stock where psrno=100"), {QStringLiteral("ledgertotals")}},
        {"party name", true, [](TestContext& s, const QString& t) { addParty(s.db.store(), partyNamed(t, {})); },
         QStringLiteral("select suppname from suppliermaster where ID=100"), {}},
        {"party city", true,
         [](TestContext& s, const QString& t) { addParty(s.db.store(), partyNamed(QStringLiteral("NEW PARTY"), t)); },
         QStringLiteral("select city from suppliermaster where ID=100"), {}},
        {"party of a sale", true,
         [](TestContext& s, const QString& t) {
             // The text goes in as the party without being saved as a master first. Stocking the
             // shop has already posted sales, so the query picks the newest payment row by rowid.
             postLine(s.db.store(), salesBook(), saleOf(s.db.store(), t, QStringLiteral("BOLT 10MM"), s.dates));
         },
         QStringLiteral("select ac from ledger where type='payment' order by rowid desc limit 1"),
         {QStringLiteral("stock"), QStringLiteral("ledgertotals")}},
        {"receipt account", false,
         [](TestContext& s, const QString& t) {
             // The same text fills two of the receipt's values, but the query reads back the
             // account name alone.
             addReceipt(s.db.store(), s.dates, {QStringLiteral("100"), t, QStringLiteral("12.5"), t});
         },
         QStringLiteral("select accnm from ledger where refno=100 and type='receipt'"), {QStringLiteral("ledgertotals")}},
    };
    return fields;
}

// Upper-casing can change the length: "straße" with 6 letters becomes "STRASSE" with 7. Expected
// texts must go through here instead of being compared letter by letter with the input.
QString typedOn(bool upperCases, const QString& text)
{
    return upperCases ? text.toUpper() : text;
}

// A search box and its list on one screen, and the field whose text the list finds.
struct Search {
    const char* name;
    const char* form;
    const char* box;
    const char* list;
    // Must equal the name of an entry in textFields(); a name not found there ends the whole test
    // program.
    const char* storedBy;
    // Describes the search box, which may differ from the field that stored the text: the receipt
    // account box keeps "café crème" while the party name is stored as "CAFÉ CRÈME".
    bool upperCases;
};

const Search kSearches[] = {
    {"sales party", kSalesForm, voucherctl::kParty, voucherctl::kPartyList, "party name", true},
    {"purchase product", kPurchaseForm, voucherctl::kProduct, voucherctl::kProductList, "product name", true},
    {"stock product", kStockForm, stockctl::kProduct, stockctl::kProductList, "product name", true},
    {"product master product", kProductMasterForm, productctl::kCompanyCode, productctl::kProductList, "product name",
     true},
    {"product master company", kProductMasterForm, productctl::kCompanySearch, productctl::kCompanyList, "company name",
     true},
    {"party master party", kPartyMasterForm, partyctl::kName, partyctl::kPartyList, "party name", true},
    {"receipt account", kReceiptForm, receiptctl::kAccount, receiptctl::kAccountList, "party name", false},
    {"ledger account", kLedgerForm, ledgerctl::kAccount, ledgerctl::kAccountList, "party name", false},
    {"party-wise sales register", kSalesPartywiseForm, registerctl::kParty, registerctl::kPartyList, "party name",
     false},
};

const TextField& fieldNamed(const QString& name)
{
    for (const TextField& field : textFields()) {
        if (name == QLatin1String(field.name))
            return field;
    }
    // Ends the program, so a misspelt name in kSearches cannot pass unnoticed and no value needs
    // returning here.
    qFatal("no field %s", qPrintable(name));
}

// Types each character as a key of its own, letters beyond ASCII included.
void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        // Qt's key codes for ASCII letters are those of the capitals, so 'a' (97) is sent as 65,
        // Key_A. Other letters have no code to derive this way and travel in the event's text
        // alone.
        const auto key = c.unicode() < 128 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        // The text sent along carries the character as typed; the key code by itself would lose
        // its case.
        QTest::sendKeyEvent(QTest::Press, box, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, QString(c), Qt::NoModifier);
    }
}

// Data rows count from 1 up to and including dataRows(). A cell must equal the whole text, so one
// that is shortened or in another case does not count as found.
bool listHolds(const Grid* list, const QString& text)
{
    for (int row = 1; row <= list->dataRows(); ++row) {
        for (int column = 0; column < list->columns(); ++column) {
            if (list->text(row, column) == text)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs a test slot once for each row added by the slot of the same name ending in _data,
// and the row's columns are fetched by name.
class BadInputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedAsTypedAndNothingElse_data();
    void storedAsTypedAndNothingElse();
    void searchesFindIt_data();
    void searchesFindIt();
    void likeIgnoresTheCaseOfEveryLetter_data();
    void likeIgnoresTheCaseOfEveryLetter();
    void numberThatIsNoWholeNumberTouchesNoVoucher_data();
    void numberThatIsNoWholeNumberTouchesNoVoucher();
};

void BadInputTest::numberThatIsNoWholeNumberTouchesNoVoucher_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("cancel");
    // These texts contain the digit 1, and the shop is stocked with sales invoice C 1. A lenient
    // reading that stops at the first odd character would take "1x" for 1 and change a real
    // voucher.
    for (const char* number : {"1x", "1.5", "1,0", "1 x", "-1x"}) {
        QTest::addRow("cancel %s", number) << number << true;
        QTest::addRow("discount %s", number) << number << false;
    }
}

void BadInputTest::numberThatIsNoWholeNumberTouchesNoVoucher()
{
    QFETCH(QString, number);
    QFETCH(bool, cancel);
    TestContext shop;
    stockShop(shop.db.store(), shop.dates);
    const QStringList before = everyRow(shop.db.store());
    if (cancel) {
        // Cancelling refuses such a number by throwing, whereas the discount below returns
        // normally with no texts in its outcome. Both must leave the database as it was.
        QVERIFY_THROWS_EXCEPTION(UserError,
                                 cancelVoucher(shop.db.store(), {salesBook(), number, QStringLiteral("C")}, shop.dates));
    } else {
        QCOMPARE(applyDiscount(shop.db.store(), {salesBook(), number, QStringLiteral("C")}, QStringLiteral("10"), QStringLiteral("5"))
                     .outcome.texts(),
                 QStringList());
    }
    // Compares the whole database, so a change in the ledger or stock would show as well as one in
    // the voucher itself.
    QCOMPARE(everyRow(shop.db.store()), before);
}

void BadInputTest::likeIgnoresTheCaseOfEveryLetter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("ascii") << "Ram & Sons" << "ram%" << true;
    QTest::newRow("accents") << "CAFÉ CRÈME" << "café c%" << true;
    // One letter stands against two here: "straße" has 6 characters and "STRASSE" 7, so matching
    // them takes more than comparing letter by letter.
    QTest::newRow("sharp s") << "STRASSE" << "straße%" << true;
    // Matches without ignoring any case, which shows that it is the case of the accented letters,
    // not the letters themselves, that makes the difference.
    QTest::newRow("accents, same case") << "CAFÉ CRÈME" << "CAFÉ C%" << true;
    QTest::newRow("devanagari") << "देवनागरी तेल" << "देव%" << true;
    // Ignoring case must not drop accents: E and é are different letters.
    QTest::newRow("other letter") << "CAFE" << "café%" << false;
    QTest::newRow("underscore is any one character") << "AXB" << "a_b" << true;
    // The percent sign takes up " PERCENT " between "50" and "OFF".
    QTest::newRow("percent is any run") << "50 PERCENT OFF" << "50%off" << true;
    // A pattern must match from the first character on; without a leading percent sign, "OLD RAM"
    // is not found by "ram%".
    QTest::newRow("prefix only") << "OLD RAM" << "ram%" << false;
    QTest::newRow("whole text") << "RAM" << "ram" << true;
    QTest::newRow("longer pattern") << "RAM" << "rama%" << false;
}

void BadInputTest::likeIgnoresTheCaseOfEveryLetter()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    TestDb db;
    // The expected failure covers just the next check, and Continue lets the null check still run.
    // Should the engine start to match these two rows, Qt Test reports an unexpected pass and this
    // condition has to go. Wrapping the tag in a QByteArray compares its text, not its address.
    if (QByteArray(QTest::currentDataTag()) == "accents" || QByteArray(QTest::currentDataTag()) == "sharp s")
        QEXPECT_FAIL("", "open: the engine's LIKE ignores the case of ASCII letters only", Continue);
    QCOMPARE(db.store().scalar(QStringLiteral("select ? like ?"), {text, pattern}).toBool(), matches);
    // LIKE on null gives null, not false, so a condition built on it neither holds nor can be
    // turned round with NOT.
    QVERIFY(db.store().scalar(QStringLiteral("select null like 'a%'")).isNull());
}

// Crosses 10 fields with 10 texts into 100 rows. A row carries the field's index, since the field
// itself holds a function and is no plain test value.
void BadInputTest::storedAsTypedAndNothingElse_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    for (int f = 0; f < int(textFields().size()); ++f) {
        for (const BadText& bad : badTexts())
            QTest::addRow("%s, %s", textFields().at(std::size_t(f)).name, bad.name) << f << bad.text;
    }
}

void BadInputTest::storedAsTypedAndNothingElse()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    const TextField& f = textFields().at(std::size_t(field));
    TestContext shop;
    stockShop(shop.db.store(), shop.dates);
    const QStringList before = everyRow(shop.db.store());
    // The action writes to the store without a screen, so the capitals a screen would make are
    // made here.
    const QString typed = typedOn(f.upperCases, text);

    f.save(shop, typed);
    // Comparing with a list of one also fails when the text was stored twice or not at all.
    QCOMPARE(shop.db.rows(f.readBack), QStringList{typed});
    const QStringList after = everyRow(shop.db.store());
    // Rows that existed before must still be there unless their table is listed in the field's
    // changes. The table's name is the part before the first '|', so "ledgertotals|..." is excused
    // for a receipt but not for a company name.
    for (const QString& row : before) {
        if (!after.contains(row) && !f.changes.contains(row.section(QLatin1Char('|'), 0, 0)))
            QFAIL(qPrintable(QStringLiteral("a stored row changed: ") + row.left(200)));
    }
    // Guards against an action that quietly stores nothing: it has to add at least one row.
    QVERIFY(after.size() > before.size());
    QCOMPARE(storedProblems(shop.db.store(), StockRule::MatchesLines), QStringList());
}

// Crosses 9 searches with 10 texts into 90 rows.
void BadInputTest::searchesFindIt_data()
{
    QTest::addColumn<int>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typeable");
    for (int s = 0; s < int(std::size(kSearches)); ++s) {
        for (const BadText& bad : badTexts())
            QTest::addRow("%s, %s", kSearches[s].name, bad.name) << s << bad.text << bad.typeable;
    }
}

void BadInputTest::searchesFindIt()
{
    QFETCH(int, search);
    QFETCH(QString, text);
    QFETCH(bool, typeable);
    const Search& s = kSearches[search];
    const TextField& field = fieldNamed(QLatin1String(s.storedBy));
    TestContext shop;
    stockShop(shop.db.store(), shop.dates);
    const QString stored = typedOn(field.upperCases, text);
    // Stored before the window is built, so the screens find the text in the database however
    // early they fill their lists.
    field.save(shop, stored);

    // Declared after the shop, so it is destroyed first, while the context it was given still
    // exists.
    MainWindow window(shop.context, allScreens());
    shop.context.host = &window;
    showActive(&window);
    Screen* screen = window.showScreen(QLatin1String(s.form));
    QVERIFY(screen);
    auto* box = control<TextBox>(screen, QLatin1String(s.box));
    box->setFocus();
    if (typeable) {
        typeText(box, text);
        // Checked before the list, so that a key lost in typing is not mistaken for a search that
        // finds nothing.
        QCOMPARE(box->text(), typedOn(s.upperCases, text));
    } else {
        // Pasted, then a key released.
        box->setText(stored);
        // End moves the cursor and leaves the pasted text as it is.
        QTest::keyClick(box, Qt::Key_End);
    }
    const Grid* list = control<Grid>(screen, QLatin1String(s.list));
    // Looks for the text as stored, not as typed: "o'brien's" in the ledger account box has to
    // list "O'BRIEN'S".
    QVERIFY2(listHolds(list, stored), qPrintable(QStringLiteral("searching %1 did not find %2 (%3 rows)")
                                                     .arg(box->text().left(60), stored.left(60))
                                                     .arg(list->dataRows())));
}

// The screens are widgets and need the full application object this macro creates. The moc file is
// included below because the test class is defined in this source file.
QTEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
