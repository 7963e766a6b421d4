#include "screens/stock/stockscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "shop/numbers.h"
#include "shop/stocklookup.h"
#include "screens/common/forms.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Frame, .name = "Frame1", .left = 1200, .top = 960, .width = 7455, .height = 2655, .caption = "Item Wise Stock Details"},
    {.kind = K::Label, .name = "Label1", .left = 120, .top = 360, .caption = "Product Name", .parent = "Frame1"},
    {.kind = K::Text, .name = "Text6", .left = 2160, .top = 360, .width = 3855, .height = 375, .parent = "Frame1"},
    {.kind = K::Label, .name = "Label2", .left = 120, .top = 960, .caption = "Product Id", .parent = "Frame1"},
    {.kind = K::Text, .name = "Text7", .left = 2160, .top = 960, .width = 3855, .height = 375, .parent = "Frame1"},
    {.kind = K::Label, .name = "Label6", .left = 120, .top = 1560, .caption = "Company Name", .parent = "Frame1"},
    {.kind = K::Text, .name = "Text8", .left = 2160, .top = 1560, .width = 3855, .height = 375, .parent = "Frame1"},
    {.kind = K::Label, .name = "Label8", .left = 120, .top = 2160, .caption = "Item Code", .parent = "Frame1"},
    {.kind = K::Text, .name = "Text9", .left = 2160, .top = 2160, .width = 3855, .height = 375, .parent = "Frame1"},
    {.kind = K::Text, .name = "Text2", .left = 6240, .top = 360, .width = 975, .height = 285, .caption = "Text2", .parent = "Frame1", .hidden = true},
    {.kind = K::Frame, .name = "Frame3", .left = 1200, .top = 3840, .width = 7455, .height = 2415, .caption = "Stock"},
    {.kind = K::Label, .name = "Label5", .left = 120, .top = 240, .caption = "Total Stock:", .parent = "Frame3"},
    {.kind = K::Text, .name = "Text3", .left = 2160, .top = 240, .width = 1335, .height = 375, .parent = "Frame3"},
    {.kind = K::Label, .name = "Label7", .left = 120, .top = 840, .caption = "Used Stock:", .parent = "Frame3"},
    {.kind = K::Text, .name = "Text4", .left = 2160, .top = 840, .width = 1335, .height = 375, .parent = "Frame3"},
    {.kind = K::Label, .name = "Label9", .left = 120, .top = 1440, .caption = "Available Stock:", .parent = "Frame3"},
    {.kind = K::Text, .name = "Text5", .left = 2160, .top = 1440, .width = 1335, .height = 375, .parent = "Frame3"},
    {.kind = K::Label, .name = "Label3", .left = 3600, .top = 720, .caption = "MRP", .parent = "Frame3"},
    {.kind = K::Text, .name = "Text1", .left = 5400, .top = 600, .width = 1815, .height = 495, .parent = "Frame3"},
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 3360, .top = 1680, .width = 6495, .height = 2415, .hidden = true},
    {.kind = K::Grid, .name = "MSHFlexGrid2", .left = 3360, .top = 3480, .width = 2415, .height = 1935, .hidden = true},
    {.kind = K::Button, .name = "Command1", .left = 1320, .top = 6840, .width = 1575, .height = 495, .caption = "&Close"},
};

// The lists' fixed column 0 is empty; the name is in column 1 and the rest of the row follows it.
constexpr int kNameColumn = 1;

} // namespace

StockScreen::StockScreen(AppContext& context, QWidget* parent)
    : Screen(kStockForm, QStringLiteral("Stock"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"MSHFlexGrid2", "MSHFlexGrid1", "Text5", "Text4", "Text3", "Text1", "Text6", "Text7",
                            "Text8", "Text9", "Command1"});
    upperCaseTyping(this);
    Grid* products = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    Grid* itemCodes = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    products->setFixedColumn(true);
    itemCodes->setFixedColumn(true);
    // Esc keeps the list shown: it stays until a pick.
    m_products = new SuggestionList(context,
                                    {.searchBox = m_controls.text(QStringLiteral("Text6")),
                                     .list = products,
                                     .pages = stockProductNames(),
                                     .handlesPicks = false,
                                     .showOnClick = false,
                                     .escapeHides = false},
                                    this);
    connect(products, &Grid::clicked, this, [this] { pickProduct(); });
    connect(products, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pickProductName();
    });
    connect(m_controls.text(QStringLiteral("Text9")), &TextBox::clicked, this, [itemCodes] {
        itemCodes->show();
        itemCodes->raise();
    });
    connect(itemCodes, &Grid::clicked, this, [this] { pickItemCode(); });
    connect(m_controls.button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { closeScreen(); });
    // The user comes here to type a product's name.
    setOpeningControl(m_controls.text(QStringLiteral("Text6")));
}

void StockScreen::onActivated()
{
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(kNameColumn, 3000);
}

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

void StockScreen::pickProduct()
{
    const Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    if (!isPick(list))
        return;
    const int r = list->row();
    m_controls.setTextOf("Text6", list->text(r, kNameColumn));
    m_controls.setTextOf("Text7", list->text(r, kNameColumn + 1));
    m_controls.setTextOf("Text8", list->text(r, kNameColumn + 2));
    m_controls.setTextOf("Text2", list->text(r, kNameColumn + 3));
    m_products->hide();
    const double psrno = leadingNumber(m_controls.textOf("Text7"));
    const QString cmpid = m_controls.textOf("Text2");
    guarded(m_context.messages, [&] {
        showFigures(productTotals(m_context.store, psrno, cmpid));
        m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setRows(productItemCodes(m_context.store, psrno, cmpid));
    });
}

void StockScreen::pickProductName()
{
    const Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    if (!isPick(list))
        return;
    m_controls.setTextOf("Text6", list->text(list->row(), kNameColumn));
    m_products->hide();
}

void StockScreen::pickItemCode()
{
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    if (!isPick(list))
        return;
    m_controls.setTextOf("Text9", list->text(list->row(), kNameColumn));
    list->hide();
    guarded(m_context.messages, [&] {
        const std::optional<RateGroup> group = firstRateGroup(m_context.store, m_controls.textOf("Text9"), m_controls.textOf("Text6"));
        if (!group)
            return;
        showFigures(group->figures);
        m_controls.setTextOf("Text1", group->rate);
    });
}

void StockScreen::showFigures(const StockSums& figures)
{
    m_controls.setTextOf("Text3", figures.total);
    m_controls.setTextOf("Text4", figures.used);
    m_controls.setTextOf("Text5", figures.available);
}

} // namespace zelvor
