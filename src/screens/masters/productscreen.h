#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"
#include "shop/masters/productmaster.h"

namespace zelvor {

struct AppContext;
class SuggestionList;

// Form14: adds products under a company picked from the search panel, finds a product by
// the beginning of its name in "Company Code", and changes the product loaded.
class ProductMasterScreen : public Screen {
    Q_OBJECT
public:
    explicit ProductMasterScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    void makeLists();
    void connectButtons();
    void add();
    void pickCompany();
    void pickProduct();
    void save();
    void update();
    void cancel();

    // The product in the boxes; InputError naming a figure box that holds no figure.
    ProductFields fields() const;
    void showProduct(const ProductFields& product);
    void clearProduct();

    AppContext& m_context;
    Controls m_controls;
    SuggestionList* m_companies = nullptr;
    SuggestionList* m_products = nullptr;
};

} // namespace zelvor
