/*
 * Builds the Stock form from a layout table and fills it from picks in two lists. Typing in the
 * product box works the product list through SuggestionList, while the picks are handled here. A
 * click on a product runs pickProduct, which fills the boxes, shows the product's totals and loads
 * its item codes. A click on an item code runs pickItemCode, which replaces those totals with the
 * figures of one rate group. A product must therefore be clicked first, since that is what fills
 * the item code list.
 */
#include "screens/stock/stockscreen.h"

#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/stock/stockcontrols.h"
#include "shop/values/numbers.h"
#include "shop/stock/stocklookup.h"

#include <QPushButton>

namespace zelvor {

using namespace stockctl;

namespace {

using K = ControlKind;

// Frames come before the controls that name them as parent, and such a control is placed from its
// frame's corner. The two lists have no parent, so their places include the frame's: the item code
// box starts at 1200 + 2160 = 3360 across and ends at 960 + 2160 + 375 = 3495 down, and its list
// opens at 3360, 3480. Moving the frame means moving both lists too.
const ControlSpec kLayout[] = {
    {.kind = K::Frame, .name = kProductFrame, .left = 1200, .top = 960, .width = 7455, .height = 2655, .caption = "Item Wise Stock Details"},
    {.kind = K::Label, .name = kProductLabel, .left = 120, .top = 360, .caption = "Product Name", .parent = kProductFrame},
    {.kind = K::Text, .name = kProduct, .left = 2160, .top = 360, .width = 3855, .height = 375, .parent = kProductFrame},
    {.kind = K::Label, .name = kSerialLabel, .left = 120, .top = 960, .caption = "Product Id", .parent = kProductFrame},
    {.kind = K::Text, .name = kSerial, .left = 2160, .top = 960, .width = 3855, .height = 375, .parent = kProductFrame},
    {.kind = K::Label, .name = kCompanyLabel, .left = 120, .top = 1560, .caption = "Company Name", .parent = kProductFrame},
    {.kind = K::Text, .name = kCompany, .left = 2160, .top = 1560, .width = 3855, .height = 375, .parent = kProductFrame},
    {.kind = K::Label, .name = kItemCodeLabel, .left = 120, .top = 2160, .caption = "Item Code", .parent = kProductFrame},
    {.kind = K::Text, .name = kItemCode, .left = 2160, .top = 2160, .width = 3855, .height = 375, .parent = kProductFrame},
    {.kind = K::Text, .name = kCompanyId, .left = 6240, .top = 360, .width = 975, .height = 285, .caption = "Text2", .parent = kProductFrame, .hidden = true, .purpose = "Company code"},
    {.kind = K::Frame, .name = kStockFrame, .left = 1200, .top = 3840, .width = 7455, .height = 2415, .caption = "Stock"},
    {.kind = K::Label, .name = kTotalLabel, .left = 120, .top = 240, .caption = "Total Stock:", .parent = kStockFrame},
    {.kind = K::Text, .name = kTotal, .left = 2160, .top = 240, .width = 1335, .height = 375, .parent = kStockFrame},
    {.kind = K::Label, .name = kUsedLabel, .left = 120, .top = 840, .caption = "Used Stock:", .parent = kStockFrame},
    {.kind = K::Text, .name = kUsed, .left = 2160, .top = 840, .width = 1335, .height = 375, .parent = kStockFrame},
    {.kind = K::Label, .name = kAvailableLabel, .left = 120, .top = 1440, .caption = "Available Stock:", .parent = kStockFrame},
    {.kind = K::Text, .name = kAvailable, .left = 2160, .top = 1440, .width = 1335, .height = 375, .parent = kStockFrame},
    {.kind = K::Label, .name = kMrpLabel, .left = 3600, .top = 720, .caption = "MRP", .parent = kStockFrame},
    {.kind = K::Text, .name = kMrp, .left = 5400, .top = 600, .width = 1815, .height = 495, .parent = kStockFrame},
    {.kind = K::Grid, .name = kProductList, .left = 3360, .top = 1680, .width = 6495, .height = 2415, .hidden = true, .purpose = "product list"},
    {.kind = K::Grid, .name = kItemCodeList, .left = 3360, .top = 3480, .width = 2415, .height = 1935, .hidden = true, .purpose = "item code list"},
    {.kind = K::Button, .name = kClose, .left = 1320, .top = 6840, .width = 1575, .height = 495, .caption = "&Close"},
};

// The lists' fixed column 0 is empty; the name is in column 1 and the rest of the row follows it.
constexpr int kNameColumn = 1;

} // namespace

// The controls are built from kLayout in the initialiser list, so the body can already look them
// up by name. The SuggestionList gets this screen as its parent.
StockScreen::StockScreen(AppContext& context, QWidget* parent)
    : Screen(kStockForm, QStringLiteral("Stock"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder(
        {kItemCodeList, kProductList, kAvailable, kUsed, kTotal, kMrp, kProduct, kSerial, kCompany, kItemCode, kClose});
    upperCaseTyping(this);
    Grid* products = m_controls.grid(kProductList);
    Grid* itemCodes = m_controls.grid(kItemCodeList);
    products->setFixedColumn(true);
    itemCodes->setFixedColumn(true);
    // Esc keeps the list shown: it stays until a pick.
    m_products = new SuggestionList(context,
                                    {.searchBox = m_controls.text(kProduct),
                                     .list = products,
                                     .pages = stockProductNames(),
                                     .handlesPicks = false,
                                     .showOnClick = false,
                                     .escapeHides = false},
                                    this);
    // With handlesPicks off, these connections decide what a pick does: a click loads the whole
    // product, while Enter copies only its name.
    connect(products, &Grid::clicked, this, [this] { pickProduct(); });
    connect(products, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pickProductName();
    });
    // The list overlaps the frames, so it is raised as well as shown.
    connect(m_controls.text(kItemCode), &TextBox::clicked, this, [itemCodes] {
        itemCodes->show();
        itemCodes->raise();
    });
    connect(itemCodes, &Grid::clicked, this, [this] { pickItemCode(); });
    connect(m_controls.button(kClose), &QPushButton::clicked, this, [this] { closeScreen(); });
    // The user comes here to type a product's name.
    setOpeningControl(m_controls.text(kProduct));
}

// Widens the name column each time the screen is activated; 3000 twips are a little over two
// inches, at 1440 to the inch.
void StockScreen::onActivated()
{
    m_controls.grid(kProductList)->setColumnWidthTwips(kNameColumn, 3000);
}

// Row 0 holds the headings, so a pick needs row 1 or below, and a column no further right than the
// name. Row 3 with column 0 or 1 passes; row 3 with column 2 shows a message and gives false.
// Callers then read the name from kNameColumn, whichever of the two columns was current.
bool StockScreen::isPick(const Grid* list) const
{
    if (list->row() < 1) {
        m_context.messages.show(QStringLiteral(" Wrong selection"));
        return false;
    }
    if (list->col() > kNameColumn) {
        m_context.messages.show(QStringLiteral("Wrong Selection"));
        return false;
    }
    return true;
}

// Reads the picked row as name, serial number, company name and company id, in columns 1 to 4. The
// boxes are filled and the list hidden before the guarded lookups, so they keep the pick even if a
// lookup throws.
void StockScreen::pickProduct()
{
    const Grid* list = m_controls.grid(kProductList);
    if (!isPick(list))
        return;
    const int r = list->row();
    // The product's key is the picked row's; the boxes only show it.
    const QString serial = list->text(r, kNameColumn + 1);
    const QString cmpid = list->text(r, kNameColumn + 3);
    m_controls.setTextOf(kProduct, list->text(r, kNameColumn));
    m_controls.setTextOf(kSerial, serial);
    m_controls.setTextOf(kCompany, list->text(r, kNameColumn + 2));
    m_controls.setTextOf(kCompanyId, cmpid);
    m_products->hide();
    // The lookups take the serial number as a number but the company id as text.
    const double psrno = leadingNumber(serial);
    guarded(m_context.messages, [&] {
        showFigures(productTotals(m_context.store, psrno, cmpid));
        m_controls.grid(kItemCodeList)->setRows(productItemCodes(m_context.store, psrno, cmpid));
    });
}

// Leaves the serial number, company, figures and item codes as they are; only pickProduct loads
// those.
void StockScreen::pickProductName()
{
    const Grid* list = m_controls.grid(kProductList);
    if (!isPick(list))
        return;
    m_controls.setTextOf(kProduct, list->text(list->row(), kNameColumn));
    m_products->hide();
}

// The item code goes into its box before the lookup, because firstRateGroup is given the texts of
// the item code and product boxes rather than the product's keys.
void StockScreen::pickItemCode()
{
    Grid* list = m_controls.grid(kItemCodeList);
    if (!isPick(list))
        return;
    m_controls.setTextOf(kItemCode, list->text(list->row(), kNameColumn));
    list->hide();
    guarded(m_context.messages, [&] {
        const std::optional<RateGroup> group =
            firstRateGroup(m_context.store, m_controls.textOf(kItemCode), m_controls.textOf(kProduct));
        // This leaves only the lambda: with no rate group, the figures and the MRP already shown
        // stay.
        if (!group)
            return;
        showFigures(group->figures);
        m_controls.setTextOf(kMrp, group->rate);
    });
}

void StockScreen::showFigures(const StockSums& figures)
{
    m_controls.setTextOf(kTotal, figures.total);
    m_controls.setTextOf(kUsed, figures.used);
    m_controls.setTextOf(kAvailable, figures.available);
}

} // namespace zelvor
