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

constexpr int kEnter = 13;
constexpr int kListColumnTwips = 3000;

const QStringList kTypes = {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("c")};

} // namespace

VoucherScreen::VoucherScreen(AppContext& context, const VoucherVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout)
{
    SuggestionSetup parties =
        partyNameList(box(QStringLiteral("Text20")), m_controls.grid(QStringLiteral("MSHFlexGrid4")));
    parties.pickColumn = -1;
    parties.handlesPicks = false;
    parties.focusListOnLeave = true;
    m_parties = new SuggestionList(context, parties, this);
    SuggestionSetup products =
        typeAheadList(productNames(), box(QStringLiteral("Text9")), m_controls.grid(QStringLiteral("MSHFlexGrid2")));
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
    TextBox* type = box(QStringLiteral("Text23"));
    connect(type, &TextBox::changed, this, &VoucherScreen::checkType);
    connect(type, &TextBox::keyReleased, this, &VoucherScreen::startVoucher);
    connect(m_controls.button(QStringLiteral("cmdclose")), &QPushButton::clicked, this, &Screen::closeScreen);
}

void VoucherScreen::connectLineFields()
{
    connect(m_controls.grid(QStringLiteral("MSHFlexGrid2")), &Grid::keyPressed, this, [this](int code) {
        if (code != kEnter && m_variant.productListLeadsToQty)
            focus("Text15");
    });
    connect(box(QStringLiteral("Text16")), &TextBox::keyPressed, this, [this](int code) {
        if (code == kEnter)
            lookUpItemCode();
    });
    connect(box(QStringLiteral("Text15")), &TextBox::changed, this, &VoucherScreen::computeAmount);
    connect(box(QStringLiteral("Text14")), &TextBox::changed, this, &VoucherScreen::computeAmount);
    // A name typed over the picked one is no longer that product: Add then asks for a pick.
    connect(box(QStringLiteral("Text9")), &QLineEdit::textEdited, this, [this] {
        empty({QStringLiteral("Text16"), QStringLiteral("Text17"), QStringLiteral("Text18")});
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
    focus("Text23");
    setTextOf("txtdate", m_context.dates.today());
    enable({QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
            QStringLiteral("cmdadd")},
           false);
    m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setColumnWidthTwips(0, kListColumnTwips);
    m_controls.grid(QStringLiteral("MSHFlexGrid4"))->setColumnWidthTwips(0, kListColumnTwips);
    if (m_variant.activationWidensLines)
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kListColumnTwips);
}

void VoucherScreen::checkType()
{
    const QString type = textOf("Text23");
    if (!type.isEmpty() && !kTypes.contains(type))
        m_context.messages.show(QStringLiteral("Enter C/D only"));
}

void VoucherScreen::startVoucher()
{
    focus("Text20");
    empty({QStringLiteral("Text20"), QStringLiteral("Text9"), QStringLiteral("Text15"), QStringLiteral("Text14"),
           QStringLiteral("Text1"), QStringLiteral("Text6")});
    emptyDiscount();
    enable({QStringLiteral("cmdadd"), QStringLiteral("Command3")}, true);
    guarded(m_context.messages, [&] {
        m_proposedNumber = nextVoucherNumber(m_context.store, m_variant.book, textOf("Text23"));
        setTextOf("txtpono", m_proposedNumber);
    });
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->clear();
}

void VoucherScreen::productPicked()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByName(m_context.store, textOf("Text9"))) {
            setTextOf("Text16", product->model);
            setTextOf("Text17", product->cmpid);
            setTextOf("Text18", product->psrno);
            setTextOf("Text14", product->rate);
        }
    });
    if (m_variant.productListLeadsToQty)
        focus("Text15");
}

void VoucherScreen::lookUpItemCode()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByCode(m_context.store, textOf("Text16"))) {
            setTextOf("Text9", product->prodname);
            setTextOf("Text17", product->cmpid);
            setTextOf("Text18", product->psrno);
            setTextOf("Text14", product->rate);
            focus("Text15");
        }
    });
}

void VoucherScreen::computeAmount()
{
    setTextOf("Text1", lineAmount(textOf("Text15"), textOf("Text14")));
}

void VoucherScreen::fillProductList()
{
    guarded(m_context.messages, [&] {
        m_controls.grid(QStringLiteral("MSHFlexGrid2"))->bindPaged(m_context.store, productRefill());
    });
}

TextBox* VoucherScreen::box(const QString& name) const
{
    return m_controls.text(name);
}

QString VoucherScreen::textOf(const char* name) const
{
    return box(QString::fromLatin1(name))->text();
}

void VoucherScreen::setTextOf(const char* name, const QString& text) const
{
    box(QString::fromLatin1(name))->setText(text);
}

void VoucherScreen::empty(const QStringList& names) const
{
    for (const QString& name : names)
        box(name)->clear();
}

void VoucherScreen::emptyDiscount() const
{
    // The percentage stays, to be applied to the next invoice; its figures were the last one's.
    if (m_variant.book.hasDiscount)
        empty({QStringLiteral("Text8"), QStringLiteral("Text7")});
}

void VoucherScreen::enable(const QStringList& buttons, bool enabled) const
{
    for (const QString& name : buttons)
        m_controls.button(name)->setEnabled(enabled);
}

void VoucherScreen::focus(const char* name) const
{
    m_controls.widget(QString::fromLatin1(name))->setFocus(Qt::OtherFocusReason);
}

} // namespace zelvor
