/*
 * Builds one voucher entry screen, for sales or purchases as the variant says, and turns typing in
 * the header and line fields into calls on the form. A key released in the type box starts a
 * voucher, while a product pick or an item code fetches the product from the store. These handlers
 * read the store inside guarded and hand the results to the form, whose signals carry them back to
 * the boxes.
 */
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
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/vouchers/voucherclaims.h"

#include <QPushButton>

namespace zelvor {

using namespace voucherctl;

namespace {

constexpr int kListColumnTwips = 3000;

const QString kTypeOnly = QStringLiteral("Enter C/D only");

} // namespace

VoucherScreen::VoucherScreen(AppContext& context, const VoucherVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout), m_form(variant.rules)
{
    bindForm();
    SuggestionSetup parties = partyNameList(m_controls.text(kParty), m_controls.grid(kPartyList));
    // The party list handles no picks itself: connectVoucherActions listens to its grid, because
    // pickParty must tell a click from Enter.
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
    connect(m_controls.text(kType), &TextBox::keyReleased, this, &VoucherScreen::startVoucher);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
}

void VoucherScreen::connectLineFields()
{
    // Enter is left out because it picks the product, and productPicked then moves the focus
    // itself.
    connect(m_controls.grid(kProductList), &Grid::keyPressed, this, [this](int code) {
        if (code != kEnterCode && m_variant.productListLeadsToQty)
            m_controls.focus(kQty);
    });
    connect(m_controls.text(kItemCode), &TextBox::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            lookUpItemCode();
    });
    connect(m_controls.button(kAdd), &QPushButton::clicked, this, &VoucherScreen::addLine);
}

void VoucherScreen::setTabOrder()
{
    m_controls.setTabOrder({kType, kParty, kProduct, kProductList, kQty, kAdd, kItemCode, kRate, kAmount, kNumber,
                            kDate, kLines, kTotal, kClose, kEndInventory, kPrint, kCancel});
    // The discount boxes exist only where the book has a discount, so the first chain passes them
    // by and this one puts them between the total and Close.
    if (m_variant.book.hasDiscount)
        m_controls.setTabOrder({kTotal, kDiscount, kDiscountAmount, kGrandTotal, kClose});
}

void VoucherScreen::onActivated()
{
    m_controls.focus(kType);
    m_form.activate(m_context.dates.today());
    m_controls.grid(kProductList)->setColumnWidthTwips(0, kListColumnTwips);
    m_controls.grid(kPartyList)->setColumnWidthTwips(0, kListColumnTwips);
    if (m_variant.activationWidensLines)
        m_controls.grid(kLines)->setColumnWidthTwips(0, kListColumnTwips);
}

void VoucherScreen::checkType()
{
    // Reached through the form's textChanged signal, so a type set by takeVoucher is checked as
    // well as a typed one.
    if (m_form.typeNeedsWarning())
        m_context.messages.show(kTypeOnly);
}

void VoucherScreen::startVoucher()
{
    // Runs on each key release in the type box, not just on Enter. An answer that starts nothing
    // puts the focus back there and leaves the number alone.
    const TypeAnswer answer = m_form.keyType();
    if (!answer.starts) {
        if (answer.warn)
            m_context.messages.show(kTypeOnly);
        m_controls.focus(kType);
        return;
    }
    m_controls.focus(kParty);
    m_form.startVoucher();
    // Focus and form have moved on before the store is asked: if moveOn throws, the voucher is
    // started but no number is proposed.
    guarded(m_context.messages, [&] {
        // The voucher shown before is no longer this counter's to change.
        moveOn(m_context.store, m_variant.book);
        m_form.proposeNumber(nextVoucherNumber(m_context.store, m_variant.book, m_form.text(VoucherField::Type)));
    });
}

void VoucherScreen::productPicked()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<Product> product = productByName(m_context.store, m_form.text(VoucherField::Product)))
            m_form.pickProduct(*product);
    });
    // Stands outside guarded, so the focus moves on even when no product has that name.
    if (m_variant.productListLeadsToQty)
        m_controls.focus(kQty);
}

void VoucherScreen::lookUpItemCode()
{
    guarded(m_context.messages, [&] {
        // An unknown code leaves the form and the focus as they are.
        if (const std::optional<Product> product = productByCode(m_context.store, m_form.text(VoucherField::ItemCode))) {
            m_form.findByCode(*product);
            m_controls.focus(kQty);
        }
    });
}

void VoucherScreen::fillProductList()
{
    guarded(m_context.messages, [&] { m_controls.grid(kProductList)->bindPaged(m_context.store, productRefill(m_context.store)); });
}

void VoucherScreen::takeVoucher(const QString& number, const QString& type)
{
    m_form.takeVoucher(number, type);
}

} // namespace zelvor
