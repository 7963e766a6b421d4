#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

class Grid;
class SuggestionList;
struct StockSums;

// The Stock screen: a product's bought, sold and in-hand quantities, in total or for one
// rate group of one of its item codes.
class StockScreen : public Screen {
    Q_OBJECT
public:
    explicit StockScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    bool isPick(const Grid* list) const;
    void pickProduct();
    void pickProductName();
    void pickItemCode();
    void showFigures(const StockSums& figures);

    AppContext& m_context;
    Controls m_controls;
    SuggestionList* m_products = nullptr;
};

} // namespace zelvor
