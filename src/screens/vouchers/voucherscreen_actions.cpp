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

// The header's totals and the boxes that show them.
struct TotalBox {
    const char* column;
    const char* box;
    bool discount;
};

// In the order in which a recall without a header empties them.
const TotalBox kTotalBoxes[] = {
    {"netamt", kTotal, false},
    {"gd", kGrandTotal, true},
    {"dis", kDiscount, true},
    {"disamt", kDiscountAmount, true},
};

} // namespace

void VoucherScreen::connectVoucherActions()
{
    Grid* parties = m_controls.grid(kPartyList);
    connect(parties, &Grid::clicked, this, [this] { pickParty(PickKind::Click); });
    connect(parties, &Grid::keyPressed, this, [this](int code) {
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
    if (m_variant.book.hasDiscount)
        connect(m_controls.text(kDiscount), &TextBox::focusLost, this, &VoucherScreen::applyDiscount);
}

LineFields VoucherScreen::lineFields() const
{
    return {.number = m_controls.textOf(kNumber),
            .trans = m_controls.textOf(kType),
            .date = m_controls.textOf(kDate),
            .party = m_controls.textOf(kParty),
            .product = m_controls.textOf(kProduct),
            .code = m_controls.textOf(kItemCode),
            .cmpid = m_controls.textOf(kCompanyId),
            .psrno = m_controls.textOf(kSerial),
            .qty = m_controls.textOf(kQty),
            .rate = m_controls.textOf(kRate),
            .amount = m_controls.textOf(kAmount),
            .dateKey = m_context.dates.key(m_controls.textOf(kDate)),
            .newVoucher = !m_proposedNumber.isEmpty() && m_controls.textOf(kNumber) == m_proposedNumber};
}

VoucherKey VoucherScreen::voucherKey() const
{
    return {m_variant.book, m_controls.textOf(kNumber), m_controls.textOf(kType)};
}

void VoucherScreen::showLines(const TextRows& rows) const
{
    m_controls.grid(kLines)->setRows(rows);
}

void VoucherScreen::widenLoadedLines() const
{
    if (m_variant.loadWidensLines)
        m_controls.grid(kLines)->setColumnWidthTwips(0, kLoadedNameTwips);
}

void VoucherScreen::addLine()
{
    PostResult posted;
    if (!changeGuarded([&] { posted = postLine(m_context.store, m_variant.book, lineFields()); }))
        return;
    m_proposedNumber.clear();
    m_controls.setTextOf(kNumber, posted.number);
    m_context.messages.tell(posted.outcome);
    showLines(posted.lines);
    m_controls.setTextOf(kTotal, posted.total);
    if (posted.discount) {
        m_controls.setTextOf(kDiscountAmount, posted.discount->discountAmount);
        m_controls.setTextOf(kGrandTotal, posted.discount->grandTotal);
    } else {
        emptyDiscount();
    }
    m_controls.empty({kProduct, kQty, kRate, kItemCode, kAmount});
    m_controls.enable({kCancel, kEndInventory}, true);
    showStored(VoucherKey(m_variant.book, posted.number, m_controls.textOf(kType)));
    m_controls.focus(kProduct);
    if (posted.refillProducts) {
        fillProductList();
        m_controls.grid(kLines)->setColumnWidthTwips(0, kPostedNameTwips);
    }
}

void VoucherScreen::pickParty(PickKind kind)
{
    m_controls.setTextOf(kParty, m_controls.grid(kPartyList)->currentText());
    m_parties->hide();
    guarded(m_context.messages, [&] {
        // A click brings the lines up in the book's own columns, Enter in the plain ones.
        const PickedLines shownAs = kind == PickKind::Click ? PickedLines::BookColumns : PickedLines::PlainColumns;
        const PartyVoucher found = partyVoucher(m_context.store, m_controls.textOf(kParty), voucherKey(), shownAs);
        m_controls.setTextOf(kNumber, found.number);
        if (!found.open) {
            showNoVoucher();
            if (!found.notice.isEmpty())
                m_context.messages.show(found.notice);
            return;
        }
        if (found.lines)
            showLines(*found.lines);
        m_controls.setTextOf(kTotal, found.total);
        m_controls.enable({kEndInventory}, true);
        showStored(voucherKey());
        if (kind == PickKind::Click || m_variant.enterPickEnablesCancel)
            m_controls.enable({kCancel}, true);
        widenLoadedLines();
    });
}

void VoucherScreen::applyDiscount()
{
    changeGuarded([&] {
        // A discount once stored is the owner's to change.
        const QJsonValue stored = voucherFigures(m_context.store, voucherKey()).value(QStringLiteral("discount"));
        if (!stored.isUndefined() && stored.toString() != m_controls.textOf(kDiscount) &&
            !ownerAllows(m_context, OwnerDeed::ChangeDiscount)) {
            m_controls.setTextOf(kDiscount, stored.toString());
            return;
        }
        const DiscountResult result = zelvor::applyDiscount(m_context.store, voucherKey(), m_controls.textOf(kDiscount),
                                                            m_controls.textOf(kTotal));
        m_controls.setTextOf(kDiscountAmount, result.discountAmount);
        m_controls.setTextOf(kGrandTotal, result.grandTotal);
        m_context.messages.tell(result.outcome);
    });
}

void VoucherScreen::settle()
{
    if (!m_context.messages.ask(QStringLiteral("Are You Sure You Want To End Inventory"), Messages::Default::No))
        return;
    changeGuarded([&] {
        m_context.messages.tell(settleVoucher(m_context.store, voucherKey()));
        m_controls.empty(m_variant.settleEmpties);
        m_controls.focus(kType);
        if (!m_variant.settleRestartType.isEmpty())
            m_controls.setTextOf(kType, m_variant.settleRestartType);
    });
}

void VoucherScreen::showDetails()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<TextRows> lines = detailedLines(m_context.store, voucherKey())) {
            showLines(*lines);
            showStored(voucherKey());
        }
    });
}

void VoucherScreen::cancel()
{
    const VoucherKey key = voucherKey();
    const bool loaded = guarded(m_context.messages, [&] {
        const CancelView view = voucherToCancel(m_context.store, key);
        showStored(key);
        if (view.lines)
            showLines(*view.lines);
        if (view.total)
            m_controls.setTextOf(kTotal, *view.total);
        else if (!m_variant.cancelKeepsTotalWithoutHeader)
            m_controls.empty({kTotal});
    });
    if (!loaded || !ownerAllows(m_context, OwnerDeed::CancelVoucher) ||
        !m_context.messages.ask(QStringLiteral("Are You Sure You Want To Cancel Invoice"), Messages::Default::No))
        return;
    changeGuarded([&] {
        m_context.messages.tell(cancelVoucher(m_context.store, key, m_context.dates));
        if (m_variant.cancelClearsLines)
            m_controls.grid(kLines)->clear();
        m_controls.empty(m_variant.cancelEmpties);
        m_controls.enable(m_variant.cancelDisables, false);
        showStored(std::nullopt);
    });
}

void VoucherScreen::recall()
{
    const VoucherKey key = voucherKey();
    guarded(m_context.messages, [&] {
        const RecalledVoucher recalled = recallVoucher(m_context.store, key);
        for (const TotalBox& total : kTotalBoxes) {
            if (total.discount && !m_variant.book.hasDiscount)
                continue;
            const QString column = QLatin1String(total.column);
            m_controls.setTextOf(total.box, recalled.totals ? recalled.totals->value(column) : QString());
        }
        if (!recalled.lines && !recalled.totals) {
            // No earlier voucher's lines may stay on view, or be printed, under this number.
            showNoVoucher();
            m_context.messages.show(key.missingText());
            return;
        }
        if (recalled.lines)
            showLines(*recalled.lines);
        // Another counter's voucher is shown, but nothing here may change it.
        m_controls.enable({kEndInventory, kCancel}, !recalled.openElsewhere);
        showStored(key);
        widenLoadedLines();
        if (recalled.openElsewhere)
            m_context.messages.show(openElsewhereText(key));
    });
}

bool VoucherScreen::changeGuarded(const std::function<void()>& change)
{
    std::optional<bool> gone;
    const bool done = guarded(m_context.messages, [&] {
        try {
            change();
        } catch (const StaleVoucher& stale) {
            gone = stale.gone();
            throw;
        }
    });
    // Changed at another counter meanwhile: the screen shows the voucher as it is stored now.
    if (gone && *gone)
        showNoVoucher();
    else if (gone)
        recall();
    return done;
}

void VoucherScreen::showNoVoucher()
{
    m_controls.grid(kLines)->clear();
    m_controls.empty({kTotal});
    emptyDiscount();
    m_controls.enable({kEndInventory, kCancel}, false);
    showStored(std::nullopt);
}

void VoucherScreen::showStored(std::optional<VoucherKey> key)
{
    m_shown = std::move(key);
    m_controls.enable({kPrint}, m_shown.has_value());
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
        if (!m_shown)
            throw UserError(QStringLiteral("No %1 is shown to print").arg(m_variant.book.voucherName));
        const std::optional<StoredBill> bill = storedBill(m_context.store, *m_shown);
        if (!bill)
            m_shown->refuseMissing();
        const Printout printout = billPrintout(*bill, m_context.printer.shop());
        const ReceiptBill receipt = receiptBill(*bill, m_context.printer.shop(), m_shown->trans());
        if (preview) {
            m_context.printer.previewBill(printout, receipt, this);
            return;
        }
        // A receipt counts its prints, so that a reprint after a paper jam says it is one.
        const bool reprint = m_context.printer.onReceipts() && countPrint(m_context.store, *m_shown) > 1;
        m_context.printer.printBill(printout, receipt, reprint, this);
    });
}

} // namespace zelvor
