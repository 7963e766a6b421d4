#include "screens/owner/saleschartscreen.h"

#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/common/guard.h"
#include "screens/owner/saleschartcontrols.h"
#include "shop/reports/saleschart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QHorizontalBarSeries>
#include <QPainter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace zelvor {

using namespace saleschartctl;

namespace {

using K = ControlKind;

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

// A month's days are named under their bars; a longer period's would run into each other.
constexpr int kNamedDays = 31;

double amountOf(Decimal figure)
{
    return double(figure.units()) / double(Decimal::kUnitsPerOne);
}

QChartView* chartIn(QWidget* box, const char* name)
{
    auto* view = new QChartView(new QChart, box);
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(box->accessibleName() + QStringLiteral(", the chart"));
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

// Puts the series into a new chart on view, with its axes, and drops the old one.
void showOn(QChartView* view, const QString& title, QAbstractBarSeries* series, const QStringList& categories,
          bool horizontal)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    names->setLabelsVisible(categories.size() <= kNamedDays || horizontal);
    // A product's name and a day's date are read whole; the dates stand slanted to fit.
    names->setTruncateLabels(false);
    if (!horizontal)
        names->setLabelsAngle(-45);
    QFont small = names->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    names->setLabelsFont(small);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(names, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(amounts, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(names);
    series->attachAxis(amounts);
    chart->legend()->setVisible(!horizontal);
    chart->legend()->setAlignment(Qt::AlignTop);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

SalesChartScreen::SalesChartScreen(AppContext& context, SaveFileAsker ask)
    : Screen(kSalesChartForm, QStringLiteral("Sales Chart"), nullptr), m_context(context),
      m_controls(this, context.dates, kLayout), m_ask(std::move(ask))
{
    m_controls.setTabOrder({kFrom, kTo, kOk, kSave, kClose});
    m_daily = chartIn(m_controls.widget(kDailyBox), kDailyChart);
    m_products = chartIn(m_controls.widget(kProductsBox), kProductsChart);
    connect(m_controls.button(kOk), &QPushButton::clicked, this, &SalesChartScreen::showPeriod);
    connect(m_controls.button(kSave), &QPushButton::clicked, this, &SalesChartScreen::saveAsPng);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
    m_controls.date(kTo)->setToday();
    m_controls.date(kFrom)->setDate(QDate::currentDate().addDays(-29));
    showPeriod();
}

void SalesChartScreen::showPeriod()
{
    const QDate from = m_controls.date(kFrom)->date();
    const QDate to = m_controls.date(kTo)->date();
    guarded(m_context.messages, [&] {
        const SalesChart chart = salesChart(m_context.store, m_context.dates, from, to);
        auto* cash = new QBarSet(QStringLiteral("Cash"));
        auto* credit = new QBarSet(QStringLiteral("Credit"));
        QStringList days;
        for (const DaySales& day : chart.days) {
            *cash << amountOf(day.cash);
            *credit << amountOf(day.credit);
            days << m_context.dates.text(day.day);
        }
        auto* daily = new QStackedBarSeries;
        daily->append({cash, credit});
        showOn(m_daily,
             QStringLiteral("Sales from %1 to %2").arg(m_context.dates.text(from), m_context.dates.text(to)), daily,
             days, false);
        // The largest at the top.
        auto* sold = new QBarSet(QStringLiteral("Amount"));
        QStringList names;
        for (auto product = chart.topProducts.crbegin(); product != chart.topProducts.crend(); ++product) {
            *sold << amountOf(product->amount);
            names << product->product;
        }
        auto* products = new QHorizontalBarSeries;
        products->append(sold);
        showOn(m_products, QStringLiteral("The products that sold most"), products, names, true);
    });
}

void SalesChartScreen::saveAsPng()
{
    m_ask(this, QStringLiteral("Save the chart"), QStringLiteral("PNG pictures (*.png)"),
          [this](const QString& path) { savePicture(path); });
}

void SalesChartScreen::savePicture(const QString& path)
{
    // Both charts, as they stand on the screen.
    QWidget* daily = m_controls.widget(kDailyBox);
    QWidget* products = m_controls.widget(kProductsBox);
    QPixmap picture(daily->width(), daily->height() + products->height());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    daily->render(&painter);
    products->render(&painter, QPoint(0, daily->height()));
    painter.end();
    if (!picture.save(path, "PNG"))
        m_context.messages.show(QStringLiteral("The chart could not be saved to %1.").arg(path));
}

} // namespace zelvor
