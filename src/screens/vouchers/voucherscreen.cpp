#include "screens/vouchers/voucherscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/vouchers/voucherclaims.h"

#include <QPushButton>
#include <utility>

namespace zelvor {

using namespace voucherctl;

namespace {

constexpr int kListColumnTwips = 3000;

const QStringList kTypes = {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("c")};
const QString kTypeOnly = QStringLiteral("Enter C/D only");

} // namespace

VoucherScreen::VoucherScreen(AppContext& context, const VoucherVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout)
{
    SuggestionSetup parties = partyNameList(m_controls.text(kParty), m_controls.grid(kPartyList));
    parties.pickColumn = -1;
    parties.handlesPicks = false;
    parties.focusListOnLeave = true;
    m_parties = new SuggestionList(context, parties, this);
    SuggestionSetup products = typeAheadList(productNames(), m_controls.text(kProduct), m_controls.grid(kProductList));
    products.shownPart = m_controls.widget(kProductPanel);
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
    TextBox* type = m_controls.text(kType);
    connect(type, &TextBox::changed, this, &VoucherScreen::checkType);
    connect(type, &TextBox::keyReleased, this, &VoucherScreen::startVoucher);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
}

void VoucherScreen::connectLineFields()
{
    connect(m_controls.grid(kProductList), &Grid::keyPressed, this, [this](int code) {
        if (code != kEnterCode && m_variant.productListLeadsToQty)
            m_controls.focus(kQty);
    });
    connect(m_controls.text(kItemCode), &TextBox::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            lookUpItemCode();
    });
    connect(m_controls.text(kQty), &TextBox::changed, this, &VoucherScreen::computeAmount);
    connect(m_controls.text(kRate), &TextBox::changed, this, &VoucherScreen::computeAmount);
    // A name typed over the picked one is no longer that product: Add then asks for a pick.
    connect(m_controls.text(kProduct), &QLineEdit::textEdited, this, [this] {
        m_controls.empty({kItemCode, kCompanyId, kSerial});
    });
    connect(m_controls.button(kAdd), &QPushButton::clicked, this, &VoucherScreen::addLine);
}

void VoucherScreen::setTabOrder()
{
    m_controls.setTabOrder({kType, kParty, kProduct, kProductList, kQty, kAdd, kItemCode, kRate, kAmount, kNumber,
                            kDate, kLines, kTotal, kClose, kEndInventory, kPrint, kCancel});
    if (m_variant.book.hasDiscount)
        m_controls.setTabOrder({kTotal, kDiscount, kDiscountAmount, kGrandTotal, kClose});
}

void VoucherScreen::onActivated()
{
    m_controls.focus(kType);
    m_controls.setTextOf(kDate, m_context.dates.today());
    m_controls.enable({kEndInventory, kCancel, kAdd}, false);
    showStored(std::nullopt);
    m_controls.grid(kProductList)->setColumnWidthTwips(0, kListColumnTwips);
    m_controls.grid(kPartyList)->setColumnWidthTwips(0, kListColumnTwips);
    if (m_variant.activationWidensLines)
        m_controls.grid(kLines)->setColumnWidthTwips(0, kListColumnTwips);
}

void VoucherScreen::checkType()
{
    const QString type = m_controls.textOf(kType);
    m_typeTold = !type.isEmpty() && !kTypes.contains(type);
    if (m_typeTold)
        m_context.messages.show(kTypeOnly);
}

void VoucherScreen::startVoucher()
{
    const QString type = m_controls.textOf(kType);
    if (!kTypes.contains(type)) {
        // A voucher of no type would stand in neither the cash nor the credit books.
        if (!std::exchange(m_typeTold, false))
            m_context.messages.show(kTypeOnly);
        m_controls.focus(kType);
        return;
    }
    m_typeTold = false;
    // Typing capitalises; a small letter can only have been pasted, and is stored as a capital.
    if (type != type.toUpper())
        m_controls.setTextOf(kType, type.toUpper());
    m_controls.focus(kParty);
    m_controls.empty({kParty, kProduct, kQty, kRate, kAmount, kTotal});
    emptyDiscount();
    m_controls.enable({kAdd}, true);
    showStored(std::nullopt);
    guarded(m_context.messages, [&] {
        // The voucher shown before is no longer this counter's to change.
        moveOn(m_context.store, m_variant.book);
        m_proposedNumber = nextVoucherNumber(m_context.store, m_variant.book, m_controls.textOf(kType));
        m_controls.setTextOf(kNumber, m_proposedNumber);
    });
    m_controls.grid(kLines)->clear();
}

void VoucherScreen::productPicked()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByName(m_context.store, m_controls.textOf(kProduct))) {
            m_controls.setTextOf(kItemCode, product->model);
            m_controls.setTextOf(kCompanyId, product->cmpid);
            m_controls.setTextOf(kSerial, product->psrno);
            m_controls.setTextOf(kRate, product->rate);
        }
    });
    if (m_variant.productListLeadsToQty)
        m_controls.focus(kQty);
}

void VoucherScreen::lookUpItemCode()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByCode(m_context.store, m_controls.textOf(kItemCode))) {
            m_controls.setTextOf(kProduct, product->prodname);
            m_controls.setTextOf(kCompanyId, product->cmpid);
            m_controls.setTextOf(kSerial, product->psrno);
            m_controls.setTextOf(kRate, product->rate);
            m_controls.focus(kQty);
        }
    });
}

void VoucherScreen::computeAmount()
{
    m_controls.setTextOf(kAmount, lineAmount(m_controls.textOf(kQty), m_controls.textOf(kRate)));
}

void VoucherScreen::fillProductList()
{
    guarded(m_context.messages, [&] { m_controls.grid(kProductList)->bindPaged(m_context.store, productRefill()); });
}

void VoucherScreen::takeVoucher(const QString& number, const QString& type)
{
    m_controls.setTextOf(kNumber, number);
    m_controls.setTextOf(kType, type);
}

void VoucherScreen::emptyDiscount() const
{
    // The percentage stays, to be applied to the next invoice; its figures were the last one's.
    if (m_variant.book.hasDiscount)
        m_controls.empty({kDiscountAmount, kGrandTotal});
}

} // namespace zelvor
