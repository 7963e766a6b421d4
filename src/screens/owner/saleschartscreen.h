#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

#include <functional>

class QChartView;

namespace zelvor {

// Where a saved chart goes, as the user picks it; empty when they cancel.
using PickPngFile = std::function<QString(QWidget* parent)>;
QString askForPngFile(QWidget* parent);

// The sales chart: a period's daily sales as bars, cash and credit stacked, and the ten products
// that sold most, saved as a PNG picture on request.
class SalesChartScreen : public Screen {
    Q_OBJECT
public:
    explicit SalesChartScreen(AppContext& context, PickPngFile pick = askForPngFile);

private:
    void showPeriod();
    void saveAsPng();

    AppContext& m_context;
    Controls m_controls;
    PickPngFile m_pick;
    QChartView* m_daily = nullptr;
    QChartView* m_products = nullptr;
};

} // namespace zelvor
