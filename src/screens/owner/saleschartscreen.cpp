/*
 * Draws a period's sales as two charts and saves them as one picture. The constructor places the
 * controls, makes a view for each chart inside its box and ends by running showPeriod, which Ok
 * runs again. showPeriod makes a single salesChart call for the two dates and turns its result
 * into two BarChart values. Saving does not go back to the store: savePicture paints the two boxes
 * as they are.
 */
#include "screens/owner/saleschartscreen.h"

#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/common/guard.h"
#include "screens/owner/saleschartcontrols.h"
#include "shop/reports/saleschart.h"

#include <QPainter>
#include <QPushButton>

namespace zelvor {

using namespace saleschartctl;

namespace {

using K = ControlKind;

// Both boxes must keep the same width, 8400 here: savePicture takes the picture's width from the
// daily box alone, so a wider products box would be cut off at the right.
const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kFromLabel, .left = 360, .top = 420, .caption = "From"},
    {.kind = K::Date, .name = kFrom, .left = 960, .top = 360, .width = 2175, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 3480, .top = 420, .caption = "To"},
    {.kind = K::Date, .name = kTo, .left = 3960, .top = 360, .width = 2175, .height = 375},
    {.kind = K::Button, .name = kOk, .left = 6480, .top = 360, .width = 1095, .height = 375, .caption = "Ok"},
    {.kind = K::Box, .name = kDailyBox, .left = 360, .top = 960, .width = 8400, .height = 3360,
     .purpose = "daily sales, cash and credit"},
    {.kind = K::Box, .name = kProductsBox, .left = 360, .top = 4440, .width = 8400, .height = 4080,
     .purpose = "the ten products that sold most"},
    {.kind = K::Button, .name = kClose, .left = 360, .top = 8700, .width = 1335, .height = 375, .caption = "Close"},
    {.kind = K::Button, .name = kSave, .left = 1920, .top = 8700, .width = 1815, .height = 375, .caption = "Save as P&NG"},
};

// Bars take doubles, so the figure leaves Decimal here, for drawing only. Both sides are converted
// before dividing to keep the fraction: 5 units at 2 to one would give 2.5, not 2.
double amountOf(Decimal figure)
{
    return double(figure.units()) / double(Decimal::kUnitsPerOne);
}

} // namespace

SalesChartScreen::SalesChartScreen(AppContext& context, const ChartDrawing& drawing, SaveFileAsker ask)
    : Screen(kSalesChartForm, QStringLiteral("Sales Chart"), nullptr), m_context(context),
      m_controls(this, context.dates, kLayout), m_drawing(drawing), m_ask(std::move(ask))
{
    m_controls.setTabOrder({kFrom, kTo, kOk, kSave, kClose});
    m_daily = m_drawing.newView(m_controls.widget(kDailyBox), kDailyChart);
    m_products = m_drawing.newView(m_controls.widget(kProductsBox), kProductsChart);
    connect(m_controls.button(kOk), &QPushButton::clicked, this, &SalesChartScreen::showPeriod);
    connect(m_controls.button(kSave), &QPushButton::clicked, this, &SalesChartScreen::saveAsPng);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
    m_controls.date(kTo)->setToday();
    // Today and the 29 days before it make 30 dates, counting both ends: 30 June goes back to 1
    // June.
    m_controls.date(kFrom)->setDate(QDate::currentDate().addDays(-29));
    showPeriod();
}

void SalesChartScreen::showPeriod()
{
    const QDate from = m_controls.date(kFrom)->date();
    const QDate to = m_controls.date(kTo)->date();
    guarded(m_context.messages, [&] {
        // Read before anything is drawn, so a throw here leaves both charts as they were.
        const SalesChart chart = salesChart(m_context.store, m_context.dates, from, to);
        BarChart daily{.kind = BarChart::Kind::Stacked,
                       .title = QStringLiteral("Sales from %1 to %2").arg(m_context.dates.text(from), m_context.dates.text(to)),
                       .categories = {},
                       .sets = {{QStringLiteral("Cash"), {}}, {QStringLiteral("Credit"), {}}}};
        // sets[0] is cash and sets[1] credit, in the order given above. Each day adds one entry to
        // all three lists, which keeps bars and dates in step.
        for (const DaySales& day : chart.days) {
            daily.sets[0].values << amountOf(day.cash);
            daily.sets[1].values << amountOf(day.credit);
            daily.categories << m_context.dates.text(day.day);
        }
        m_drawing.show(m_daily, daily);
        // The largest at the top.
        BarChart products{.kind = BarChart::Kind::Lying,
                          .title = QStringLiteral("The products that sold most"),
                          .categories = {},
                          .sets = {{QStringLiteral("Amount"), {}}}};
        // Walked backwards: products A, B, C are added as C, B, A.
        for (auto product = chart.topProducts.crbegin(); product != chart.topProducts.crend(); ++product) {
            products.sets[0].values << amountOf(product->amount);
            products.categories << product->product;
        }
        m_drawing.show(m_products, products);
    });
}

void SalesChartScreen::saveAsPng()
{
    // The default asker returns before a path is chosen, so the picture shows the charts as they
    // are at that later moment.
    m_ask(this, QStringLiteral("Save the chart"), QStringLiteral("PNG pictures (*.png)"),
          [this](const QString& path) { savePicture(path); });
}

void SalesChartScreen::savePicture(const QString& path)
{
    // Both charts, as they stand on the screen.
    QWidget* daily = m_controls.widget(kDailyBox);
    QWidget* products = m_controls.widget(kProductsBox);
    QPixmap picture(daily->width(), daily->height() + products->height());
    // A new QPixmap holds undefined pixels until it is filled.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    daily->render(&painter);
    products->render(&painter, QPoint(0, daily->height()));
    painter.end();
    // The format is PNG whatever extension the path has.
    if (!picture.save(path, "PNG"))
        m_context.messages.show(QStringLiteral("The chart could not be saved to %1.").arg(path));
}

} // namespace zelvor
