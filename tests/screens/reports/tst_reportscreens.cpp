#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "screens/reports/entries.h"
#include "support/gui.h"
#include "support/testdb.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QByteArray kDoubleRule = QByteArray(46, '=') + "\r\n";
const QByteArray kSingleRule = QByteArray(46, '-') + "\r\n";
const QByteArray kTop = "               COMPANY NAME\r\n\r\n"
                        "               ADDRESS\r\n\r\n" +
                        kDoubleRule + "\r\n";

std::unique_ptr<Screen> makeScreen(AppContext& context, const QString& formName)
{
    for (const ScreenEntry& entry : reportScreens()) {
        if (entry.formName == formName)
            return std::unique_ptr<Screen>(entry.make(context));
    }
    return nullptr;
}

// Stands in for the Sales and Purchase screens: their number and "C/D" fields, and the check
// those screens run on every change of "C/D".
class VoucherScreenHost : public ScreenHost {
public:
    explicit VoucherScreenHost(Messages& messages) : m_messages(messages) {}

    Screen* showScreen(const QString& formName) override
    {
        shown << formName;
        if (!screen) {
            screen = std::make_unique<Screen>(formName, formName);
            number = field(QStringLiteral("txtpono"));
            type = field(QStringLiteral("Text23"));
            QObject::connect(type, &TextBox::changed, [this] {
                static const QStringList accepted{"", "C", "D", "c", "d"};
                if (!accepted.contains(type->text()))
                    m_messages.show(QStringLiteral("Enter C/D only"));
            });
        }
        return screen.get();
    }

    QStringList shown;
    QStringList changes; // "field=text", in the order the fields changed
    std::unique_ptr<Screen> screen;
    TextBox* number = nullptr;
    TextBox* type = nullptr;

private:
    TextBox* field(const QString& name)
    {
        auto* box = new TextBox(screen.get());
        box->setObjectName(name);
        QObject::connect(box, &TextBox::changed, [this, box] { changes << box->objectName() + '=' + box->text(); });
        return box;
    }

    Messages& m_messages;
};

// A database with a few headers around January 2014 and the screen under test.
struct Reports {
    explicit Reports(const QString& formName, ScreenHost* host = nullptr)
    {
        fixture.context.host = host;
        fixture.db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt) VALUES "
                                       "(1, '01/05/2014', 'RAMESH TRADERS', 'C', 1250),"
                                       "(2, '01/15/2013', 'RAMESH TRADERS', 'D', 99),"
                                       "(3, '01/31/2014', 'ABCDEFGHIJKLMNOPQRST', 'D', 123456789),"
                                       "(4, 'someday', 'RAMESH TRADERS', 'C', 5)"));
        fixture.db.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, party, trans, netamt) VALUES "
                                       "(7, '01/10/2014', 'SUPPLIER ONE', 'D', 300.75)"));
        fixture.db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES "
                                       "(1, 'RAMESH TRADERS'), (2, 'Ramu'), (3, 'GANESH')"));
        screen = makeScreen(fixture.context, formName);
        screen->resize(screen->sizeHint());
    }

    template <class T>
    T* get(const char* name) const
    {
        return control<T>(screen.get(), QString::fromLatin1(name));
    }
    Grid* grid() const { return get<Grid>("MSHFlexGrid1"); }
    Grid* partyList() const { return get<Grid>("MSHFlexGrid2"); }
    TextBox* party() const { return get<TextBox>("Text1"); }
    QString total() const { return get<TextBox>("Text3")->text(); }

    void setPeriod(QDate from, QDate to) const
    {
        get<DatePicker>("DTPicker1")->setDate(from);
        get<DatePicker>("DTPicker2")->setDate(to);
    }
    void january2014() const { setPeriod(QDate(2014, 1, 1), QDate(2014, 1, 31)); }
    void ok() const { get<QPushButton>("Command1")->click(); }
    void print() const { get<QPushButton>("Command3")->click(); }

    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 1; r <= grid()->dataRows(); ++r)
            cells << grid()->text(r, c);
        return cells;
    }

    TestContext fixture;
    std::unique_ptr<Screen> screen;
};

} // namespace

class ReportScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyScreenClosesByItsButton_data();
    void everyScreenClosesByItsButton();
    void dayBookRereadsOnEveryActivation();
    void okListsThePeriodAndSaysWhatItLeftOut();
    void failingQueryIsShown();
    void datewiseKeepsItsDatesOnActivation();
    void partywiseResetsItsDatesOnActivation();
    void partyTypeAheadKeepsTheCase();
    void escapeInPartyField_data();
    void escapeInPartyField();
    void pickingAPartyDoesNotRelist();
    void printouts_data();
    void printouts();
    void printerFailureIsShown();
    void gridClickHandsOver_data();
    void gridClickHandsOver();
};

void ReportScreensTest::everyScreenClosesByItsButton_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("closeButton");
    QTest::addColumn<QString>("closeCaption");
    QTest::newRow("Form2") << "Form2" << "Sales-Day Book" << "Command1" << "&Close ";
    QTest::newRow("Form4") << "Form4" << "Purchase Day Book" << "Command1" << "&Close";
    QTest::newRow("Form5") << "Form5" << "Sales Datewise Report" << "Command2" << "Close";
    QTest::newRow("Form6") << "Form6" << "Purchase Datewise Report" << "Command2" << "Close";
    QTest::newRow("Form7") << "Form7" << "Partywise Sales Report" << "Command2" << "Close";
    QTest::newRow("Form8") << "Form8" << "Partywise Purchase Report" << "Command2" << "Close";
}

void ReportScreensTest::everyScreenClosesByItsButton()
{
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, closeButton);
    QFETCH(QString, closeCaption);
    Reports r(form);
    QCOMPARE(r.screen->objectName(), form);
    QCOMPARE(r.screen->windowTitle(), caption);
    showActive(r.screen.get());
    r.screen->activate();
    auto* close = control<QPushButton>(r.screen.get(), closeButton);
    QCOMPARE(close->text(), closeCaption);
    close->click();
    QVERIFY(r.screen->isClosing());
}

void ReportScreensTest::dayBookRereadsOnEveryActivation()
{
    Reports r(QStringLiteral("Form2"));
    r.screen->activate();
    QCOMPARE(r.grid()->dataRows(), 0);
    QCOMPARE(r.total(), QStringLiteral("0"));
    QCOMPARE(r.grid()->columnWidthTwips(3), 3000);

    const QString today = r.fixture.dates.today();
    r.fixture.db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt, dis, disamt, gd) "
                                     "VALUES (9, ?, 'RAMESH TRADERS', 'D', 500, '10', 50, 450)"),
                      {today});
    QCOMPARE(r.grid()->dataRows(), 0); // nothing changes until the screen is active again
    r.screen->activate();
    QCOMPARE(r.grid()->text(0, 1), QStringLiteral("invoice"));
    QCOMPARE(r.grid()->text(0, 2), QStringLiteral("Date"));
    QCOMPARE(r.column(3), QStringList{QStringLiteral("RAMESH TRADERS")});
    QCOMPARE(r.total(), QStringLiteral("500"));
}

void ReportScreensTest::okListsThePeriodAndSaysWhatItLeftOut()
{
    Reports r(QStringLiteral("Form5"));
    r.january2014();
    r.ok();
    QCOMPARE(r.grid()->text(0, 0), QString());
    QCOMPARE(r.column(1), (QStringList{"1", "3"}));
    QCOMPARE(r.total(), QStringLiteral("123458039"));
    QCOMPARE(r.fixture.messages.take(),
             QStringList{QStringLiteral("1 voucher is not listed: its date cannot be read as a date of the form MM/dd/yyyy.")});

    r.setPeriod(QDate(2014, 1, 31), QDate(2014, 1, 1));
    r.ok();
    QCOMPARE(r.grid()->dataRows(), 0);
    QCOMPARE(r.grid()->text(0, 1), QStringLiteral("invoice"));
    QCOMPARE(r.total(), QStringLiteral("0"));
}

void ReportScreensTest::failingQueryIsShown()
{
    Reports r(QStringLiteral("Form6"));
    r.january2014();
    r.ok();
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});
    r.fixture.db.exec(QStringLiteral("DROP TABLE purchasemain"));
    r.ok();
    const QStringList shown = r.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QLatin1String("Database error")), qPrintable(shown.first()));
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});
    QCOMPARE(r.total(), QStringLiteral("300.75"));
}

void ReportScreensTest::datewiseKeepsItsDatesOnActivation()
{
    Reports r(QStringLiteral("Form5"));
    QCOMPARE(r.get<DatePicker>("DTPicker1")->date(), QDate::currentDate());
    QCOMPARE(r.get<DatePicker>("DTPicker2")->date(), QDate::currentDate());
    r.january2014();
    r.screen->activate();
    QCOMPARE(r.get<DatePicker>("DTPicker1")->date(), QDate(2014, 1, 1));
    QCOMPARE(r.get<DatePicker>("DTPicker2")->date(), QDate(2014, 1, 31));
    QCOMPARE(r.grid()->columnWidthTwips(3), 3000);
}

void ReportScreensTest::partywiseResetsItsDatesOnActivation()
{
    Reports r(QStringLiteral("Form7"));
    r.screen->activate();
    QCOMPARE(r.partyList()->columnWidthTwips(1), 3000);
    r.january2014();
    r.party()->setText(QStringLiteral("ramesh traders"));
    r.ok();
    QCOMPARE(r.column(1), QStringList{QStringLiteral("1")});

    r.screen->activate();
    QCOMPARE(r.get<DatePicker>("DTPicker1")->date(), QDate::currentDate());
    QCOMPARE(r.get<DatePicker>("DTPicker2")->date(), QDate::currentDate());
    QCOMPARE(r.column(1), QStringList{QStringLiteral("1")});
    QCOMPARE(r.total(), QStringLiteral("1250"));
    QCOMPARE(r.party()->text(), QStringLiteral("ramesh traders"));
}

void ReportScreensTest::partyTypeAheadKeepsTheCase()
{
    Reports r(QStringLiteral("Form7"));
    showActive(r.screen.get());
    r.screen->activate();
    QTest::mouseClick(r.party(), Qt::LeftButton);
    QVERIFY(r.partyList()->isHidden());
    QTest::keyClicks(r.party(), QStringLiteral("ra"));
    QCOMPARE(r.party()->text(), QStringLiteral("ra"));
    QVERIFY(r.partyList()->isVisible());
    QCOMPARE(r.partyList()->text(0, 1), QStringLiteral("suppname"));
    QCOMPARE(r.partyList()->dataRows(), 2);
    QCOMPARE(r.partyList()->text(2, 1), QStringLiteral("Ramu"));

    QTest::keyClick(r.party(), Qt::Key_Escape);
    QVERIFY(r.partyList()->isHidden());
    // A click in the field does not bring the list back.
    QTest::mouseClick(r.party(), Qt::LeftButton);
    QVERIFY(r.partyList()->isHidden());
}

void ReportScreensTest::escapeInPartyField_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("hides");
    QTest::newRow("sales hides the list") << "Form7" << true;
    QTest::newRow("purchase keeps it") << "Form8" << false;
}

void ReportScreensTest::escapeInPartyField()
{
    QFETCH(QString, form);
    QFETCH(bool, hides);
    Reports r(form);
    showActive(r.screen.get());
    QTest::keyClicks(r.party(), QStringLiteral("G"));
    QVERIFY(r.partyList()->isVisible());
    QTest::keyClick(r.party(), Qt::Key_Escape);
    QCOMPARE(r.partyList()->isHidden(), hides);
    QCOMPARE(r.party()->text(), QStringLiteral("G"));
}

void ReportScreensTest::pickingAPartyDoesNotRelist()
{
    Reports r(QStringLiteral("Form8"));
    showActive(r.screen.get());
    r.january2014();
    r.party()->setText(QStringLiteral("SUPPLIER ONE"));
    r.ok();
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});

    r.party()->clear();
    QTest::keyClicks(r.party(), QStringLiteral("r"));
    clickCell(r.partyList(), 2, 1);
    QCOMPARE(r.party()->text(), QStringLiteral("Ramu"));
    QVERIFY(r.partyList()->isHidden());
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});
    QCOMPARE(r.total(), QStringLiteral("300.75"));

    r.party()->clear();
    QTest::keyClicks(r.party(), QStringLiteral("r"));
    r.partyList()->setFocus();
    r.partyList()->setCurrent(1, 1);
    QTest::keyClick(r.partyList(), Qt::Key_Return);
    QCOMPARE(r.party()->text(), QStringLiteral("RAMESH TRADERS"));
    QVERIFY(r.partyList()->isHidden());
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

void ReportScreensTest::printouts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("party");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("editedTotal");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray salesHeading = "invoice   Date     party       trans  netamt\r\n";
    QTest::newRow("date-wise sales") << "Form5" << "" << true << ""
                                     << kTop + "Datewise Sales Register\r\n\r\n"
                                               "From 01/01/2014   To 01/31/2014\r\n\r\n" +
                                            kDoubleRule + "\r\n" + salesHeading + kSingleRule +
                                            "  1     01/05/2014 RAMESH TRADERS  C    1250\r\n"
                                            "  3     01/31/2014 ABCDEFGHIJKLMNO D 1234567\r\n" +
                                            kSingleRule + "Total (Rs.)                            123458039\r\n" +
                                            kDoubleRule;
    QTest::newRow("edited total box") << "Form5" << "" << true << "1,23,458 only"
                                      << kTop + "Datewise Sales Register\r\n\r\n"
                                                "From 01/01/2014   To 01/31/2014\r\n\r\n" +
                                             kDoubleRule + "\r\n" + salesHeading + kSingleRule +
                                             "  1     01/05/2014 RAMESH TRADERS  C    1250\r\n"
                                             "  3     01/31/2014 ABCDEFGHIJKLMNO D 1234567\r\n" +
                                             kSingleRule + "Total (Rs.)                            1,23,458 only\r\n" +
                                             kDoubleRule;
    QTest::newRow("party-wise sales") << "Form7" << "RAMESH TRADERS" << true << ""
                                      << kTop + "Partywise Sales Register\r\n\r\n"
                                                "Party: RAMESH TRADERS\r\n"
                                                "From Date  01/01/2014   To Date 01/31/2014\r\n\r\n" +
                                             kDoubleRule + "\r\n" + salesHeading + kSingleRule +
                                             "  1     01/05/2014 RAMESH TRADERS  C    1250\r\n" + kSingleRule +
                                             "Party:                                 1250\r\n" + kDoubleRule;
    QTest::newRow("party-wise purchase before Ok") << "Form8" << "SUPPLIER ONE" << false << ""
                                                   << kTop + "Partywise Purchase Register\r\n\r\n"
                                                             "Party: SUPPLIER ONE\r\n"
                                                             "From Date  01/01/2014   To Date 01/31/2014\r\n\r\n" +
                                                          kDoubleRule + "\r\n" +
                                                          "pono   Date        party       trans  netamt\r\n" +
                                                          kSingleRule + kSingleRule +
                                                          "Party:                                 \r\n" + kDoubleRule;
    QTest::newRow("date-wise purchase") << "Form6" << "" << true << ""
                                        << kTop + "Datewise Purchase Register\r\n\r\n"
                                                  "From 01/01/2014   To 01/31/2014\r\n\r\n" +
                                               kDoubleRule + "\r\n" +
                                               "pono   Date        party       trans  netamt\r\n" + kSingleRule +
                                               "  7     01/10/2014 SUPPLIER ONE    D  300.75\r\n" + kSingleRule +
                                               "Total (Rs.)                            300.75\r\n" + kDoubleRule;
}

void ReportScreensTest::printouts()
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
    if (!editedTotal.isEmpty())
        r.get<TextBox>("Text3")->setText(editedTotal);
    r.fixture.messages.take();
    r.print();
    QCOMPARE(r.fixture.printed(), expected);
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

void ReportScreensTest::printerFailureIsShown()
{
    TestDb db;
    RecordingMessages messages;
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    const QString device = db.folder() + QStringLiteral("/no such folder/lpt1");
    const LinePrinter printer(device);
    AppContext context{db.store(), messages, dates, printer, nullptr};
    std::unique_ptr<Screen> screen = makeScreen(context, QStringLiteral("Form5"));
    control<QPushButton>(screen.get(), QStringLiteral("Command3"))->click();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().startsWith(QStringLiteral("The printer \"%1\"").arg(device)),
             qPrintable(messages.shown.first()));
}

void ReportScreensTest::gridClickHandsOver_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("messages");

    const QStringList sales{"Form11"};
    QTest::newRow("number cell") << "Form5" << 1 << sales << QStringList{"txtpono=1"} << QStringList{};
    QTest::newRow("amount cell") << "Form7" << 5 << sales << QStringList{"txtpono=1250", "Text23=C"} << QStringList{};
    QTest::newRow("type cell") << "Form5" << 4 << sales << QStringList{"txtpono=C", "Text23=RAMESH TRADERS"}
                               << QStringList{"Enter C/D only"};
    QTest::newRow("fixed column") << "Form5" << 0 << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("purchase amount") << "Form6" << 5 << QStringList{"Form12"}
                                     << QStringList{"txtpono=300.75", "Text23=D"} << QStringList{};
    QTest::newRow("purchase party-wise type") << "Form8" << 4 << QStringList{"Form12"}
                                              << QStringList{"txtpono=D", "Text23=SUPPLIER ONE"}
                                              << QStringList{"Enter C/D only"};
}

void ReportScreensTest::gridClickHandsOver()
{
    QFETCH(QString, form);
    QFETCH(int, column);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, messages);

    RecordingMessages voucherMessages;
    VoucherScreenHost host(voucherMessages);
    Reports r(form, &host);
    showActive(r.screen.get());
    r.january2014();
    if (form == QLatin1String("Form7"))
        r.party()->setText(QStringLiteral("RAMESH TRADERS"));
    if (form == QLatin1String("Form8"))
        r.party()->setText(QStringLiteral("SUPPLIER ONE"));
    r.ok();
    r.fixture.messages.take();

    clickCell(r.grid(), 1, column);
    QCOMPARE(host.shown, shown);
    QCOMPARE(host.changes, changes);
    QCOMPARE(voucherMessages.shown, messages);
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

QTEST_MAIN(ReportScreensTest)
#include "tst_reportscreens.moc"
