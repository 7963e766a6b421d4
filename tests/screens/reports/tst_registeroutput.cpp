/*
 * Checks what leaves a register screen: its printout, as plain text or as PDF pages, and the
 * voucher handed to another screen when a grid row is clicked. The printing tests fill the
 * database, set a period, press Ok to list and total the vouchers, then press Print and compare
 * the output with expected bytes or with the grid. The hand-over test gives the register a
 * VoucherScreenHost, which records the screens asked for and the field changes that follow. Ok
 * reads one page of the grid while the total covers the whole period, so several tests check that
 * printing fetches the rest.
 */
#include "reportsfixture.h"
#include "screens/common/forms.h"
#include "screens/reports/registercontrols.h"
#include "screens/vouchers/vouchercontrols.h"

#include "screens/common/datepicker.h"
#include "store/datekeys.h"
#include "support/pdftext.h"

#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// The text printout is 46 characters wide. Both rules are defined before kTop, which is built from
// one of them at start-up; constants in one source file are initialised in the order they are
// written.
const QByteArray kDoubleRule = QByteArray(46, '=') + "\r\n";
const QByteArray kSingleRule = QByteArray(46, '-') + "\r\n";
const QByteArray kTop = "               COMPANY NAME\r\n\r\n"
                        "               ADDRESS\r\n\r\n" +
                        kDoubleRule + "\r\n";

// A screen that takes a voucher into its number and "C/D" fields, as the voucher screens do.
class StandInVoucherScreen : public Screen, public VoucherTaker {
public:
    using Screen::Screen;
    // The number is set before the type, and each change is recorded by the host, so this order is
    // the one the expected changes follow.
    void takeVoucher(const QString& number, const QString& type) override
    {
        numberBox->setText(number);
        typeBox->setText(type);
    }

    // Filled in by VoucherScreenHost::showScreen. The boxes are children of the screen, which
    // deletes them.
    TextBox* numberBox = nullptr;
    TextBox* typeBox = nullptr;
};

// Stands in for the Sales and Purchase screens: their number and "C/D" fields, and the check
// those screens run on every change of "C/D".
class VoucherScreenHost : public ScreenHost {
public:
    explicit VoucherScreenHost(Messages& messages) : m_messages(messages) {}

    Screen* showScreen(const QString& formName) override
    {
        shown << formName;
        // Made at the first request and kept, so a later request returns the same screen and the
        // recorders are not connected twice.
        if (!screen) {
            screen = std::make_unique<StandInVoucherScreen>(formName, formName);
            number = screen->numberBox = field(voucherctl::kNumber);
            type = screen->typeBox = field(voucherctl::kType);
            // Connected after the recorder in field(), and Qt runs slots in the order of
            // connection, so a change is recorded before it is judged.
            QObject::connect(type, &TextBox::changed, [this] {
                // The empty text is accepted, as are small letters. A hand-over that put any other
                // cell's text here, such as an amount, would show a message and fail
                // gridClickHandsOver.
                static const QStringList accepted{"", "C", "D", "c", "d"};
                if (!accepted.contains(type->text()))
                    m_messages.show(QStringLiteral("Enter C/D only"));
            });
        }
        return screen.get();
    }

    QStringList shown;
    QStringList changes; // "field=text", in the order the fields changed
    // Declared after the lists, so it is destroyed first and its boxes can never report into a
    // list that is gone.
    std::unique_ptr<StandInVoucherScreen> screen;
    TextBox* number = nullptr;
    TextBox* type = nullptr;

private:
    // The screen must exist already, because it becomes the parent of the box.
    TextBox* field(const QString& name)
    {
        auto* box = new TextBox(screen.get());
        box->setObjectName(name);
        QObject::connect(box, &TextBox::changed, [this, box] { changes << box->objectName() + '=' + box->text(); });
        return box;
    }

    // Held by reference, so the recorder must outlive the host.
    Messages& m_messages;
};

} // namespace

class RegisterOutputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printouts_data();
    void printouts();
    void printerFailureIsShown();
    void longRegisterPrintsAsPagesWithRepeatedHeadings();
    void longRegisterListsInDateOrderAndPrintsEveryVoucher();
    void registerThatCannotBeReadThroughIsNotPrinted();
    void gridClickHandsOver_data();
    void gridClickHandsOver();
};

// The ok column says whether Ok is pressed before Print, and a non-empty editedTotal replaces the
// text of the total box in between.
void RegisterOutputTest::printouts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("party");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("editedTotal");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray salesHeading = "invoice   Date     party       trans  netamt\r\n";
    // Two of the four stocked sales fall in January 2014: 1250 + 123456789 = 123458039. The party
    // is cut to 15 characters, so the alphabet name ends at O. The amount is right-aligned in
    // seven places but never cut: 1250 gets three extra spaces, while the nine digits of the other
    // run over.
    QTest::newRow("date-wise sales") << kSalesDatewiseForm << "" << true << ""
                                     << kTop + "Datewise Sales Register\r\n\r\n"
                                               "From 01/01/2014   To 01/31/2014\r\n\r\n" +
                                            kDoubleRule + "\r\n" + salesHeading + kSingleRule +
                                            "  1     01/05/2014 RAMESH TRADERS  C    1250\r\n"
                                            "  3     01/31/2014 ABCDEFGHIJKLMNO D 123456789\r\n" +
                                            kSingleRule + "Total (Rs.)                            123458039\r\n" +
                                            kDoubleRule;
    // The total is printed from the box as it stands, not added up again, so even text that is no
    // number comes out as typed.
    QTest::newRow("edited total box") << kSalesDatewiseForm << "" << true << "1,23,458 only"
                                      << kTop + "Datewise Sales Register\r\n\r\n"
                                                "From 01/01/2014   To 01/31/2014\r\n\r\n" +
                                             kDoubleRule + "\r\n" + salesHeading + kSingleRule +
                                             "  1     01/05/2014 RAMESH TRADERS  C    1250\r\n"
                                             "  3     01/31/2014 ABCDEFGHIJKLMNO D 123456789\r\n" +
                                             kSingleRule + "Total (Rs.)                            1,23,458 only\r\n" +
                                             kDoubleRule;
    // Invoice 2 has the same party but a date in 2013, so one row remains. The party-wise form
    // names the party in the heading and labels its total line with "Party:".
    QTest::newRow("party-wise sales") << kSalesPartywiseForm << "RAMESH TRADERS" << true << ""
                                      << kTop + "Partywise Sales Register\r\n\r\n"
                                                "Party: RAMESH TRADERS\r\n"
                                                "From Date  01/01/2014   To Date 01/31/2014\r\n\r\n" +
                                             kDoubleRule + "\r\n" + salesHeading + kSingleRule +
                                             "  1     01/05/2014 RAMESH TRADERS  C    1250\r\n" + kSingleRule +
                                             "Party:                                 1250\r\n" + kDoubleRule;
    // Without Ok there are no rows and no total: the two single rules meet and the last label has
    // nothing after it. The heading still carries the party and the period, which come from the
    // controls.
    QTest::newRow("party-wise purchase before Ok") << kPurchasePartywiseForm << "SUPPLIER ONE" << false << ""
                                                   << kTop + "Partywise Purchase Register\r\n\r\n"
                                                             "Party: SUPPLIER ONE\r\n"
                                                             "From Date  01/01/2014   To Date 01/31/2014\r\n\r\n" +
                                                          kDoubleRule + "\r\n" +
                                                          "pono   Date        party       trans  netamt\r\n" +
                                                          kSingleRule + kSingleRule +
                                                          "Party:                                 \r\n" + kDoubleRule;
    // Shows that paise are kept: 300.75 is printed unrounded in the row and in the total.
    QTest::newRow("date-wise purchase") << kPurchaseDatewiseForm << "" << true << ""
                                        << kTop + "Datewise Purchase Register\r\n\r\n"
                                                  "From 01/01/2014   To 01/31/2014\r\n\r\n" +
                                               kDoubleRule + "\r\n" +
                                               "pono   Date        party       trans  netamt\r\n" + kSingleRule +
                                               "  7     01/10/2014 SUPPLIER ONE    D  300.75\r\n" + kSingleRule +
                                               "Total (Rs.)                            300.75\r\n" + kDoubleRule;
}

void RegisterOutputTest::printouts()
{
    QFETCH(QString, form);
    QFETCH(QString, party);
    QFETCH(bool, ok);
    QFETCH(QString, editedTotal);
    QFETCH(QByteArray, expected);
    Reports r(form);
    r.january2014();
    if (!party.isEmpty())
        r.party()->setText(party);
    if (ok)
        r.ok();
    // Has to follow Ok, which writes its own total into the box.
    if (!editedTotal.isEmpty())
        r.get<TextBox>(registerctl::kTotal)->setText(editedTotal);
    // Drops what Ok had to say, such as the note about a voucher with an unreadable date, so the
    // check at the end covers Print alone.
    r.fixture.messages.take();
    r.print();
    QCOMPARE(r.fixture.printed(), expected);
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

// More vouchers than one page of the grid, stored out of date order, with keys and without.
void RegisterOutputTest::longRegisterListsInDateOrderAndPrintsEveryVoucher()
{
    Reports r(kSalesDatewiseForm);
    TestDb& db = r.fixture.db;
    // The stocked sales would upset the counts and the total below.
    db.exec(QStringLiteral("DELETE FROM salesmain"));
    // Twelve pages, so that both the grid and the printout must fetch far beyond the first.
    const int keyed = 12 * kFirstPageRows;
    for (int n = 1; n <= keyed; ++n) {
        // Counts back from the end of the month: n = 1 gives March 30, n = 27 gives March 4, and n
        // = 28 is March 31 again. No date leaves the period.
        const QDate day = QDate(2014, 3, 31).addDays(-(n % 28)); // later vouchers stored first
        db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt) "
                               "VALUES (%1, '%2', %3, 'RAMESH', 'C', 0.5)")
                    .arg(n)
                    .arg(day.toString(QStringLiteral("MM/dd/yyyy")))
                    .arg(dateKey(day)));
    }
    // These four have no datkey. 9001 and 9004 lie in the period and must be listed, 9002 is one
    // day past its end, and 9003 has no readable date.
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt) VALUES "
                           "(9001, '03/20/2014', 'OLD', 'D', 7), (9002, '04/01/2014', 'OLD', 'D', 100),"
                           "(9003, 'soon', 'OLD', 'D', 1000), (9004, '03/05/2014', 'OLD', 'D', 11)"));
    r.setPeriod(QDate(2014, 3, 1), QDate(2014, 3, 31));
    r.ok();

    // The half amounts add up exactly in binary. The 7 and 11 of the vouchers without a key are in
    // the total; the 100 and 1000 of the other two are not.
    QCOMPARE(r.total(), QString::number(keyed * 0.5 + 7 + 11));
    // One voucher, not two: 9002 is left out silently because it is merely outside the period.
    QCOMPARE(r.fixture.messages.take(),
             QStringList{QStringLiteral("1 voucher is not listed: its date cannot be read as a date of the form MM/dd/yyyy.")});
    // Print before the grid was scrolled: the printout still has every voucher, each once.
    r.print();
    const QList<QByteArray> lines = r.fixture.printed().split('\n');
    QStringList invoices;
    for (const QByteArray& line : lines) {
        // Picks the voucher rows out of the printout. They have five words, as both parties here
        // are single words, and a date second. The heading has five words but no slashes, and the
        // line with the period has four words.
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 5 && words.at(1).count('/') == 2)
            invoices << QString::fromLatin1(words.first());
    }
    QCOMPARE(invoices.size(), keyed + 2);
    QCOMPARE(invoices.mid(0, 2), (QStringList{"9001", "9004"}));
    // A set drops repeats, so an equal size means that no voucher was printed twice.
    QCOMPARE(QSet<QString>(invoices.begin(), invoices.end()).size(), keyed + 2);

    // The vouchers without a key, as stored, then the others by date.
    QCOMPARE(r.grid()->text(1, 1), QStringLiteral("9001"));
    QCOMPARE(r.grid()->text(2, 1), QStringLiteral("9004"));
    QStringList dates;
    // Rows 1 and 2 are the vouchers without a key, so the dated ones start at 3. In ISO form, year
    // first, the order of the texts is the order of the dates, and a plain sort can check it.
    for (int row = 3; row <= keyed + 2; ++row)
        dates << QDate::fromString(r.grid()->text(row, 2), QStringLiteral("MM/dd/yyyy")).toString(Qt::ISODate);
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(dates, sorted);
    // One row past the last voucher is empty, so nothing was listed beyond the expected count.
    QCOMPARE(r.grid()->text(keyed + 3, 1), QString());

}

// The database goes away after the first page: the printout would come out short beside the full
// total, so the failure is shown and nothing is printed.
void RegisterOutputTest::registerThatCannotBeReadThroughIsNotPrinted()
{
    Reports r(kSalesDatewiseForm);
    TestDb& db = r.fixture.db;
    db.exec(QStringLiteral("DELETE FROM salesmain"));
    // Three pages, each voucher with amount 1, so the total equals the number of vouchers.
    for (int n = 1; n <= 3 * kFirstPageRows; ++n)
        db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt) "
                               "VALUES (?, '03/10/2014', 20140310, 'RAMESH', 'C', 1)"),
                {n});
    r.setPeriod(QDate(2014, 3, 1), QDate(2014, 3, 31));
    r.ok();
    // The total already covers three pages while the grid holds one. Print therefore has to read
    // two more, and that is the read made to fail.
    QCOMPARE(r.total(), QString::number(3 * kFirstPageRows));
    QCOMPARE(r.grid()->dataRows(), kFirstPageRows);
    // Renaming the table makes the next read fail with an error that names it, which the message
    // check looks for.
    db.exec(QStringLiteral("ALTER TABLE salesmain RENAME TO salesmain_gone"));

    r.print();
    const QStringList shown = r.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("salesmain")), qPrintable(shown.first()));
    QCOMPARE(r.fixture.printed(), QByteArray());
    // The rows read so far stay listed.
    QCOMPARE(r.grid()->dataRows(), kFirstPageRows);
}

void RegisterOutputTest::printerFailureIsShown()
{
    // The context is put together by hand here, because the printer needs a device of the test's
    // choosing. The screen is declared last and so is destroyed before the things it refers to.
    TestDb db;
    RecordingMessages messages;
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    // The folder does not exist, so the device cannot be opened.
    const QString device = db.folder() + QStringLiteral("/no such folder/lpt1");
    PrintDesk printer(PrintSetup(device), messages);
    AppContext context{db.store(), messages, dates, printer, nullptr};
    std::unique_ptr<Screen> screen = makeReportScreen(context, kSalesDatewiseForm);
    control<QPushButton>(screen.get(), registerctl::kPrint)->click();
    // The printout may still be under way when click() returns, so the test waits before it looks
    // for the message.
    printer.waitForPrintouts();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().startsWith(QStringLiteral("The printer \"%1\"").arg(device)),
             qPrintable(messages.shown.first()));
}

void RegisterOutputTest::longRegisterPrintsAsPagesWithRepeatedHeadings()
{
    TestDb db;
    RecordingMessages messages;
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    const QString pdf = db.folder() + QStringLiteral("/register.pdf");
    PrintSetup setup(pdf);
    // In this mode the output is a PDF with the shop's name and address on top, not the plain text
    // of the other tests.
    setup.mode = QStringLiteral("pages");
    setup.shop = {.name = QStringLiteral("SHARMA ELECTRICALS"), .address = QStringLiteral("PUNE")};
    PrintDesk printer(setup, messages);
    AppContext context{db.store(), messages, dates, printer, nullptr};
    // Enough rows to spill over at least two page breaks, which the page count below confirms.
    const int vouchers = 150;
    for (int n = 1; n <= vouchers; ++n) {
        const QDate day = QDate(2014, 3, 1).addDays(n % 28);
        db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt) VALUES (?, ?, ?, ?, 'C', ?)"),
                {n, dates.text(day), dateKey(day), QStringLiteral("PARTY %1").arg(n), n * 10});
    }
    std::unique_ptr<Screen> screen = makeReportScreen(context, kSalesDatewiseForm);
    control<DatePicker>(screen.get(), registerctl::kFrom)->setDate(QDate(2014, 3, 1));
    control<DatePicker>(screen.get(), registerctl::kTo)->setDate(QDate(2014, 3, 31));
    control<QPushButton>(screen.get(), registerctl::kOk)->click();
    control<QPushButton>(screen.get(), registerctl::kPrint)->click();
    printer.waitForPrintouts();
    QCOMPARE(messages.shown, QStringList());

    // The extracted lines have single spaces between words, unlike the padded text printout, so
    // headings and rows are written that way here.
    const QStringList heading{"SHARMA ELECTRICALS", "PUNE", QString(46, '='), "Datewise Sales Register",
                              "From 03/01/2014 To 03/31/2014", QString(46, '='), "invoice Date party trans netamt",
                              QString(46, '-')};
    const QVector<QStringList> pages = pdfFileText(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QStringList rows;
    for (const QStringList& page : pages) {
        // The whole heading must open each page. It is then cut off and the remaining lines are
        // joined, so that rows lost or repeated at a page break show up in the comparison with the
        // grid.
        QCOMPARE(page.mid(0, heading.size()), heading);
        rows << page.mid(heading.size());
    }
    const Grid* grid = control<Grid>(screen.get(), registerctl::kVouchers);
    QCOMPARE(grid->dataRows(), vouchers);
    QStringList shown;
    for (int r = 1; r <= vouchers; ++r)
        shown << QStringList{grid->text(r, 1), grid->text(r, 2), grid->text(r, 3), grid->text(r, 4), grid->text(r, 5)}.join(' ');
    // The amounts are 10, 20 and so on up to 1500, so the total is 10 * 150 * 151 / 2 = 113250.
    // The closing lines must appear once, after the last voucher.
    shown << QString(46, '-') << QStringLiteral("Total (Rs.) %1").arg(vouchers * (vouchers + 1) * 5) << QString(46, '=');
    QCOMPARE(rows, shown);
}

// The messages column is empty in each row, since a type of C or D passes the voucher screen's
// check.
void RegisterOutputTest::gridClickHandsOver_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("messages");

    // Wherever the row is clicked, its voucher is handed over: number and type, never the clicked text.
    const QStringList sales{kSalesForm};
    const QStringList purchase{kPurchaseForm};
    // Same form and order as VoucherScreenHost::changes: the number first, then the type.
    auto handedOver = [](const QString& number, const QString& type) {
        return QStringList{QString(voucherctl::kNumber) + '=' + number, QString(voucherctl::kType) + '=' + type};
    };
    // The first grid row for January 2014 is sales invoice 1, type C, or purchase order 7, type D.
    const QStringList invoice1 = handedOver(QStringLiteral("1"), QStringLiteral("C"));
    const QStringList order7 = handedOver(QStringLiteral("7"), QStringLiteral("D"));
    QTest::newRow("number cell") << kSalesDatewiseForm << 1 << sales << invoice1 << QStringList{};
    QTest::newRow("date cell") << kSalesDatewiseForm << 2 << sales << invoice1 << QStringList{};
    QTest::newRow("party cell") << kSalesDatewiseForm << 3 << sales << invoice1 << QStringList{};
    QTest::newRow("type cell") << kSalesDatewiseForm << 4 << sales << invoice1 << QStringList{};
    QTest::newRow("amount cell") << kSalesPartywiseForm << 5 << sales << invoice1 << QStringList{};
    // The exception: a click on the fixed column asks for no screen and changes no field.
    QTest::newRow("fixed column") << kSalesDatewiseForm << 0 << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("purchase amount") << kPurchaseDatewiseForm << 5 << purchase << order7 << QStringList{};
    QTest::newRow("purchase party-wise type") << kPurchasePartywiseForm << 4 << purchase << order7 << QStringList{};
}

void RegisterOutputTest::gridClickHandsOver()
{
    QFETCH(QString, form);
    QFETCH(int, column);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, messages);

    // Kept apart from the register's own messages, so that a complaint from the voucher screen can
    // be told from one by the register. The recorder and the host are declared before the
    // register, which uses them, and so outlive it.
    RecordingMessages voucherMessages;
    VoucherScreenHost host(voucherMessages);
    Reports r(form, &host);
    showActive(r.screen.get());
    r.january2014();
    // A party-wise register needs its party before Ok, or there would be no row to click.
    if (form == kSalesPartywiseForm)
        r.party()->setText(QStringLiteral("RAMESH TRADERS"));
    if (form == kPurchasePartywiseForm)
        r.party()->setText(QStringLiteral("SUPPLIER ONE"));
    r.ok();
    // Cleared so that the last check sees messages from the click and not from Ok.
    r.fixture.messages.take();

    clickCell(r.grid(), 1, column);
    QCOMPARE(host.shown, shown);
    // The two changes must come once each; a field set twice or in the other order would fail
    // here.
    QCOMPARE(host.changes, changes);
    QCOMPARE(voucherMessages.shown, messages);
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

QTEST_MAIN(RegisterOutputTest)
#include "tst_registeroutput.moc"
