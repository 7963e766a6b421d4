/*
 * Checks the CSV export of a report grid by running it on a sales register and reading the written
 * file back. LongRegister fills a database, opens the register for March 2014, clicks OK and gives
 * the export a callback in place of the save dialog. A test then starts the export by key or
 * through the grid's action and compares the file, the messages shown or the proposed name. The
 * callback reads the fixture's path at the moment of the export, so a test that wants another path
 * sets it before triggering.
 */
#include "reportsfixture.h"
#include "screens/common/forms.h"
#include "screens/reports/registercontrols.h"

#include "screens/common/datepicker.h"
#include "screens/common/gridexport.h"
#include "shop/values/csv.h"
#include "shop/lists/pagedquery.h"
#include "store/datekeys.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::registerctl;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a missing export
// shows up as wrong records rather than as an error here.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A date-wise sales register listing more vouchers than one page of its grid holds.
struct LongRegister {
    explicit LongRegister(int vouchers)
    {
        for (int n = 1; n <= vouchers; ++n) {
            // The remainder keeps the vouchers within 1 to 28 March, inside the period set below:
            // n = 27 gives 28 March and n = 28 starts again at 1 March.
            const QDate day = QDate(2014, 3, 1).addDays(n % 28);
            context.db.exec(
                QStringLiteral("INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt) VALUES (?, ?, ?, ?, 'C', ?)"),
                {n, context.dates.text(day), dateKey(day), QStringLiteral("PARTY %1, \"PUNE\"").arg(n), n * 10});
        }
        screen = makeReportScreen(context.context, kSalesDatewiseForm);
        // The lambda holds this and looks at path on each call, so path may change after
        // construction, but the struct must stay where it was built.
        offerCsvExport(screen.get(), context.messages, [this](QWidget*, const QString& name) {
            proposed = name;
            return path;
        });
        control<DatePicker>(screen.get(), kFrom)->setDate(QDate(2014, 3, 1));
        control<DatePicker>(screen.get(), kTo)->setDate(QDate(2014, 3, 31));
        control<QPushButton>(screen.get(), kOk)->click();
    }

    Grid* grid() const { return control<Grid>(screen.get(), kVouchers); }

    TestContext context;
    QTemporaryDir dir;
    // Has to stay below dir, because its initializer calls dir.
    QString path = dir.filePath(QStringLiteral("register.csv"));
    // The name the save dialog was opened with.
    QString proposed;
    // Declared last, so the screen is destroyed before the context it was made from.
    std::unique_ptr<Screen> screen;
};

} // namespace

class GridExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyExportsEveryRowOfAPagedList();
    void contextMenuOffersTheExport();
    void fileThatCannotBeWrittenIsSaid();
    void cancelWritesNothing();
    void dialogProposesTheScreenAndTheDay();
    void pickedNameGetsTheExtension_data();
    void pickedNameGetsTheExtension();
    void onlyTheColumnsShownAreExported();
};

void GridExportTest::keyExportsEveryRowOfAPagedList()
{
    // More rows than three first pages hold, so an export of just the rows read so far would fall
    // short.
    const int vouchers = 3 * kFirstPageRows + 5;
    LongRegister r(vouchers);
    QVERIFY(r.grid()->dataRows() < vouchers); // only the first page is read until it is needed
    showActive(r.screen.get());
    r.grid()->setFocus();
    QTest::keyClick(r.grid(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(r.context.messages.shown, QStringList());

    const CsvFile file = readCsv(readFile(r.path));
    QCOMPARE(file.fault, QString());
    QCOMPARE(file.records.size(), vouchers + 1);
    QCOMPARE(file.records.first().fields, (QStringList{"invoice", "Date", "party", "trans", "netamt"}));
    // Row 0 of the grid and record 0 of the file are both headings, so one index fits both. Grid
    // column 0 is not in this file, hence the texts start at column 1.
    for (int row = 1; row <= vouchers; ++row) {
        const QStringList shown{r.grid()->text(row, 1), r.grid()->text(row, 2), r.grid()->text(row, 3),
                                r.grid()->text(row, 4), r.grid()->text(row, 5)};
        QCOMPARE(file.records.at(row).fields, shown);
    }
    // Looks at the raw bytes, since readCsv undoes the quoting: for n = 1 the party is wrapped in
    // quotes with its own quotes doubled, the amount is 1 * 10, and the line ends in CR LF.
    QVERIFY(readFile(r.path).contains("\"PARTY 1, \"\"PUNE\"\"\",C,10\r\n"));
}

void GridExportTest::contextMenuOffersTheExport()
{
    LongRegister r(2);
    QCOMPARE(r.grid()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(r.grid()->actions().size(), 1);
    QAction* exportAction = r.grid()->actions().first();
    QCOMPARE(exportAction->text(), QStringLiteral("Export to CSV..."));
    exportAction->trigger();
    QCOMPARE(readCsv(readFile(r.path)).records.size(), 3);
}

void GridExportTest::fileThatCannotBeWrittenIsSaid()
{
    LongRegister r(2);
    // The folder is never created, so opening the file for writing fails.
    r.path = r.dir.filePath(QStringLiteral("no such folder/register.csv"));
    r.grid()->actions().first()->trigger();
    QCOMPARE(r.context.messages.shown.size(), 1);
    QVERIFY2(r.context.messages.shown.first().startsWith(QStringLiteral("The list could not be written to %1: ").arg(r.path)),
             qPrintable(r.context.messages.shown.first()));
}

void GridExportTest::cancelWritesNothing()
{
    LongRegister r(2);
    // Kept before path is cleared, so the test can still look for the file that would have been
    // written.
    const QString chosen = r.path;
    r.path.clear(); // the user cancels the file dialog
    r.grid()->actions().first()->trigger();
    QVERIFY(!QFile::exists(chosen));
    QCOMPARE(r.context.messages.shown, QStringList());
}

void GridExportTest::dialogProposesTheScreenAndTheDay()
{
    LongRegister r(2);
    r.grid()->actions().first()->trigger();
    QCOMPARE(r.proposed, proposedCsvName(r.screen->windowTitle(), QDate::currentDate()));
    QVERIFY2(r.proposed.endsWith(QDate::currentDate().toString(QStringLiteral("-yyyy-MM-dd")) + QStringLiteral(".csv")),
             qPrintable(r.proposed));
    QVERIFY2(!r.proposed.startsWith(QLatin1Char('-')) && !r.proposed.contains(QLatin1Char(' ')), qPrintable(r.proposed));
    QCOMPARE(proposedCsvName(QStringLiteral("Sales"), QDate(2027, 1, 2)), QStringLiteral("Sales-2027-01-02.csv"));
    // A blank, slash, blank run becomes one hyphen, and the blanks at both ends leave none behind.
    QCOMPARE(proposedCsvName(QStringLiteral(" Day Book / Cash "), QDate(2027, 1, 2)), QStringLiteral("Day-Book-Cash-2027-01-02.csv"));
}

void GridExportTest::pickedNameGetsTheExtension_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "register" << "register.csv";
    QTest::newRow("already .csv") << "register.csv" << "register.csv";
    QTest::newRow("an extension of its own") << "register.txt" << "register.txt";
}

void GridExportTest::pickedNameGetsTheExtension()
{
    QFETCH(QString, picked);
    QFETCH(QString, written);
    LongRegister r(2);
    r.path = r.dir.filePath(picked);
    r.grid()->actions().first()->trigger();
    // Comparing the whole directory listing also catches a second file, such as a bare "register"
    // left beside "register.csv".
    QCOMPARE(QDir(r.dir.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(readCsv(readFile(r.dir.filePath(written))).records.size(), 3);
}

// A column the screen hides, or shows at no width, is no part of the list the user sees.
void GridExportTest::onlyTheColumnsShownAreExported()
{
    LongRegister r(2);
    // Column 4 is trans and column 2 is Date, which leaves columns 1, 3 and 5 for the file.
    r.grid()->setColumnHidden(4, true);
    r.grid()->setColumnWidthTwips(2, 0);
    r.grid()->actions().first()->trigger();
    const CsvFile file = readCsv(readFile(r.path));
    QCOMPARE(file.records.first().fields, (QStringList{"invoice", "party", "netamt"}));
    QCOMPARE(file.records.at(1).fields, (QStringList{r.grid()->text(1, 1), r.grid()->text(1, 3), r.grid()->text(1, 5)}));
}

QTEST_MAIN(GridExportTest)
#include "tst_gridexport.moc"
