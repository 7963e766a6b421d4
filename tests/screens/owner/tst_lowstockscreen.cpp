/*
 * Sets reorder levels on the low stock form and checks which products it lists, prints and
 * exports. LowStockOnScreen opens the form over a prepared shop and replaces the question for a
 * file name with a function that answers at once. Tests set levels through the form's own boxes
 * and button, then compare the grid's rows, the messages, the printout or the CSV file.
 */
#include "shop/fixture.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/owner/lowstockcontrols.h"
#include "screens/owner/lowstockscreen.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::lowstockctl;

namespace {

// Gives an empty array when the file can't be opened, which the checks on the exported text then
// report.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct LowStockOnScreen {
    // The screen asks for an export path through this function. A path given here is passed on to
    // `save` straight away; with an empty one `save` is not called, so nothing is exported. The
    // path is captured by value because the function outlives the constructor.
    explicit LowStockOnScreen(QString exportTo = {})
    {
        screen = std::make_unique<LowStockScreen>(
            shop.context, [exportTo](QWidget*, const QString&, const QString&, std::function<void(const QString&)> save) {
                if (!exportTo.isEmpty())
                    save(exportTo);
            });
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
    }

    // Fills both boxes and presses the button. After a refusal the texts are still there, and the
    // next call overwrites them.
    void setLevel(const QString& product, const QString& level) const
    {
        control<TextBox>(screen.get(), kProduct)->setText(product);
        control<TextBox>(screen.get(), kLevel)->setText(level);
        control<QPushButton>(screen.get(), kSetLevel)->click();
    }
    // Joins the cells of each data row with bars, leaving out the headings in row 0. An empty cell
    // shows as two bars side by side, as the company does in "SOAP|S1||10|10".
    QStringList listed() const
    {
        const Grid* grid = control<Grid>(screen.get(), kProducts);
        QStringList rows;
        for (int row = 1; row <= grid->dataRows(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columns(); ++column)
                cells << grid->text(row, column);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Declared before the screen because the screen works with its context and must be destroyed
    // first.
    VoucherShopOn<TestContext> shop;
    std::unique_ptr<LowStockScreen> screen;
};

} // namespace

class LowStockScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLevelSetListsTheProductAtOrBelowIt();
    void aBadLevelIsRefusedAndKeptInItsField();
    void printsAndExportsTheList();
};

void LowStockScreenTest::aLevelSetListsTheProductAtOrBelowIt()
{
    LowStockOnScreen low;
    // Without a level nothing is listed, not even TEA, whose stock is 0.
    QVERIFY(low.listed().isEmpty());
    low.setLevel(QStringLiteral("SOAP"), QStringLiteral("10"));
    low.setLevel(QStringLiteral("TEA"), QStringLiteral("2"));
    QCOMPARE(low.shop.messages.shown, QStringList());
    // SOAP has 10 in stock and a level of 10, so a product exactly at its level is listed. TEA is
    // below its level, with 0 against 2.
    QCOMPARE(low.listed(), (QStringList{"SOAP|S1||10|10", "TEA|T1||0|2"}));
    QCOMPARE(control<TextBox>(low.screen.get(), kProduct)->text(), QString());
    // The new level replaces the old one. A stock of 10 is above 4, so SOAP leaves the list at
    // once.
    low.setLevel(QStringLiteral("SOAP"), QStringLiteral("4"));
    QCOMPARE(low.listed(), QStringList{"TEA|T1||0|2"});
}

void LowStockScreenTest::aBadLevelIsRefusedAndKeptInItsField()
{
    LowStockOnScreen low;
    low.setLevel(QStringLiteral("SOAP"), QStringLiteral("ten"));
    QCOMPARE(low.shop.messages.take(), QStringList{"Reorder level must be a number"});
    QCOMPARE(control<TextBox>(low.screen.get(), kLevel)->text(), QStringLiteral("ten"));
    // Here the level is a proper number but the product is unknown, so the other check refuses it.
    // After both attempts no level is stored.
    low.setLevel(QStringLiteral("SALT"), QStringLiteral("1"));
    QCOMPARE(low.shop.messages.take(), QStringList{"No product SALT"});
    QCOMPARE(low.shop.db.count(QStringLiteral("reorderlevel")), 0);
}

void LowStockScreenTest::printsAndExportsTheList()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("low.csv"));
    LowStockOnScreen low(csv);
    // A level of 12 puts SOAP, with 10 in stock, on the list. The printout shows stock and level
    // as 10 / 12.
    low.setLevel(QStringLiteral("SOAP"), QStringLiteral("12"));
    control<QPushButton>(low.screen.get(), kPrint)->click();
    const QByteArray printed = low.shop.printed();
    QVERIFY2(printed.contains("LOW STOCK\r\n"), printed.constData());
    QVERIFY(printed.contains("SOAP                             10 / 12\r\n"));

    control<QPushButton>(low.screen.get(), kExport)->click();
    // Neither printing nor exporting reports anything when it succeeds.
    QCOMPARE(low.shop.messages.shown, QStringList());
    const QByteArray exported = readFile(csv);
    QVERIFY2(exported.startsWith("Product,Item Code,Company,Stock,Reorder Level"), exported.constData());
    // The shop's SOAP has no company, so the third field is empty and two commas meet.
    QVERIFY2(exported.contains("SOAP,S1,,10,12"), exported.constData());
}

QTEST_MAIN(LowStockScreenTest)
#include "tst_lowstockscreen.moc"
