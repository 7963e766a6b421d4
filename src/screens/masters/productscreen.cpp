/*
 * Adds products to the store and changes stored ones through one set of boxes. Add opens the
 * company panel, and a picked company fills its code, its name and the next serial before Save
 * stores the boxes. Typing in Company Code lists products instead, and a picked product fills the
 * boxes and enables Update. Both writes collect the boxes through fields() and empty them once
 * done. No flag records whether a product is being added or changed: the enabled state of Save and
 * Update is the only sign of it.
 */
#include "screens/masters/productscreen.h"

#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/ownergate.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/masters/productcontrols.h"

#include <QPushButton>

namespace zelvor {

using namespace productctl;

namespace {

using K = ControlKind;

// The company panel's row stands before the rows that name it as parent, and those rows count left
// and top from the panel's corner: the company list at left 120 with width 5055 ends at 5175,
// exactly the panel's width. The product list runs from top 600 to 3255, so while it is shown it
// covers the boxes from Company Short Name down to part of Product Short Name.
const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kCompanyCodeLabel, .left = 720, .top = 240, .width = 2280, .height = 420, .caption = "Company Code"},
    {.kind = K::Label, .name = kCompanyShortNameLabel, .left = 720, .top = 720, .width = 2280, .height = 420, .caption = "Company Short Name"},
    {.kind = K::Label, .name = kSerialLabel, .left = 720, .top = 1320, .width = 2280, .height = 420, .caption = "Product Sr. No"},
    {.kind = K::Label, .name = kMfgNameLabel, .left = 720, .top = 1920, .width = 2280, .height = 420, .caption = "Mfg Name"},
    {.kind = K::Label, .name = kNameLabel, .left = 720, .top = 2520, .width = 2280, .height = 420, .caption = "Product Name"},
    {.kind = K::Label, .name = kShortNameLabel, .left = 720, .top = 3120, .width = 2280, .height = 420, .caption = "Product Short Name"},
    {.kind = K::Label, .name = kItemCodeLabel, .left = 720, .top = 3720, .width = 2280, .height = 375, .caption = "Item Code"},
    {.kind = K::Label, .name = kMrpLabel, .left = 720, .top = 4320, .width = 2280, .height = 375, .caption = "MRP"},
    {.kind = K::Label, .name = kWholesaleRateLabel, .left = 720, .top = 4800, .width = 2280, .height = 495, .caption = "Wholesale Rate"},
    {.kind = K::Label, .name = kSalesRateLabel, .left = 720, .top = 5400, .width = 2280, .height = 450, .caption = "Sales Rate"},
    {.kind = K::Label, .name = kBoxNoLabel, .left = 840, .top = 6000, .width = 2160, .height = 420, .caption = "Boxno"},
    {.kind = K::Text, .name = kCompanyCode, .left = 3120, .top = 240, .width = 4335, .height = 420},
    {.kind = K::Text, .name = kCompanyShortName, .left = 3120, .top = 720, .width = 4335, .height = 420},
    {.kind = K::Text, .name = kSerial, .left = 3120, .top = 1320, .width = 4335, .height = 420},
    {.kind = K::Text, .name = kMfgName, .left = 3120, .top = 1920, .width = 4335, .height = 420},
    {.kind = K::Text, .name = kName, .left = 3120, .top = 2520, .width = 4335, .height = 420},
    {.kind = K::Text, .name = kShortName, .left = 3120, .top = 3120, .width = 4335, .height = 420},
    {.kind = K::Text, .name = kItemCode, .left = 3120, .top = 3720, .width = 4335, .height = 375},
    {.kind = K::Text, .name = kMrp, .left = 3120, .top = 4320, .width = 4335, .height = 375},
    {.kind = K::Text, .name = kWholesaleRate, .left = 3120, .top = 4800, .width = 4335, .height = 495},
    {.kind = K::Text, .name = kSalesRate, .left = 3120, .top = 5400, .width = 4335, .height = 450},
    {.kind = K::Text, .name = kBoxNo, .left = 3120, .top = 6000, .width = 1335, .height = 420},
    // Made after the fields it covers while shown.
    {.kind = K::Grid, .name = kProductList, .left = 3120, .top = 600, .width = 5775, .height = 2655, .hidden = true, .purpose = "product list"},
    {.kind = K::Box, .name = kCompanyPanel, .left = 9120, .top = 1680, .width = 5175, .height = 3615, .hidden = true, .purpose = "company search"},
    {.kind = K::Label, .name = kCompanySearchLabel, .left = 120, .top = 120, .width = 855, .height = 255, .caption = "search", .parent = kCompanyPanel},
    {.kind = K::Text, .name = kCompanySearch, .left = 1560, .top = 120, .width = 3375, .height = 375, .parent = kCompanyPanel},
    {.kind = K::Grid, .name = kCompanyList, .left = 120, .top = 720, .width = 5055, .height = 2655, .parent = kCompanyPanel, .purpose = "company list"},
    {.kind = K::Button, .name = kAdd, .left = 720, .top = 6720, .width = 975, .height = 495, .caption = "&Add"},
    {.kind = K::Button, .name = kSave, .left = 1920, .top = 6720, .width = 855, .height = 495, .caption = "&Save"},
    {.kind = K::Button, .name = kUpdate, .left = 3000, .top = 6720, .width = 1095, .height = 495, .caption = "&Update"},
    {.kind = K::Button, .name = kDelete, .left = 4320, .top = 6720, .width = 975, .height = 495, .caption = "&Delete"},
    {.kind = K::Button, .name = kCancel, .left = 5520, .top = 6720, .width = 975, .height = 495, .caption = "Ca&ncel"},
    {.kind = K::Button, .name = kClose, .left = 6720, .top = 6720, .width = 855, .height = 495, .caption = "&Close"},
};

// What Save and Update empty.
const QStringList kProductBoxes = {kCompanyCode, kSerial,    kMfgName,          kName, kItemCode, kMrp, kWholesaleRate,
                                   kSalesRate,   kShortName, kCompanyShortName, kBoxNo};

// Shared by both lists. A twip is 1/1440 inch, so 3000 is a little over two inches and leaves 2775
// of the product list's 5775 for its other columns.
constexpr int kWideColumnTwips = 3000;

} // namespace

// The controls are built from the layout in the initializer list, so each lookup by name in the
// body finds its control. The lists must be made after that, because they are handed pointers to
// these boxes and grids.
ProductMasterScreen::ProductMasterScreen(AppContext& context, QWidget* parent)
    : Screen(kProductMasterForm, QStringLiteral("Product Master"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    // Tab leads from Boxno straight to Save, so a product can be typed and stored from the
    // keyboard. The order differs from that of the layout table, which decides what lies on top.
    m_controls.setTabOrder(
        {kProductList, kCompanyCode,   kCompanyShortName, kSerial, kMfgName, kName,  kShortName,     kItemCode,
         kMrp,         kWholesaleRate, kSalesRate,        kBoxNo,  kSave,    kClose, kCompanySearch, kCompanyList,
         kAdd,         kUpdate,        kDelete,           kCancel});
    // Only a pick fills this box. fields() does not read it, so text typed here would never reach
    // the store.
    m_controls.text(kCompanyShortName)->setReadOnly(true);
    makeLists();
    connectButtons();
    upperCaseTyping(this);
    // Nothing can be written until there is something to write: add() enables Save and
    // pickProduct() enables Update.
    m_controls.enable({kSave, kUpdate, kDelete}, false);
    // The screen opens in its first field, and Tab runs round its fields without stopping on the screen itself.
    setOpeningControl(m_controls.text(kCompanyCode));
}

// Both lists leave picks to this screen, because a pick here does more than put a name in the
// search box: a company also needs its next serial, and a product fills the whole form.
void ProductMasterScreen::makeLists()
{
    m_companies = new SuggestionList(
        m_context,
        {.searchBox = m_controls.text(kCompanySearch),
         .list = m_controls.grid(kCompanyList),
         .shownPart = m_controls.widget(kCompanyPanel),
         .rows = companyNames(),
         .handlesPicks = false,
         // The panel opens by Add and closes by a pick, not by the search box.
         .showOnClick = false,
         .escapeHides = false},
        this);
    Grid* companyList = m_controls.grid(kCompanyList);
    connect(companyList, &Grid::clicked, this, [this] { pickCompany(); });
    // Enter does the same as a click, so a company can be chosen without the mouse.
    connect(companyList, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pickCompany();
    });

    m_products = new SuggestionList(
        m_context,
        {.searchBox = m_controls.text(kCompanyCode),
         .list = m_controls.grid(kProductList),
         .pages = productMasterNames(),
         .pickColumn = -1,
         .handlesPicks = false},
        this);
    connect(m_controls.grid(kProductList), &Grid::clicked, this, [this] { pickProduct(); });
    // A click in the search box empties Product Name alone. The other boxes keep their text until
    // a pick or a write replaces it.
    connect(m_controls.text(kCompanyCode), &TextBox::clicked, this, [this] { m_controls.text(kName)->clear(); });
}

void ProductMasterScreen::connectButtons()
{
    // The lambda copies the member pointer, since this helper's arguments are gone by the time a
    // button is clicked. closeScreen is inherited from Screen, and its pointer converts to one of
    // this class, so it fits the same helper.
    auto onClick = [this](const char* name, void (ProductMasterScreen::*action)()) {
        connect(m_controls.button(QLatin1String(name)), &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    onClick(kAdd, &ProductMasterScreen::add);
    onClick(kSave, &ProductMasterScreen::save);
    onClick(kUpdate, &ProductMasterScreen::update);
    onClick(kCancel, &ProductMasterScreen::cancel);
    onClick(kClose, &ProductMasterScreen::closeScreen);
}

// Each activation takes back the right to write, so a product half entered before it needs Add or
// a new pick again. The wide column is 0 in the product list but 1 in the company list, whose
// column 0 holds the code.
void ProductMasterScreen::onActivated()
{
    m_controls.enable({kSave, kUpdate, kDelete}, false);
    m_controls.grid(kProductList)->setColumnWidthTwips(0, kWideColumnTwips);
    m_controls.grid(kCompanyList)->setColumnWidthTwips(1, kWideColumnTwips);
}

// Save is enabled here and not by the pick that follows. Focus goes to the search box so that
// typing looks for a company at once.
void ProductMasterScreen::add()
{
    m_companies->show();
    m_controls.enable({kSave}, true);
    m_controls.text(kCompanySearch)->setFocus();
}

// Copies the picked company into the boxes and proposes the next serial under it. The serial is
// worked out at the pick, not at Save.
void ProductMasterScreen::pickCompany()
{
    if (!m_companies->checkPick())
        return;
    const Grid* list = m_controls.grid(kCompanyList);
    const QString code = list->text(list->row(), 0);
    const QString name = list->text(list->row(), 1);
    // Read before any box is written, so a failure in the store leaves the boxes and the panel as
    // they were.
    qint64 serial = 0;
    if (!guarded(m_context.messages, [&] { serial = nextProductSerial(m_context.store, code); }))
        return;
    m_controls.setTextOf(kCompanyShortName, code);
    m_controls.setTextOf(kCompanyCode, code);
    m_controls.setTextOf(kMfgName, name);
    m_controls.setTextOf(kSerial, QString::number(serial));
    m_companies->hide();
    // The boxes above Product Name are filled by now, so typing goes on from there.
    m_controls.text(kName)->setFocus();
}

// Looks the product up by the text of the current cell, not by its row, so the column clicked
// matters. This is the only place that enables Update, which therefore needs a loaded product.
void ProductMasterScreen::pickProduct()
{
    if (!m_products->checkPick())
        return;
    const QString name = m_controls.grid(kProductList)->currentText();
    // Tells two outcomes apart: a failed lookup ends in the guard, while a lookup that finds
    // nothing leaves this empty.
    std::optional<ProductFields> product;
    if (!guarded(m_context.messages, [&] { product = findProduct(m_context.store, name); }))
        return;
    // A cell that names no product (a short name, say) leaves the screen as it was.
    if (!product) {
        m_context.messages.show(QStringLiteral("Wrong Selection"));
        return;
    }
    showProduct(*product);
    m_controls.enable({kUpdate}, true);
    m_products->hide();
}

// fields() runs inside the guard because it throws on a bad figure. With "abc" as MRP nothing is
// stored, Save stays enabled and the boxes keep their text to be corrected. After a completed save
// the next product needs Add again.
void ProductMasterScreen::save()
{
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = saveProduct(m_context.store, fields()); }))
        return;
    m_context.messages.tell(result);
    m_controls.enable({kSave}, false);
    clearProduct();
}

void ProductMasterScreen::update()
{
    Outcome result;
    // Asked before the boxes are read. A refusal leaves Update enabled and the changes on the
    // screen, so the user can try again.
    if (!ownerAllows(m_context, OwnerDeed::ChangeMaster))
        return;
    if (!guarded(m_context.messages, [&] { result = updateProduct(m_context.store, fields()); }))
        return;
    m_controls.enable({kUpdate}, false);
    m_context.messages.tell(result);
    clearProduct();
}

// Ends adding or changing by disabling the buttons; the boxes keep their text.
void ProductMasterScreen::cancel()
{
    m_controls.enable({kUpdate, kSave, kDelete}, false);
}

// Braced values are evaluated in the order written, so the first bad figure is the one reported:
// with both MRP and Sales Rate wrong, the message names MRP.
ProductFields ProductMasterScreen::fields() const
{
    return {
        .cmpid = m_controls.textOf(kCompanyCode),
        .mfgName = m_controls.textOf(kMfgName),
        .psrno = m_controls.textOf(kSerial),
        .prodname = m_controls.textOf(kName),
        .shortName = m_controls.textOf(kShortName),
        .model = m_controls.textOf(kItemCode),
        .mrp = productFigure(m_controls.textOf(kMrp), kMrpField),
        .wr = productFigure(m_controls.textOf(kWholesaleRate), kWholesaleRateField),
        .rate = productFigure(m_controls.textOf(kSalesRate), kSalesRateField),
        .boxno = m_controls.textOf(kBoxNo),
    };
}

// Fills the boxes that fields() reads back at Update, figures as text. Company Code held the typed
// beginning of a name until now; it must be replaced by the product's company, since Update sends
// that box as cmpid.
void ProductMasterScreen::showProduct(const ProductFields& product)
{
    m_controls.setTextOf(kCompanyCode, product.cmpid);
    m_controls.setTextOf(kSerial, product.psrno);
    m_controls.setTextOf(kMfgName, product.mfgName);
    m_controls.setTextOf(kCompanyShortName, product.shortName);
    m_controls.setTextOf(kName, product.prodname);
    m_controls.setTextOf(kItemCode, product.model);
    m_controls.setTextOf(kMrp, productFigureText(product.mrp));
    m_controls.setTextOf(kShortName, product.shortName);
    m_controls.setTextOf(kWholesaleRate, productFigureText(product.wr));
    m_controls.setTextOf(kSalesRate, productFigureText(product.rate));
    m_controls.setTextOf(kBoxNo, product.boxno);
}

// Empties Company Code too, but not the search box inside the company panel.
void ProductMasterScreen::clearProduct()
{
    m_controls.empty(kProductBoxes);
}

} // namespace zelvor
