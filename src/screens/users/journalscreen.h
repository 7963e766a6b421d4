#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

struct AppContext;

// The Journal screen (the owner's): who did what, between two dates, by one user or of one action,
// and the numbering gaps of the vouchers with what the journal says became of each missing number.
// Its lists export as CSV, as every list does.
class JournalScreen : public Screen {
    Q_OBJECT
public:
    explicit JournalScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    AppContext& m_context;
    Controls m_controls;
};

} // namespace zelvor
