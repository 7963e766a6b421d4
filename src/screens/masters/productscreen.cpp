#include "screens/masters/productscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/common/forms.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = "Label1", .left = 720, .top = 240, .width = 2280, .height = 420, .caption = "Company Code"},
    {.kind = K::Label, .name = "Label16", .left = 720, .top = 720, .width = 2280, .height = 420, .caption = "Company Short Name"},
    {.kind = K::Label, .name = "Label2", .left = 720, .top = 1320, .width = 2280, .height = 420, .caption = "Product Sr. No"},
    {.kind = K::Label, .name = "Label3", .left = 720, .top = 1920, .width = 2280, .height = 420, .caption = "Mfg Name"},
    {.kind = K::Label, .name = "Label4", .left = 720, .top = 2520, .width = 2280, .height = 420, .caption = "Product Name"},
    {.kind = K::Label, .name = "Label15", .left = 720, .top = 3120, .width = 2280, .height = 420, .caption = "Product Short Name"},
    {.kind = K::Label, .name = "Label5", .left = 720, .top = 3720, .width = 2280, .height = 375, .caption = "Item Code"},
    {.kind = K::Label, .name = "Label6", .left = 720, .top = 4320, .width = 2280, .height = 375, .caption = "MRP"},
    {.kind = K::Label, .name = "Label7", .left = 720, .top = 4800, .width = 2280, .height = 495, .caption = "Wholesale Rate"},
    {.kind = K::Label, .name = "Label8", .left = 720, .top = 5400, .width = 2280, .height = 450, .caption = "Sales Rate"},
    {.kind = K::Label, .name = "Label17", .left = 840, .top = 6000, .width = 2160, .height = 420, .caption = "Boxno"},
    {.kind = K::Text, .name = "Text1", .left = 3120, .top = 240, .width = 4335, .height = 420},
    {.kind = K::Text, .name = "Text16", .left = 3120, .top = 720, .width = 4335, .height = 420},
    {.kind = K::Text, .name = "Text2", .left = 3120, .top = 1320, .width = 4335, .height = 420},
    {.kind = K::Text, .name = "Text3", .left = 3120, .top = 1920, .width = 4335, .height = 420},
    {.kind = K::Text, .name = "Text4", .left = 3120, .top = 2520, .width = 4335, .height = 420},
    {.kind = K::Text, .name = "Text15", .left = 3120, .top = 3120, .width = 4335, .height = 420},
    {.kind = K::Text, .name = "Text5", .left = 3120, .top = 3720, .width = 4335, .height = 375},
    {.kind = K::Text, .name = "Text6", .left = 3120, .top = 4320, .width = 4335, .height = 375},
    {.kind = K::Text, .name = "Text7", .left = 3120, .top = 4800, .width = 4335, .height = 495},
    {.kind = K::Text, .name = "Text8", .left = 3120, .top = 5400, .width = 4335, .height = 450},
    {.kind = K::Text, .name = "Text17", .left = 3120, .top = 6000, .width = 1335, .height = 420},
    // Made after the fields it covers while shown.
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 3120, .top = 600, .width = 5775, .height = 2655, .hidden = true},
    {.kind = K::Box, .name = "Picture1", .left = 9120, .top = 1680, .width = 5175, .height = 3615, .hidden = true},
    {.kind = K::Label, .name = "Label22", .left = 120, .top = 120, .width = 855, .height = 255, .caption = "search", .parent = "Picture1"},
    {.kind = K::Text, .name = "Text19", .left = 1560, .top = 120, .width = 3375, .height = 375, .parent = "Picture1"},
    {.kind = K::Grid, .name = "MSHFlexGrid2", .left = 120, .top = 720, .width = 5055, .height = 2655, .parent = "Picture1"},
    {.kind = K::Button, .name = "Command1", .left = 720, .top = 6720, .width = 975, .height = 495, .caption = "&Add"},
    {.kind = K::Button, .name = "Command5", .left = 1920, .top = 6720, .width = 855, .height = 495, .caption = "&Save"},
    {.kind = K::Button, .name = "Command2", .left = 3000, .top = 6720, .width = 1095, .height = 495, .caption = "&Update"},
    {.kind = K::Button, .name = "Command3", .left = 4320, .top = 6720, .width = 975, .height = 495, .caption = "&Delete"},
    {.kind = K::Button, .name = "Command6", .left = 5520, .top = 6720, .width = 975, .height = 495, .caption = "Ca&ncel"},
    {.kind = K::Button, .name = "Command4", .left = 6720, .top = 6720, .width = 855, .height = 495, .caption = "&Close"},
};

// What Save and Update empty.
const QStringList kProductBoxes = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                   "Text7", "Text8", "Text15", "Text16", "Text17"};

constexpr int kWideColumnTwips = 3000;

} // namespace

ProductMasterScreen::ProductMasterScreen(AppContext& context, QWidget* parent)
    : Screen(kProductMasterForm, QStringLiteral("Product Master"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"MSHFlexGrid1", "Text1", "Text16", "Text2", "Text3", "Text4", "Text15", "Text5",
                            "Text6", "Text7", "Text8", "Text17", "Command5", "Command4", "Text19", "MSHFlexGrid2",
                            "Command1", "Command2", "Command3", "Command6"});
    m_controls.text(QStringLiteral("Text16"))->setReadOnly(true);
    makeLists();
    connectButtons();
    upperCaseTyping(this);
    m_controls.enable({"Command5", "Command2", "Command3"}, false);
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
        if (code == kEnterCode)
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
    m_controls.enable({"Command5", "Command2", "Command3"}, false);
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kWideColumnTwips);
    m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setColumnWidthTwips(1, kWideColumnTwips);
}

void ProductMasterScreen::add()
{
    m_companies->show();
    m_controls.enable({"Command5"}, true);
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
    m_controls.setTextOf("Text16", code);
    m_controls.setTextOf("Text1", code);
    m_controls.setTextOf("Text3", name);
    m_controls.setTextOf("Text2", QString::number(serial));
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
    m_controls.enable({"Command2"}, true);
    m_products->hide();
}

void ProductMasterScreen::save()
{
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = saveProduct(m_context.store, fields()); }))
        return;
    m_context.messages.tell(result);
    m_controls.enable({"Command5"}, false);
    clearProduct();
}

void ProductMasterScreen::update()
{
    Outcome result;
    if (!guarded(m_context.messages, [&] { result = updateProduct(m_context.store, fields()); }))
        return;
    m_controls.enable({"Command2"}, false);
    m_context.messages.tell(result);
    clearProduct();
}

void ProductMasterScreen::cancel()
{
    m_controls.enable({"Command2", "Command5", "Command3"}, false);
}

ProductFields ProductMasterScreen::fields() const
{
    return {
        .cmpid = m_controls.textOf("Text1"),
        .mfgName = m_controls.textOf("Text3"),
        .psrno = m_controls.textOf("Text2"),
        .prodname = m_controls.textOf("Text4"),
        .shortName = m_controls.textOf("Text15"),
        .model = m_controls.textOf("Text5"),
        .mrp = m_controls.textOf("Text6"),
        .wr = m_controls.textOf("Text7"),
        .rate = m_controls.textOf("Text8"),
        .boxno = m_controls.textOf("Text17"),
    };
}

void ProductMasterScreen::showProduct(const ProductFields& product)
{
    m_controls.setTextOf("Text1", product.cmpid);
    m_controls.setTextOf("Text2", product.psrno);
    m_controls.setTextOf("Text3", product.mfgName);
    m_controls.setTextOf("Text16", product.shortName);
    m_controls.setTextOf("Text4", product.prodname);
    m_controls.setTextOf("Text5", product.model);
    m_controls.setTextOf("Text6", product.mrp);
    m_controls.setTextOf("Text15", product.shortName);
    m_controls.setTextOf("Text7", product.wr);
    m_controls.setTextOf("Text8", product.rate);
    m_controls.setTextOf("Text17", product.boxno);
}

void ProductMasterScreen::clearProduct()
{
    m_controls.empty(kProductBoxes);
}

} // namespace zelvor
