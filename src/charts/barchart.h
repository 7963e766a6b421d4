#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zelvor {

// One row of bars: its name in the legend, and a figure for each category.
struct BarSet {
    QString name;
    QList<double> values;
};

// A chart of bars as a screen shows it: bars standing up over the categories, the sets stacked
// on each other, or bars lying along the categories, the largest figure at the top.
struct BarChart {
    enum class Kind { Stacked, Lying };
    Kind kind = Kind::Stacked;
    QString title;
    QStringList categories;
    QList<BarSet> sets;
};

// What the charts module offers: a view filling a box of a screen, named for the tests and
// described for a screen reader by the box; and a chart put on a view, in place of the one it had.
struct ChartDrawing {
    QWidget* (*newView)(QWidget* box, const char* name);
    void (*show)(QWidget* view, const BarChart& chart);
};

inline constexpr char kChartsModule[] = "zelvor-charts";
// The module's entry, returning its ChartDrawing. Named anew whenever ChartDrawing or BarChart
// changes, so that a module of another build is refused instead of misread.
inline constexpr char kChartDrawingEntry[] = "zelvorChartDrawing1";
using ChartDrawingEntry = const ChartDrawing* (*)();

} // namespace zelvor
