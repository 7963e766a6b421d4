/*
 * Draws the sales charts from a seeded trading day and checks the bar values, the labels and the
 * saved picture. ChartOnScreen adds product lines to the day's vouchers, loads the chart drawing
 * from its module, sets a range of three days and presses OK, so the charts are filled before a
 * test looks at them. The helpers barSets and categories read the values back from the Qt chart
 * objects, and the picture test reads the saved file.
 */
#include "shop/dayfixture.h"

#include "charts/barchart.h"
#include "modules/modules.h"

#include "screens/common/datepicker.h"
#include "screens/owner/saleschartcontrols.h"
#include "screens/owner/saleschartscreen.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::saleschartctl;

namespace {

// The bar sets of the chart named, each as "name: v1 v2 ...".
QStringList barSets(const QWidget* screen, const char* chart)
{
    // The cast is unchecked, so this may be used only on charts whose series are all bar series.
    // Values are turned into text with the default six significant digits, enough for amounts such
    // as 325.45.
    QStringList sets;
    auto* view = screen->findChild<QChartView*>(QLatin1String(chart));
    for (QAbstractSeries* series : view->chart()->series()) {
        for (QBarSet* set : static_cast<QAbstractBarSeries*>(series)->barSets()) {
            QStringList values;
            for (int i = 0; i < set->count(); ++i)
                values << QString::number(set->at(i));
            sets << set->label() + QStringLiteral(": ") + values.join(QLatin1Char(' '));
        }
    }
    return sets;
}

// Returns the labels of the first axis that carries categories, passing over the value axis. A
// chart without such an axis gives an empty list.
QStringList categories(const QWidget* screen, const char* chart)
{
    auto* view = screen->findChild<QChartView*>(QLatin1String(chart));
    for (QAbstractAxis* axis : view->chart()->axes())
        if (auto* names = qobject_cast<QBarCategoryAxis*>(axis))
            return names->categories();
    return {};
}

struct ChartOnScreen {
    // An empty `saveTo` makes the file question go unanswered, so no picture is written. Otherwise
    // the path is handed to the screen as soon as it asks.
    explicit ChartOnScreen(QString saveTo = {})
    {
        // The day's vouchers go in first, then the product lines that belong to them. Invoice 1
        // occurs under both C and D, so a line is tied to its voucher by number and kind together.
        dayOfTrade(shop.db);
        for (const auto& [invoice, trans, product, amount] :
             {std::tuple{"1", "C", "SOAP", 100.0}, {"2", "C", "TEA", 200.0}, {"1", "D", "TEA", 400.0},
              {"3", "C", "SODA", 999.0}})
            shop.db.exec(QStringLiteral("insert into sales (invoice, trans, prodname, amount) values (?, ?, ?, ?)"),
                         {invoice, trans, product, amount});
        // The charts module as the program loads it.
        const auto drawing = reinterpret_cast<ChartDrawingEntry>(
            moduleEntry(QLatin1String(kChartsModule), kChartDrawingEntry))();
        screen = std::make_unique<SalesChartScreen>(
            shop.context, *drawing, [saveTo](QWidget*, const QString&, const QString&, std::function<void(const QString&)> save) {
                if (!saveTo.isEmpty())
                    save(saveTo);
            });
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
        // The range runs one day to either side of the trading day. The day before has sales of
        // its own, and the day after has none.
        control<DatePicker>(screen.get(), kFrom)->setDate(kTradeDay.addDays(-1));
        control<DatePicker>(screen.get(), kTo)->setDate(kTradeDay.addDays(1));
        control<QPushButton>(screen.get(), kOk)->click();
    }

    // Must stay above the screen, which uses its context until it is destroyed.
    TestContext shop;
    std::unique_ptr<SalesChartScreen> screen;
};

} // namespace

class SalesChartScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barsStackEachDaysCashAndCredit();
    void productsThatSoldMostStandLargestFirst();
    void savesBothChartsAsAPngPicture();
};

void SalesChartScreenTest::barsStackEachDaysCashAndCredit()
{
    ChartOnScreen chart;
    // Values stand in the order of the days: 999 in cash on the 13th, 325.45 in cash and 460 on
    // credit on the 14th. The 15th sold nothing but keeps its place with zeros, so bars and dates
    // stay aligned.
    QCOMPARE(barSets(chart.screen.get(), kDailyChart), (QStringList{"Cash: 999 325.45 0", "Credit: 0 460 0"}));
    QCOMPARE(categories(chart.screen.get(), kDailyChart), (QStringList{"03/13/2026", "03/14/2026", "03/15/2026"}));
}

// The horizontal bars run upwards, so the largest stands last.
void SalesChartScreenTest::productsThatSoldMostStandLargestFirst()
{
    ChartOnScreen chart;
    // TEA was sold on two invoices, 200 and 400, which are added up to 600. That puts it between
    // SOAP with 100 and SODA with 999.
    QCOMPARE(barSets(chart.screen.get(), kProductsChart), QStringList{"Amount: 100 600 999"});
    QCOMPARE(categories(chart.screen.get(), kProductsChart), (QStringList{"SOAP", "TEA", "SODA"}));
}

void SalesChartScreenTest::savesBothChartsAsAPngPicture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sales.png"));
    ChartOnScreen chart(path);
    control<QPushButton>(chart.screen.get(), kSave)->click();
    QCOMPARE(chart.shop.messages.shown, QStringList());
    const QImage picture(path, "PNG");
    QVERIFY(!picture.isNull());
    const QWidget* daily = chart.screen->findChild<QWidget*>(QLatin1String(kDailyBox));
    const QWidget* products = chart.screen->findChild<QWidget*>(QLatin1String(kProductsBox));
    // The two charts are stacked in one picture, so their heights add up while the width is that
    // of the daily chart.
    QCOMPARE(picture.size(), QSize(daily->width(), daily->height() + products->height()));
    // Not a blank picture: the charts' bars and texts are on it.
    QSet<QRgb> colours;
    // Looking at every seventh pixel in both directions is enough to tell a drawn chart from an
    // empty one and keeps the loop short. A blank picture would give a single colour.
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(picture.pixel(x, y));
    QVERIFY(colours.size() > 5);
}

QTEST_MAIN(SalesChartScreenTest)
#include "tst_saleschartscreen.moc"
