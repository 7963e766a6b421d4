#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"
#include "screens/owner/savefile.h"

namespace zelvor {

class SuggestionList;

// The products at or below their reorder level, listed afresh each time the screen comes to the
// front; a product's level is set here, and the list printed or exported as CSV.
class LowStockScreen : public Screen {
    Q_OBJECT
public:
    explicit LowStockScreen(AppContext& context, SaveFileAsker ask = askWhereToSave);

protected:
    void onActivated() override;

private:
    void listProducts();
    void setLevel();
    void printList();
    void previewList();
    void exportList();
    void exportTo(const QString& path);

    AppContext& m_context;
    Controls m_controls;
    SaveFileAsker m_ask;
    SuggestionList* m_names = nullptr;
};

} // namespace zelvor
