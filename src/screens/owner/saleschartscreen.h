#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"
#include "screens/owner/savefile.h"

class QChartView;

namespace zelvor {

// The sales chart: a period's daily sales as bars, cash and credit stacked, and the ten products
// that sold most, saved as a PNG picture on request.
class SalesChartScreen : public Screen {
    Q_OBJECT
public:
    explicit SalesChartScreen(AppContext& context, SaveFileAsker ask = askWhereToSave);

private:
    void showPeriod();
    void saveAsPng();
    void savePicture(const QString& path);

    AppContext& m_context;
    Controls m_controls;
    SaveFileAsker m_ask;
    QChartView* m_daily = nullptr;
    QChartView* m_products = nullptr;
};

} // namespace zelvor
