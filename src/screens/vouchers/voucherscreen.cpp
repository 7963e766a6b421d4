#include "screens/vouchers/voucherscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/vouchers/variant.h"
#include "shop/posting.h"
#include "shop/products.h"

#include <QPushButton>
#include <QSqlQuery>

namespace zelvor {

namespace {

constexpr int kListColumnTwips = 3000;

const QStringList kTypes = {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("c")};

} // namespace

VoucherScreen::VoucherScreen(AppContext& context, const VoucherVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout)
{
    SuggestionSetup parties =
        partyNameList(m_controls.text(QStringLiteral("Text20")), m_controls.grid(QStringLiteral("MSHFlexGrid4")));
    parties.pickColumn = -1;
    parties.handlesPicks = false;
    parties.focusListOnLeave = true;
    m_parties = new SuggestionList(context, parties, this);
    SuggestionSetup products =
        typeAheadList(productNames(), m_controls.text(QStringLiteral("Text9")), m_controls.grid(QStringLiteral("MSHFlexGrid2")));
    products.shownPart = m_controls.widget(QStringLiteral("Picture1"));
    products.onPicked = [this](int) { productPicked(); };
    m_products = new SuggestionList(context, products, this);
    connectHeader();
    connectLineFields();
    connectVoucherActions();
    setTabOrder();
    upperCaseTyping(this);
}

void VoucherScreen::connectHeader()
{
    TextBox* type = m_controls.text(QStringLiteral("Text23"));
    connect(type, &TextBox::changed, this, &VoucherScreen::checkType);
    connect(type, &TextBox::keyReleased, this, &VoucherScreen::startVoucher);
    connect(m_controls.button(QStringLiteral("cmdclose")), &QPushButton::clicked, this, &Screen::closeScreen);
}

void VoucherScreen::connectLineFields()
{
    connect(m_controls.grid(QStringLiteral("MSHFlexGrid2")), &Grid::keyPressed, this, [this](int code) {
        if (code != kEnterCode && m_variant.productListLeadsToQty)
            m_controls.focus("Text15");
    });
    connect(m_controls.text(QStringLiteral("Text16")), &TextBox::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            lookUpItemCode();
    });
    connect(m_controls.text(QStringLiteral("Text15")), &TextBox::changed, this, &VoucherScreen::computeAmount);
    connect(m_controls.text(QStringLiteral("Text14")), &TextBox::changed, this, &VoucherScreen::computeAmount);
    // A name typed over the picked one is no longer that product: Add then asks for a pick.
    connect(m_controls.text(QStringLiteral("Text9")), &QLineEdit::textEdited, this, [this] {
        m_controls.empty({QStringLiteral("Text16"), QStringLiteral("Text17"), QStringLiteral("Text18")});
    });
    connect(m_controls.button(QStringLiteral("cmdadd")), &QPushButton::clicked, this, &VoucherScreen::addLine);
}

void VoucherScreen::setTabOrder()
{
    m_controls.setTabOrder({"Text23", "Text20", "Text9", "MSHFlexGrid2", "Text15", "cmdadd", "Text16", "Text14",
                            "Text1", "txtpono", "txtdate", "MSHFlexGrid1", "Text6", "cmdclose", "Command2",
                            "Command3", "Command4"});
    if (m_variant.book.hasDiscount)
        m_controls.setTabOrder({"Text6", "Text5", "Text8", "Text7", "cmdclose"});
}

void VoucherScreen::onActivated()
{
    m_controls.focus("Text23");
    m_controls.setTextOf("txtdate", m_context.dates.today());
    m_controls.enable({QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
            QStringLiteral("cmdadd")},
           false);
    m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setColumnWidthTwips(0, kListColumnTwips);
    m_controls.grid(QStringLiteral("MSHFlexGrid4"))->setColumnWidthTwips(0, kListColumnTwips);
    if (m_variant.activationWidensLines)
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kListColumnTwips);
}

void VoucherScreen::checkType()
{
    const QString type = m_controls.textOf("Text23");
    if (!type.isEmpty() && !kTypes.contains(type))
        m_context.messages.show(QStringLiteral("Enter C/D only"));
}

void VoucherScreen::startVoucher()
{
    m_controls.focus("Text20");
    m_controls.empty({QStringLiteral("Text20"), QStringLiteral("Text9"), QStringLiteral("Text15"), QStringLiteral("Text14"),
           QStringLiteral("Text1"), QStringLiteral("Text6")});
    emptyDiscount();
    m_controls.enable({QStringLiteral("cmdadd"), QStringLiteral("Command3")}, true);
    guarded(m_context.messages, [&] {
        m_proposedNumber = nextVoucherNumber(m_context.store, m_variant.book, m_controls.textOf("Text23"));
        m_controls.setTextOf("txtpono", m_proposedNumber);
    });
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->clear();
}

void VoucherScreen::productPicked()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByName(m_context.store, m_controls.textOf("Text9"))) {
            m_controls.setTextOf("Text16", product->model);
            m_controls.setTextOf("Text17", product->cmpid);
            m_controls.setTextOf("Text18", product->psrno);
            m_controls.setTextOf("Text14", product->rate);
        }
    });
    if (m_variant.productListLeadsToQty)
        m_controls.focus("Text15");
}

void VoucherScreen::lookUpItemCode()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByCode(m_context.store, m_controls.textOf("Text16"))) {
            m_controls.setTextOf("Text9", product->prodname);
            m_controls.setTextOf("Text17", product->cmpid);
            m_controls.setTextOf("Text18", product->psrno);
            m_controls.setTextOf("Text14", product->rate);
            m_controls.focus("Text15");
        }
    });
}

void VoucherScreen::computeAmount()
{
    m_controls.setTextOf("Text1", lineAmount(m_controls.textOf("Text15"), m_controls.textOf("Text14")));
}

void VoucherScreen::fillProductList()
{
    guarded(m_context.messages, [&] {
        m_controls.grid(QStringLiteral("MSHFlexGrid2"))->bindPaged(m_context.store, productRefill());
    });
}

void VoucherScreen::takeVoucher(const QString& number, const QString& type)
{
    m_controls.setTextOf("txtpono", number);
    m_controls.setTextOf("Text23", type);
}

void VoucherScreen::emptyDiscount() const
{
    // The percentage stays, to be applied to the next invoice; its figures were the last one's.
    if (m_variant.book.hasDiscount)
        m_controls.empty({QStringLiteral("Text8"), QStringLiteral("Text7")});
}

} // namespace zelvor
