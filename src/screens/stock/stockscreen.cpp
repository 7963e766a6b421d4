#include "screens/stock/stockscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "shop/numbers.h"
#include "shop/stocklookup.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {K::Frame, "Frame1", 1200, 960, 7455, 2655, "Item Wise Stock Details"},
    {K::Label, "Label1", 120, 360, 0, 0, "Product Name", "Frame1"},
    {K::Text, "Text6", 2160, 360, 3855, 375, "", "Frame1"},
    {K::Label, "Label2", 120, 960, 0, 0, "Product Id", "Frame1"},
    {K::Text, "Text7", 2160, 960, 3855, 375, "", "Frame1"},
    {K::Label, "Label6", 120, 1560, 0, 0, "Company Name", "Frame1"},
    {K::Text, "Text8", 2160, 1560, 3855, 375, "", "Frame1"},
    {K::Label, "Label8", 120, 2160, 0, 0, "Item Code", "Frame1"},
    {K::Text, "Text9", 2160, 2160, 3855, 375, "", "Frame1"},
    {K::Text, "Text2", 6240, 360, 975, 285, "Text2", "Frame1", true},
    {K::Frame, "Frame3", 1200, 3840, 7455, 2415, "Stock"},
    {K::Label, "Label5", 120, 240, 0, 0, "Total Stock:", "Frame3"},
    {K::Text, "Text3", 2160, 240, 1335, 375, "", "Frame3"},
    {K::Label, "Label7", 120, 840, 0, 0, "Used Stock:", "Frame3"},
    {K::Text, "Text4", 2160, 840, 1335, 375, "", "Frame3"},
    {K::Label, "Label9", 120, 1440, 0, 0, "Available Stock:", "Frame3"},
    {K::Text, "Text5", 2160, 1440, 1335, 375, "", "Frame3"},
    {K::Label, "Label3", 3600, 720, 0, 0, "MRP", "Frame3"},
    {K::Text, "Text1", 5400, 600, 1815, 495, "", "Frame3"},
    {K::Grid, "MSHFlexGrid1", 3360, 1680, 6495, 2415, "", "", true},
    {K::Grid, "MSHFlexGrid2", 3360, 3480, 2415, 1935, "", "", true},
    {K::Button, "Command1", 1320, 6840, 1575, 495, "&Close"},
};

// The lists' fixed column 0 is empty; the name is in column 1 and the rest of the row follows it.
constexpr int kNameColumn = 1;

} // namespace

StockScreen::StockScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Form13"), QStringLiteral("Stock"), parent), m_context(context),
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
        if (code == 13)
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
    setField("Text6", list->text(r, kNameColumn));
    setField("Text7", list->text(r, kNameColumn + 1));
    setField("Text8", list->text(r, kNameColumn + 2));
    setField("Text2", list->text(r, kNameColumn + 3));
    m_products->hide();
    const double psrno = leadingNumber(field("Text7"));
    const QString cmpid = field("Text2");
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
    setField("Text6", list->text(list->row(), kNameColumn));
    m_products->hide();
}

void StockScreen::pickItemCode()
{
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    if (!isPick(list))
        return;
    setField("Text9", list->text(list->row(), kNameColumn));
    list->hide();
    guarded(m_context.messages, [&] {
        const std::optional<RateGroup> group = firstRateGroup(m_context.store, field("Text9"), field("Text6"));
        if (!group)
            return;
        showFigures(group->figures);
        setField("Text1", group->rate);
    });
}

void StockScreen::showFigures(const StockSums& figures)
{
    setField("Text3", figures.total);
    setField("Text4", figures.used);
    setField("Text5", figures.available);
}

QString StockScreen::field(const char* name) const
{
    return m_controls.text(QLatin1String(name))->text();
}

void StockScreen::setField(const char* name, const QString& text) const
{
    m_controls.text(QLatin1String(name))->setText(text);
}

} // namespace zelvor
