#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

struct AppContext;

// Form17: adds companies, the makers products belong to. Edit and Delete do nothing.
class CompanyMasterScreen : public Screen {
    Q_OBJECT
public:
    explicit CompanyMasterScreen(AppContext& context, QWidget* parent = nullptr);

private:
    void save();
    void clearFields();

    AppContext& m_context;
    Controls m_controls;
};

} // namespace zelvor
