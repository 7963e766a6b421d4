#include "screens/common/grid.h"
#include "screens/masters/csvimport.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// The rows written by the tests follow this order of columns; psrno is the third and prodname the
// fourth.
const QByteArray kHeading = "cmpid,mfgname,psrno,prodname,shortname,model,mrp,wr,rate,boxno\r\n";

// Builds a file of rows that can all be accepted. arg() replaces every %1 in the line, so row 7
// reads HV,HAVELLS,7,PRODUCT 7,P7,M7 and so on, and no two rows share a number or a name.
QByteArray longFile(int rows)
{
    QByteArray csv = kHeading;
    for (int n = 1; n <= rows; ++n)
        csv += QStringLiteral("HV,HAVELLS,%1,PRODUCT %1,P%1,M%1,10,1,9,A\r\n").arg(n).toUtf8();
    return csv;
}

// The progress window shown over the screen, if any.
QProgressDialog* shownProgress()
{
    // A dialog counts as a top-level widget even when it has a parent, so this finds the progress
    // window without knowing who made it. Hidden ones are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

// A bare screen with one field, offered the import of a file written on construction. The order of
// the members matters: path is made from dir, field is a child of screen, and screen is destroyed
// before the fixture whose context the import was given.
struct ImportOnScreen {
    explicit ImportOnScreen(const QByteArray& csv)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(csv);
        file.close();
        // The function stands in for the file dialog. It reads path when the import is started, so
        // a test may point path elsewhere after construction.
        offerCsvImport(&screen, fixture.context, Master::Products, [this](QWidget*) { return path; });
        screen.resize(400, 300);
        showActive(&screen);
        field->setFocus();
    }

    // Ctrl+I in a field of the screen.
    QDialog* openPreview()
    {
        // The key click returns after the file has been checked, so the preview is there at once,
        // or null is returned if none was opened.
        QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier);
        return screen.findChild<QDialog*>();
    }

    TestContext fixture;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("products.csv"));
    QWidget screen;
    QLineEdit* field = new QLineEdit(&screen);
};

} // namespace

class CsvImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewShowsTheRowsAndImportAddsThem();
    void refusedRowsAreListedAndNothingCanBeImported();
    void unreadableFileIsSaid();
    void aLongFileShowsHowFarItsCheckHasCome();
    void aLongImportShowsHowFarItHasCome();
    void aStoppedImportWritesNothing_data();
    void aStoppedImportWritesNothing();
};

void CsvImportTest::aLongFileShowsHowFarItsCheckHasCome()
{
    QByteArray csv = kHeading;
    for (int n = 1; n <= 3000; ++n)
        csv += QStringLiteral("HV,HAVELLS,%1,PRODUCT %1,P%1,M%1,10,1,9,A\r\n").arg(n).toUtf8();
    ImportOnScreen s(csv);
    // What a look at the screen finds while the rows are checked.
    QStringList seen;
    QTimer look;
    // The timer has no interval, so it fires whenever the running check lets events through. Each
    // look records the label, the value and the maximum of a visible progress window.
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
                seen << QStringLiteral("%1 %2 of %3").arg(progress->labelText()).arg(progress->value()).arg(progress->maximum());
        }
    });
    look.start(0);
    QDialog* preview = s.openPreview();
    look.stop();
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("summary"))->text(), QStringLiteral("3000 products will be added."));
    QVERIFY2(!seen.isEmpty(), "no progress was shown");
    // The first look must name the file being checked, and the maximum must be the number of rows
    // without the heading.
    QVERIFY2(seen.first().startsWith(QStringLiteral("Checking the rows of %1 ").arg(s.path)), qPrintable(seen.first()));
    QVERIFY(seen.first().endsWith(QLatin1String(" of 3000")));
}

void CsvImportTest::aLongImportShowsHowFarItHasCome()
{
    ImportOnScreen s(longFile(3000));
    QDialog* preview = s.openPreview();
    QVERIFY(preview);
    QStringList seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QProgressDialog* progress = shownProgress())
            seen << QStringLiteral("%1 %2 of %3").arg(progress->labelText()).arg(progress->value()).arg(progress->maximum());
    });
    look.start(0);
    // The click returns when the import is over, so the timer gets its looks during this call and
    // can be stopped right after it.
    preview->findChild<QPushButton*>(QStringLiteral("import"))->click();
    look.stop();
    QVERIFY2(!seen.isEmpty(), "no progress was shown");
    QVERIFY2(seen.first().startsWith(QStringLiteral("Importing the rows of %1 ").arg(s.path)), qPrintable(seen.first()));
    QVERIFY(seen.last().endsWith(QLatin1String(" of 3000")));
    QCOMPARE(s.fixture.messages.shown, QStringList{"3000 products added."});
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 3000);
    QVERIFY(!shownProgress());
}

void CsvImportTest::aStoppedImportWritesNothing_data()
{
    QTest::addColumn<bool>("inThePreview");
    QTest::newRow("the check of the preview") << true;
    QTest::newRow("the import") << false;
}

// Cancel pressed in the progress window, half way: nothing is written, and the user is told so.
void CsvImportTest::aStoppedImportWritesNothing()
{
    QFETCH(bool, inThePreview);
    const int rows = 20000;
    ImportOnScreen s(longFile(rows));
    QDialog* preview = nullptr;
    // To stop the import, the preview must first open undisturbed, so the timer that presses
    // Cancel is started only afterwards.
    if (!inThePreview) {
        preview = s.openPreview();
        QVERIFY(preview);
    }
    int stoppedAt = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QProgressDialog* progress = shownProgress();
        // Waits until at least 10000 of the 20000 rows are done, so that there is work to undo,
        // and acts once: after that stoppedAt is above 0.
        if (!progress || stoppedAt > 0 || progress->value() < rows / 2)
            return;
        // Taken before the click, because cancelling resets the progress window and its value with
        // it.
        stoppedAt = progress->value();
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    look.start(0);
    if (inThePreview)
        QVERIFY(!s.openPreview());
    else
        preview->findChild<QPushButton*>(QStringLiteral("import"))->click();
    look.stop();
    // Shows that Cancel was really pressed, and before the last row; otherwise the empty tables
    // below would prove nothing.
    QVERIFY2(stoppedAt > 0 && stoppedAt < rows, qPrintable(QString::number(stoppedAt)));
    const QString stopped = inThePreview ? QStringLiteral("The check of %1 was stopped; nothing was imported.")
                                         : QStringLiteral("The import of %1 was stopped; nothing was written.");
    QCOMPARE(s.fixture.messages.shown, QStringList{stopped.arg(s.path)});
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 0);
    // The journal must stay empty as well: a stopped import leaves no trace beside the products.
    QCOMPARE(s.fixture.db.count(QStringLiteral("journal")), 0);
    QVERIFY(!shownProgress());
}

void CsvImportTest::previewShowsTheRowsAndImportAddsThem()
{
    ImportOnScreen s(kHeading + "HV,HAVELLS,1,LED 9 W,L,L9,120,12,95,A\r\nHV,HAVELLS,2,FAN 48,F,F48,2000,12,1800,B\r\n");
    QDialog* preview = s.openPreview();
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("summary"))->text(), QStringLiteral("2 products will be added."));
    const Grid* added = preview->findChild<Grid*>(QStringLiteral("added"));
    QCOMPARE(added->dataRows(), 2);
    // Row 0 is the heading of the file, so the second product is row 2.
    QCOMPARE(added->text(0, 3), QStringLiteral("prodname"));
    QCOMPARE(added->text(2, 3), QStringLiteral("FAN 48"));
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 0); // the preview writes nothing
    auto* importButton = preview->findChild<QPushButton*>(QStringLiteral("import"));
    QVERIFY(importButton->isEnabled());
    importButton->click();
    QCOMPARE(s.fixture.messages.shown, QStringList{"2 products added."});
    QCOMPARE(s.fixture.db.rows(QStringLiteral("SELECT prodname, model FROM productmaster ORDER BY psrno")),
             (QStringList{"LED 9 W|L9", "FAN 48|F48"}));
    // The preview closes itself after the import, but may be deleted later by the event loop, so
    // its absence is polled.
    QTRY_VERIFY(!s.screen.findChild<QDialog*>());
}

void CsvImportTest::refusedRowsAreListedAndNothingCanBeImported()
{
    ImportOnScreen s(kHeading + "HV,HAVELLS,1,LED 9 W,L,L9,120,12,95,A\r\nHV,HAVELLS,one,FAN,F,F48,1,1,1,B\r\n"
                     + "HV,HAVELLS,3,LED 9 W,L,L10,1,1,1,C\r\n");
    QDialog* preview = s.openPreview();
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("summary"))->text(),
             QStringLiteral("2 rows are refused, so nothing can be imported; 1 products would be added once they are mended."));
    QCOMPARE(preview->findChild<QPlainTextEdit*>(QStringLiteral("refused"))->toPlainText(),
             QStringLiteral("line 3: Product Sr. No must be a number\nline 4: Product already exist and assign to other "
                            "product please choose another"));
    QVERIFY(!preview->findChild<QPushButton*>(QStringLiteral("import"))->isEnabled());
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 0);
    preview->reject();
}

void CsvImportTest::unreadableFileIsSaid()
{
    ImportOnScreen s("");
    // Points the import at a name that does not exist; the empty file written by the constructor
    // is not used.
    s.path = s.dir.filePath(QStringLiteral("missing.csv"));
    QVERIFY(!s.openPreview());
    QCOMPARE(s.fixture.messages.shown.size(), 1);
    QVERIFY2(s.fixture.messages.shown.first().startsWith(s.path + QStringLiteral(" cannot be read")),
             qPrintable(s.fixture.messages.shown.first()));
}

QTEST_MAIN(CsvImportTest)
#include "tst_csvimport.moc"
