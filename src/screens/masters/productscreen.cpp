#include "screens/masters/productscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {K::Label, "Label1", 720, 240, 2280, 420, "Company Code"},
    {K::Label, "Label16", 720, 720, 2280, 420, "Company Short Name"},
    {K::Label, "Label2", 720, 1320, 2280, 420, "Product Sr. No"},
    {K::Label, "Label3", 720, 1920, 2280, 420, "Mfg Name"},
    {K::Label, "Label4", 720, 2520, 2280, 420, "Product Name"},
    {K::Label, "Label15", 720, 3120, 2280, 420, "Product Short Name"},
    {K::Label, "Label5", 720, 3720, 2280, 375, "Item Code"},
    {K::Label, "Label6", 720, 4320, 2280, 375, "MRP"},
    {K::Label, "Label7", 720, 4800, 2280, 495, "Wholesale Rate"},
    {K::Label, "Label8", 720, 5400, 2280, 450, "Sales Rate"},
    {K::Label, "Label17", 840, 6000, 2160, 420, "Boxno"},
    {K::Text, "Text1", 3120, 240, 4335, 420},
    {K::Text, "Text16", 3120, 720, 4335, 420},
    {K::Text, "Text2", 3120, 1320, 4335, 420},
    {K::Text, "Text3", 3120, 1920, 4335, 420},
    {K::Text, "Text4", 3120, 2520, 4335, 420},
    {K::Text, "Text15", 3120, 3120, 4335, 420},
    {K::Text, "Text5", 3120, 3720, 4335, 375},
    {K::Text, "Text6", 3120, 4320, 4335, 375},
    {K::Text, "Text7", 3120, 4800, 4335, 495},
    {K::Text, "Text8", 3120, 5400, 4335, 450},
    {K::Text, "Text17", 3120, 6000, 1335, 420},
    // Made after the fields it covers while shown.
    {K::Grid, "MSHFlexGrid1", 3120, 600, 5775, 2655, "", "", true},
    {K::Box, "Picture1", 9120, 1680, 5175, 3615, "", "", true},
    {K::Label, "Label22", 120, 120, 855, 255, "search", "Picture1"},
    {K::Text, "Text19", 1560, 120, 3375, 375, "", "Picture1"},
    {K::Grid, "MSHFlexGrid2", 120, 720, 5055, 2655, "", "Picture1"},
    {K::Button, "Command1", 720, 6720, 975, 495, "&Add"},
    {K::Button, "Command5", 1920, 6720, 855, 495, "&Save"},
    {K::Button, "Command2", 3000, 6720, 1095, 495, "&Update"},
    {K::Button, "Command3", 4320, 6720, 975, 495, "&Delete"},
    {K::Button, "Command6", 5520, 6720, 975, 495, "Ca&ncel"},
    {K::Button, "Command4", 6720, 6720, 855, 495, "&Close"},
};

// What Save and Update empty.
const char* const kProductBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                     "Text7", "Text8", "Text15", "Text16", "Text17"};

constexpr int kWideColumnTwips = 3000;

} // namespace

ProductMasterScreen::ProductMasterScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Form14"), QStringLiteral("Product Master"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"MSHFlexGrid1", "Text1", "Text16", "Text2", "Text3", "Text4", "Text15", "Text5",
                            "Text6", "Text7", "Text8", "Text17", "Command5", "Command4", "Text19", "MSHFlexGrid2",
                            "Command1", "Command2", "Command3", "Command6"});
    m_controls.text(QStringLiteral("Text16"))->setReadOnly(true);
    makeLists();
    connectButtons();
    upperCaseTyping(this);
    for (const char* button : {"Command5", "Command2", "Command3"})
        enable(button, false);
    // The screen opens in its first field, and Tab runs round its fields without stopping on the screen itself.
    setOpeningControl(m_controls.text(QStringLiteral("Text1")));
}

void ProductMasterScreen::makeLists()
{
    m_companies = new SuggestionList(
        m_context,
        {.searchBox = m_controls.text(QStringLiteral("Text19")),
         .list = m_controls.grid(QStringLiteral("MSHFlexGrid2")),
         .shownPart = m_controls.widget(QStringLiteral("Picture1")),
         .statement = QStringLiteral("select cmpid, companyname from companymaster where %1")
                          .arg(m_context.store.startsWith(QStringLiteral("companyname"))),
         .handlesPicks = false,
         // The panel opens by Add and closes by a pick, not by the search box.
         .showOnClick = false,
         .escapeHides = false},
        this);
    Grid* companyList = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    connect(companyList, &Grid::clicked, this, [this] { pickCompany(); });
    connect(companyList, &Grid::keyPressed, this, [this](int code) {
        if (code == 13)
            pickCompany();
    });

    m_products = new SuggestionList(
        m_context,
        {.searchBox = m_controls.text(QStringLiteral("Text1")),
         .list = m_controls.grid(QStringLiteral("MSHFlexGrid1")),
         .pages = productMasterNames(),
         .pickColumn = -1,
         .handlesPicks = false},
        this);
    connect(m_controls.grid(QStringLiteral("MSHFlexGrid1")), &Grid::clicked, this, [this] { pickProduct(); });
    connect(m_controls.text(QStringLiteral("Text1")), &TextBox::clicked, this,
            [this] { m_controls.text(QStringLiteral("Text4"))->clear(); });
}

void ProductMasterScreen::connectButtons()
{
    auto onClick = [this](const char* name, void (ProductMasterScreen::*action)()) {
        connect(m_controls.button(QLatin1String(name)), &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    onClick("Command1", &ProductMasterScreen::add);
    onClick("Command5", &ProductMasterScreen::save);
    onClick("Command2", &ProductMasterScreen::update);
    onClick("Command6", &ProductMasterScreen::cancel);
    onClick("Command4", &ProductMasterScreen::closeScreen);
}

void ProductMasterScreen::onActivated()
{
    for (const char* button : {"Command5", "Command2", "Command3"})
        enable(button, false);
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kWideColumnTwips);
    m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setColumnWidthTwips(1, kWideColumnTwips);
}

void ProductMasterScreen::add()
{
    m_companies->show();
    enable("Command5", true);
    m_controls.text(QStringLiteral("Text19"))->setFocus();
}

void ProductMasterScreen::pickCompany()
{
    if (!m_companies->checkPick())
        return;
    const Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    const QString code = list->text(list->row(), 0);
    const QString name = list->text(list->row(), 1);
    qint64 serial = 0;
    if (!guarded(m_context.messages, [&] { serial = nextProductSerial(m_context.store, code); }))
        return;
    setBox("Text16", code);
    setBox("Text1", code);
    setBox("Text3", name);
    setBox("Text2", QString::number(serial));
    m_companies->hide();
    m_controls.text(QStringLiteral("Text4"))->setFocus();
}

void ProductMasterScreen::pickProduct()
{
    if (!m_products->checkPick())
        return;
    const QString name = m_controls.grid(QStringLiteral("MSHFlexGrid1"))->currentText();
    std::optional<ProductFields> product;
    if (!guarded(m_context.messages, [&] { product = findProduct(m_context.store, name); }))
        return;
    // A cell that names no product (a short name, say) leaves the screen as it was.
    if (!product) {
        m_context.messages.show(QStringLiteral("Wrong Selection"));
        return;
    }
    showProduct(*product);
    enable("Command2", true);
    m_products->hide();
}

void ProductMasterScreen::save()
{
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = saveProduct(m_context.store, fields()); }))
        return;
    m_context.messages.tell(result);
    enable("Command5", false);
    clearProduct();
}

void ProductMasterScreen::update()
{
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = updateProduct(m_context.store, fields()); }))
        return;
    enable("Command2", false);
    m_context.messages.tell(result);
    clearProduct();
}

void ProductMasterScreen::cancel()
{
    for (const char* button : {"Command2", "Command5", "Command3"})
        enable(button, false);
}

ProductFields ProductMasterScreen::fields() const
{
    return {
        .cmpid = box("Text1"),
        .mfgName = box("Text3"),
        .psrno = box("Text2"),
        .prodname = box("Text4"),
        .shortName = box("Text15"),
        .model = box("Text5"),
        .mrp = box("Text6"),
        .wr = box("Text7"),
        .rate = box("Text8"),
        .boxno = box("Text17"),
    };
}

void ProductMasterScreen::showProduct(const ProductFields& product)
{
    setBox("Text1", product.cmpid);
    setBox("Text2", product.psrno);
    setBox("Text3", product.mfgName);
    setBox("Text16", product.shortName);
    setBox("Text4", product.prodname);
    setBox("Text5", product.model);
    setBox("Text6", product.mrp);
    setBox("Text15", product.shortName);
    setBox("Text7", product.wr);
    setBox("Text8", product.rate);
    setBox("Text17", product.boxno);
}

void ProductMasterScreen::clearProduct()
{
    for (const char* name : kProductBoxes)
        m_controls.text(QLatin1String(name))->clear();
}

QString ProductMasterScreen::box(const char* name) const
{
    return m_controls.text(QLatin1String(name))->text();
}

void ProductMasterScreen::setBox(const char* name, const QString& text)
{
    m_controls.text(QLatin1String(name))->setText(text);
}

void ProductMasterScreen::enable(const char* button, bool enabled)
{
    m_controls.button(QLatin1String(button))->setEnabled(enabled);
}

} // namespace zelvor
