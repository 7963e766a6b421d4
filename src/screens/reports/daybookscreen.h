#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

struct DayBookVariant;

// Today's vouchers and their total, read again each time the screen becomes active.
class DayBookScreen : public Screen {
    Q_OBJECT
public:
    DayBookScreen(AppContext& context, const DayBookVariant& variant);

protected:
    void onActivated() override;

private:
    AppContext& m_context;
    const DayBookVariant& m_variant;
    Controls m_controls;
};

} // namespace zelvor
