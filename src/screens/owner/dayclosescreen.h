#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

struct ReceiptDocument;

// The day close: a day's figures as stored, the cash counted typed by the owner, the close stored
// with who closed it and when, and every close of that day, the newest first.
class DayCloseScreen : public Screen {
    Q_OBJECT
public:
    explicit DayCloseScreen(AppContext& context);

protected:
    void onActivated() override;

private:
    void showDay();
    void closeDay();
    void printDay();
    void previewDay();
    // Read afresh from the store for the day picked.
    ReceiptDocument printout() const;

    AppContext& m_context;
    Controls m_controls;
};

} // namespace zelvor
