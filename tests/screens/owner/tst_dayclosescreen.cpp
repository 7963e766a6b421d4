/*
 * Closes a prepared trading day through the day close form and checks the figures shown, the
 * closes stored, and what is printed or previewed. DayOnScreen seeds the day, opens a second
 * connection for the screen, picks the date and presses Show, so each test starts with the figures
 * already listed. Tests then enter a cash count with closeWith and read the grids, the collected
 * messages, the database or the printed file.
 */
#include "shop/dayfixture.h"

#include "access/signin.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/owner/dayclosecontrols.h"
#include "screens/owner/dayclosescreen.h"
#include "support/escposreader.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::dayclosectl;

namespace {

// A file that is missing or can't be opened gives an empty array, so the caller's comparison fails
// on the content and no separate check is needed.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The day close on the hand-worked day, printing where setup says.
// The screen works on the counter's own connection, as the program's does.
struct DayOnScreen {
    // The initialisers follow the order of the members. The day has to be seeded and the
    // connection opened before the context refers to them, and the context has to exist before the
    // screen. `atCounter` runs inside `prepared`, which lets a test act on the counter's
    // connection before any screen exists.
    explicit DayOnScreen(PrintSetup setup, const std::function<void(const TestDb&, Store&)>& atCounter = {})
        : counter(prepared(shop.db, atCounter)), desk(std::move(setup), shop.messages),
          context{*counter, shop.messages, shop.dates, desk, nullptr}
    {
        screen = std::make_unique<DayCloseScreen>(context);
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
        control<DatePicker>(screen.get(), kDay)->setDate(kTradeDay);
        button(kShow)->click();
    }

    QPushButton* button(const char* name) const { return control<QPushButton>(screen.get(), QLatin1String(name)); }
    Grid* grid(const char* name) const { return control<Grid>(screen.get(), QLatin1String(name)); }
    // Puts the count in as text, without key presses, and presses the close button. A successful
    // close empties the box; a refused one leaves the text there.
    void closeWith(const QString& counted) const
    {
        control<TextBox>(screen.get(), kCounted)->setText(counted);
        button(kCloseDay)->click();
    }
    // Returns the cells of one row as shown. Row 0 gives the headings and data starts at row 1.
    QStringList row(const char* gridName, int row) const
    {
        QStringList cells;
        for (int column = 0; column < grid(gridName)->columns(); ++column)
            cells << grid(gridName)->text(row, column);
        return cells;
    }

    // Static because it runs while the members are still being initialised. The trades go in
    // through the test database, and then the returned connection is opened for the screen.
    static std::unique_ptr<Store> prepared(const TestDb& db, const std::function<void(const TestDb&, Store&)>& atCounter)
    {
        dayOfTrade(db);
        std::unique_ptr<Store> store = db.connect();
        if (atCounter)
            atCounter(db, *store);
        return store;
    }

    // `shop` comes first since the others use its database and messages. The screen comes last, so
    // it is destroyed before the context, desk and connection it works with.
    TestContext shop;
    std::unique_ptr<Store> counter;
    PrintDesk desk;
    AppContext context;
    std::unique_ptr<DayCloseScreen> screen;
};

} // namespace

class DayCloseScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheDaysFigures();
    void closingTwiceListsBothTheNewestFirst();
    void theUserSignedInClosesTheDay();
    void aCountThatIsNoNumberIsRefused();
    void printsOnEveryProfile_data();
    void printsOnEveryProfile();
    void previewShowsTheDay();
};

void DayCloseScreenTest::showsTheDaysFigures()
{
    DayOnScreen day(PrintSetup{});
    QCOMPARE(day.row(kFigures, 0), (QStringList{"Day", "Count", "Amount"}));
    QCOMPARE(day.row(kFigures, 1), (QStringList{"Cash sales", "2", "325.45"}));
    QCOMPARE(day.row(kFigures, 4), (QStringList{"Cancellations", "3", "98"}));
    // Cash expected is an amount without a count, so its middle cell is empty.
    QCOMPARE(day.row(kFigures, 10), (QStringList{"Cash expected", "", "300.7"}));
    QCOMPARE(day.grid(kCloses)->dataRows(), 0);
}

void DayCloseScreenTest::closingTwiceListsBothTheNewestFirst()
{
    DayOnScreen day(PrintSetup{});
    day.closeWith(QStringLiteral("290.5"));
    // The difference is counted minus expected: 290.5 - 300.7 = -10.2, so a shortage is negative.
    // The second close gives 301 - 300.7 = 0.3.
    QCOMPARE(day.shop.messages.take(),
             QStringList{"Day 03/14/2026 closed: cash expected 300.7, counted 290.5, difference -10.2"});
    QCOMPARE(control<TextBox>(day.screen.get(), kCounted)->text(), QString());
    day.closeWith(QStringLiteral("301"));
    day.shop.messages.take();
    QCOMPARE(day.grid(kCloses)->dataRows(), 2);
    // The first two columns are left out of the comparison. The second names who closed the day,
    // and the check below wants it filled even though nobody has signed in here.
    QCOMPARE(day.row(kCloses, 1).mid(2), (QStringList{"300.7", "301", "0.3"}));
    QCOMPARE(day.row(kCloses, 2).mid(2), (QStringList{"300.7", "290.5", "-10.2"}));
    QVERIFY(!day.row(kCloses, 1).at(1).isEmpty());
    // A second close of the same day adds a row and leaves the first one in place.
    QCOMPARE(day.shop.db.count(QStringLiteral("dayclose")), 2);
}

void DayCloseScreenTest::theUserSignedInClosesTheDay()
{
    // Kept outside the lambda so that the sign-in object outlives the setup and still exists when
    // the day is closed.
    std::unique_ptr<SignIn> signIn;
    DayOnScreen day(PrintSetup{}, [&signIn](const TestDb& db, Store& counter) {
        addUser(db.store(), QStringLiteral("MEERA"), Role::Owner, QStringLiteral("kesar-mango-41"));
        addUser(db.store(), QStringLiteral("ASHA"), Role::Clerk, QStringLiteral("tulsi-leaf-77"));
        // Signs in on the counter's connection, the same one the screen uses, and the close is
        // then recorded under that user. The name is typed in small letters but stored as ASHA.
        signIn = std::make_unique<SignIn>(counter);
        QVERIFY(signIn->attempt(QStringLiteral("asha"), QStringLiteral("tulsi-leaf-77")).user);
    });
    day.closeWith(QStringLiteral("300.7"));
    day.shop.messages.take();
    QCOMPARE(day.shop.db.rows(QStringLiteral("select closedby, expected, counted from dayclose")),
             QStringList{"ASHA|300.7|300.7"});
    QCOMPARE(day.row(kCloses, 1).mid(1), (QStringList{"ASHA", "300.7", "300.7", "0"}));
}

// The text stays in the box for correction, and no close is stored.
void DayCloseScreenTest::aCountThatIsNoNumberIsRefused()
{
    DayOnScreen day(PrintSetup{});
    day.closeWith(QStringLiteral("three hundred"));
    QCOMPARE(day.shop.messages.take(), QStringList{"Cash counted must be a number"});
    QCOMPARE(control<TextBox>(day.screen.get(), kCounted)->text(), QStringLiteral("three hundred"));
    QCOMPARE(day.shop.db.count(QStringLiteral("dayclose")), 0);
}

void DayCloseScreenTest::printsOnEveryProfile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("firstLines");
    // Raw rows are compared as the bytes sent, carriage returns included.
    QTest::newRow("line printer") << "lineprinter" << "raw" << "lp0"
                                  << "COMPANY NAME\r\nADDRESS\r\nDAY CLOSE\r\nDate : 03/14/2026\r\n";
    // Here the output is first decoded into commands and texts, and the first nine of them are
    // joined with bars.
    QTest::newRow("80 mm receipt") << "receipt80" << "raw" << "lp0"
                                   << "ESC @|ESC t 0|ESC ! 24|COMPANY NAME|ESC ! 0|ADDRESS|ESC ! 8|DAY CLOSE|ESC ! 0";
    // Pages are rendered into a PDF, so only the file's opening signature is compared.
    QTest::newRow("58 mm receipt to a PDF") << "receipt58" << "pages" << "day.pdf" << "%PDF";
}

void DayCloseScreenTest::printsOnEveryProfile()
{
    QFETCH(QString, profile);
    QFETCH(QString, mode);
    QFETCH(QString, file);
    QFETCH(QString, firstLines);
    QTemporaryDir dir;
    // A file in the temporary folder stands where the printer device would be, so the test can
    // read back what was sent.
    PrintSetup setup(dir.filePath(file));
    setup.profile = profile;
    setup.mode = mode;
    DayOnScreen day(setup);
    day.closeWith(QStringLiteral("290.5"));
    day.shop.messages.take();
    day.button(kPrint)->click();
    // Printing may still be under way when the click returns, so the file is read only after the
    // desk has finished.
    day.desk.waitForPrintouts();
    QCOMPARE(day.shop.messages.shown, QStringList());
    const QByteArray printed = readFile(dir.filePath(file));
    if (profile == QLatin1String("receipt80")) {
        const QStringList read = readEscpos(printed, QStringLiteral("IBM437"));
        QCOMPARE(read.mid(0, 9).join(QLatin1Char('|')), firstLines);
        // The label has 12 characters and the amount 5, so 31 blanks fill a line of 48 and set the
        // amount at the right edge.
        QVERIFY(read.contains(QStringLiteral("Cash counted") + QString(31, QLatin1Char(' ')) + QStringLiteral("290.5")));
        // GS V is the ESC/POS command that cuts the paper, so it must come after all the text.
        QCOMPARE(read.last(), QStringLiteral("GS V 66 3"));
    } else {
        QVERIFY2(printed.startsWith(firstLines.toLatin1()), printed.left(200).constData());
    }
    if (profile == QLatin1String("lineprinter"))
        QVERIFY(printed.contains("Cash expected                      300.7\r\n"));
}

void DayCloseScreenTest::previewShowsTheDay()
{
    DayOnScreen day(PrintSetup{});
    // Ctrl+P is sent to the count box, so the shortcut has to work while the user is typing there.
    // The preview is looked up as a child of the screen once the key press has returned.
    QTest::keyClick(control<TextBox>(day.screen.get(), kCounted), Qt::Key_P, Qt::ControlModifier);
    auto* preview = day.screen->findChild<QPrintPreviewDialog*>();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview: Day close 03/14/2026"));
    // The print dialog offers the document's name as the file to print to: a slash would name a folder.
    QCOMPARE(preview->printer()->docName(), QStringLiteral("Day close 03-14-2026"));
}

QTEST_MAIN(DayCloseScreenTest)
#include "tst_dayclosescreen.moc"
