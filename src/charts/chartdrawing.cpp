/*
 * Draws bar charts with Qt Charts and hands its two functions out through one exported C entry. A
 * view is made once for a box and starts with an empty chart; each later show builds a whole new
 * chart from the figures and swaps it in, so nothing of the last one carries over. The view given
 * to show must be one newView made, because it is cast back to QChartView unchecked.
 */
#include "charts/barchart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QHorizontalBarSeries>
#include <QPainter>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace zelvor {

namespace {

// A month's days are named under their bars; a longer period's would run into each other.
constexpr int kNamedCategories = 31;
constexpr qreal kLabelScale = 0.85;

QWidget* newView(QWidget* box, const char* name)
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

QAbstractBarSeries* seriesOf(const BarChart& chart)
{
    QAbstractBarSeries* series = nullptr;
    if (chart.kind == BarChart::Kind::Lying)
        series = new QHorizontalBarSeries;
    else
        series = new QStackedBarSeries;
    for (const BarSet& figures : chart.sets) {
        auto* set = new QBarSet(figures.name);
        set->append(figures.values);
        // The series takes ownership of the set, as the chart later does of the series.
        series->append(set);
    }
    return series;
}

void show(QWidget* view, const BarChart& figures)
{
    const bool lying = figures.kind == BarChart::Kind::Lying;
    auto* chart = new QChart;
    chart->setTitle(figures.title);
    QAbstractBarSeries* series = seriesOf(figures);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(figures.categories);
    // At 31 standing categories the names show, at 32 they are hidden; lying bars keep theirs at
    // any count.
    names->setLabelsVisible(figures.categories.size() <= kNamedCategories || lying);
    // A product's name and a day's date are read whole; the dates stand slanted to fit.
    names->setTruncateLabels(false);
    if (!lying)
        names->setLabelsAngle(-45);
    QFont small = names->labelsFont();
    small.setPointSizeF(small.pointSizeF() * kLabelScale);
    names->setLabelsFont(small);
    auto* amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(names, lying ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(amounts, lying ? Qt::AlignBottom : Qt::AlignLeft);
    // An axis can be attached only once the chart holds both it and the series, so this follows
    // addSeries and addAxis.
    series->attachAxis(names);
    series->attachAxis(amounts);
    chart->legend()->setVisible(!lying);
    chart->legend()->setAlignment(Qt::AlignTop);
    auto* chartView = static_cast<QChartView*>(view);
    // setChart hands the previous chart back to the caller instead of deleting it, so it is
    // fetched first and deleted once the view has let go of it.
    QChart* old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}

const ChartDrawing kDrawing{.newView = newView, .show = show};

} // namespace

} // namespace zelvor

// The entry kChartDrawingEntry names.
extern "C" Q_DECL_EXPORT const zelvor::ChartDrawing* zelvorChartDrawing1()
{
    return &zelvor::kDrawing;
}
