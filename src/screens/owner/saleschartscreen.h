#pragma once

#include "charts/barchart.h"
#include "screens/common/controls.h"
#include "screens/common/screen.h"
#include "screens/owner/savefile.h"

namespace zelvor {

// The sales chart: a period's daily sales as bars, cash and credit stacked, and the ten products
// that sold most, saved as a PNG picture on request. The charts are drawn by the charts module.
class SalesChartScreen : public Screen {
    Q_OBJECT
public:
    SalesChartScreen(AppContext& context, const ChartDrawing& drawing, SaveFileAsker ask = askWhereToSave);

private:
    void showPeriod();
    void saveAsPng();
    void savePicture(const QString& path);

    AppContext& m_context;
    Controls m_controls;
    const ChartDrawing& m_drawing;
    SaveFileAsker m_ask;
    QWidget* m_daily = nullptr;
    QWidget* m_products = nullptr;
};

} // namespace zelvor
