/*
 * Carries out what is done to a whole voucher: adding lines, finding a party's voucher, discount,
 * settling, cancelling, recalling and printing. Each handler takes the key or fields from the
 * form, calls the shop's function on the store, and reports the result back to the form, which
 * updates the screen by its signals. Posting, discount, settling and cancelling go through
 * changeGuarded, which reloads a voucher that another counter has changed; the other actions use
 * plain guarded. The form is told of a change only after the store has accepted it, so a failed
 * change leaves it as it was or reloaded.
 */
#include "screens/vouchers/voucherscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/ownergate.h"
#include "screens/common/previewkey.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shop/vouchers/bill.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/discount.h"
#include "shop/vouchers/journalfigures.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/printcount.h"
#include "shop/vouchers/receiptprinterbill.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherclaims.h"
#include "core/errors.h"

#include <QPushButton>

namespace zelvor {

using namespace voucherctl;

namespace {

constexpr int kPostedNameTwips = 2800;
constexpr int kLoadedNameTwips = 3000;

} // namespace

void VoucherScreen::connectVoucherActions()
{
    Grid* parties = m_controls.grid(kPartyList);
    connect(parties, &Grid::clicked, this, [this] { pickParty(PickKind::Click); });
    connect(parties, &Grid::keyPressed, this, [this](int code) {
        // Enter picks before the focus moves, so the party's voucher is looked up first. The move
        // to the product box follows for other keys too.
        if (code == kEnterCode)
            pickParty(PickKind::Enter);
        m_controls.focus(kProduct);
    });
    connect(m_controls.text(kNumber), &TextBox::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            recall();
        else if (code == kEscCode && m_variant.escInNumberHidesProducts)
            m_products->hide();
    });
    connect(m_controls.grid(kLines), &Grid::clicked, this, [this] {
        if (m_variant.detailsOnLinesClick)
            showDetails();
    });
    connect(m_controls.button(kEndInventory), &QPushButton::clicked, this, &VoucherScreen::settle);
    connect(m_controls.button(kPrint), &QPushButton::clicked, this, &VoucherScreen::print);
    onPreviewKey(this, [this] { previewBill(); });
    connect(m_controls.button(kCancel), &QPushButton::clicked, this, &VoucherScreen::cancel);
    // The Purchase layout has no discount box to connect. Where there is one, leaving it applies
    // the discount, with no button to press.
    if (m_variant.book.hasDiscount)
        connect(m_controls.text(kDiscount), &TextBox::focusLost, this, &VoucherScreen::applyDiscount);
}

void VoucherScreen::widenLoadedLines() const
{
    if (m_variant.loadWidensLines)
        m_controls.grid(kLines)->setColumnWidthTwips(0, kLoadedNameTwips);
}

void VoucherScreen::addLine()
{
    // Declared outside the lambda so that the result outlives the guarded call. It is read only
    // after changeGuarded returned true, when postLine has filled it.
    PostResult posted;
    if (!changeGuarded([&] { posted = postLine(m_context.store, m_variant.book, m_form.lineFields(m_context.dates)); }))
        return;
    m_form.posted(posted);
    m_context.messages.tell(posted.outcome);
    m_controls.focus(kProduct);
    // The list is read again only when posting asks for it; the lines grid's name column is then
    // set to its posted width.
    if (posted.refillProducts) {
        fillProductList();
        m_controls.grid(kLines)->setColumnWidthTwips(0, kPostedNameTwips);
    }
}

void VoucherScreen::pickParty(PickKind kind)
{
    // The party's name must be in the form before the search below, which reads it from there and
    // not from the grid.
    m_form.setText(VoucherField::Party, m_controls.grid(kPartyList)->currentText());
    m_parties->hide();
    guarded(m_context.messages, [&] {
        // A click brings the lines up in the book's own columns, Enter in the plain ones.
        const PickedLines shownAs = kind == PickKind::Click ? PickedLines::BookColumns : PickedLines::PlainColumns;
        const PartyVoucher found =
            partyVoucher(m_context.store, m_form.text(VoucherField::Party), m_form.key(), shownAs);
        m_form.partyVoucherFound(found, kind);
        // The notice is shown only when no open voucher was found; an open one is loaded and its
        // column widened instead.
        if (!found.open && !found.notice.isEmpty())
            m_context.messages.show(found.notice);
        if (found.open)
            widenLoadedLines();
    });
}

void VoucherScreen::applyDiscount()
{
    changeGuarded([&] {
        // A discount once stored is the owner's to change.
        const QString typed = m_form.text(VoucherField::Discount);
        // An undefined value means that no discount is stored yet, so the first one needs no
        // owner. The comparison is of texts: with the string "5" stored, leaving the box at "5"
        // asks nobody, while "7" or "5.0" needs the owner, and a refusal puts "5" back and stores
        // nothing.
        const QJsonValue stored = voucherFigures(m_context.store, m_form.key()).value(QStringLiteral("discount"));
        if (!stored.isUndefined() && stored.toString() != typed && !ownerAllows(m_context, OwnerDeed::ChangeDiscount)) {
            m_form.setText(VoucherField::Discount, stored.toString());
            return;
        }
        // The namespace is spelled out because the member function of the same name would
        // otherwise hide the shop's applyDiscount.
        const DiscountResult result =
            zelvor::applyDiscount(m_context.store, m_form.key(), typed, m_form.text(VoucherField::Total));
        m_form.discountApplied(result);
        m_context.messages.tell(result.outcome);
    });
}

void VoucherScreen::settle()
{
    if (!m_context.messages.ask(QStringLiteral("Are You Sure You Want To End Inventory"), Messages::Default::No))
        return;
    changeGuarded([&] {
        // If settling throws, the two steps after it are skipped and the form is not told that the
        // voucher is settled.
        m_context.messages.tell(settleVoucher(m_context.store, m_form.key()));
        m_controls.focus(kType);
        m_form.settled();
    });
}

void VoucherScreen::showDetails()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<TextRows> lines = detailedLines(m_context.store, m_form.key()))
            m_form.detailsShown(*lines);
    });
}

void VoucherScreen::cancel()
{
    // The key is copied once, so the voucher loaded for cancelling and the one cancelled after the
    // two dialogs are the same, whatever the form holds by then.
    const VoucherKey key = m_form.key();
    const bool loaded = guarded(m_context.messages, [&] { m_form.toCancel(voucherToCancel(m_context.store, key)); });
    // The tests run in this order and stop at the first failure: the clerk sees the voucher first,
    // then the owner must allow it, and only then is the question asked.
    if (!loaded || !ownerAllows(m_context, OwnerDeed::CancelVoucher) ||
        !m_context.messages.ask(QStringLiteral("Are You Sure You Want To Cancel Invoice"), Messages::Default::No))
        return;
    changeGuarded([&] {
        m_context.messages.tell(cancelVoucher(m_context.store, key, m_context.dates));
        m_form.cancelled();
    });
}

void VoucherScreen::recall()
{
    const VoucherKey key = m_form.key();
    guarded(m_context.messages, [&] {
        const RecalledVoucher recalled = recallVoucher(m_context.store, key);
        // The form answers false when there is no voucher to show. The message names the key, and
        // the column keeps its width.
        if (!m_form.recalled(recalled)) {
            m_context.messages.show(key.missingText());
            return;
        }
        widenLoadedLines();
        if (recalled.openElsewhere)
            m_context.messages.show(openElsewhereText(key));
    });
}

bool VoucherScreen::changeGuarded(const std::function<void()>& change)
{
    // Three states: unset when the voucher was not stale, false when it changed but still exists,
    // true when it is gone.
    std::optional<bool> gone;
    const bool done = guarded(m_context.messages, [&] {
        try {
            change();
        } catch (const StaleVoucher& stale) {
            gone = stale.gone();
            // Thrown on so that guarded still reports the refusal and returns false; the catch
            // only notes which case it was.
            throw;
        }
    });
    // Changed at another counter meanwhile: the screen shows the voucher as it is stored now.
    if (gone) {
        // The form hears of the change before recall asks it for the key. A voucher that is gone
        // has nothing to load again.
        m_form.changedElsewhere(*gone);
        if (!*gone)
            recall();
    }
    return done;
}

void VoucherScreen::print()
{
    printShown(false);
}

void VoucherScreen::previewBill()
{
    printShown(true);
}

void VoucherScreen::printShown(bool preview)
{
    guarded(m_context.messages, [&] {
        // Printing goes by the voucher the form says is shown, not by key() as the other actions
        // do.
        const std::optional<VoucherKey>& shown = m_form.shown();
        if (!shown)
            throw UserError(QStringLiteral("No %1 is shown to print").arg(m_variant.book.voucherName));
        const std::optional<StoredBill> bill = storedBill(m_context.store, *shown);
        // refuseMissing must throw, since the next step dereferences the bill.
        if (!bill)
            shown->refuseMissing();
        const Printout printout = billPrintout(*bill, m_context.printer.shop());
        const ReceiptBill receipt = receiptBill(*bill, m_context.printer.shop(), shown->trans());
        // A preview leaves before countPrint, so looking at a bill does not turn its next print
        // into a reprint.
        if (preview) {
            m_context.printer.previewBill(printout, receipt, this);
            return;
        }
        // A receipt counts its prints, so that a reprint after a paper jam says it is one.
        const bool reprint = m_context.printer.onReceipts() && countPrint(m_context.store, *shown) > 1;
        // The count is taken before the job is sent, and only on the receipt printer: a count of 1
        // prints as a first copy, 2 as a reprint.
        m_context.printer.printBill(printout, receipt, reprint, this);
    });
}

} // namespace zelvor
