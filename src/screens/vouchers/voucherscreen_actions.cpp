#include "screens/vouchers/voucherscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/previewkey.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/variant.h"
#include "shop/bill.h"
#include "shop/cancelling.h"
#include "shop/discount.h"
#include "shop/posting.h"
#include "shop/recall.h"
#include "shop/settling.h"

#include <QLabel>
#include <QPushButton>

namespace zelvor {

namespace {

constexpr int kPostedNameTwips = 2800;
constexpr int kLoadedNameTwips = 3000;
constexpr int kBillColumns = 4;

// The header's totals and the boxes that show them.
struct TotalBox {
    const char* column;
    const char* box;
    bool discount;
};

// In the order in which a recall without a header empties them.
const TotalBox kTotalBoxes[] = {
    {"netamt", "Text6", false},
    {"gd", "Text7", true},
    {"dis", "Text5", true},
    {"disamt", "Text8", true},
};

} // namespace

void VoucherScreen::connectVoucherActions()
{
    Grid* parties = m_controls.grid(QStringLiteral("MSHFlexGrid4"));
    connect(parties, &Grid::clicked, this, [this] { pickParty(PickKind::Click); });
    connect(parties, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pickParty(PickKind::Enter);
        m_controls.focus("Text9");
    });
    connect(m_controls.text(QStringLiteral("txtpono")), &TextBox::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            recall();
        else if (code == kEscCode && m_variant.escInNumberHidesProducts)
            m_products->hide();
    });
    connect(m_controls.grid(QStringLiteral("MSHFlexGrid1")), &Grid::clicked, this, [this] {
        if (m_variant.detailsOnLinesClick)
            showDetails();
    });
    connect(m_controls.button(QStringLiteral("Command2")), &QPushButton::clicked, this, &VoucherScreen::settle);
    connect(m_controls.button(QStringLiteral("Command3")), &QPushButton::clicked, this, &VoucherScreen::print);
    onPreviewKey(this, [this] { previewBill(); });
    connect(m_controls.button(QStringLiteral("Command4")), &QPushButton::clicked, this, &VoucherScreen::cancel);
    if (m_variant.book.hasDiscount)
        connect(m_controls.text(QStringLiteral("Text5")), &TextBox::focusLost, this, &VoucherScreen::applyDiscount);
}

LineFields VoucherScreen::lineFields() const
{
    return {.number = m_controls.textOf("txtpono"),
            .trans = m_controls.textOf("Text23"),
            .date = m_controls.textOf("txtdate"),
            .party = m_controls.textOf("Text20"),
            .product = m_controls.textOf("Text9"),
            .code = m_controls.textOf("Text16"),
            .cmpid = m_controls.textOf("Text17"),
            .psrno = m_controls.textOf("Text18"),
            .qty = m_controls.textOf("Text15"),
            .rate = m_controls.textOf("Text14"),
            .amount = m_controls.textOf("Text1"),
            .dateKey = m_context.dates.key(m_controls.textOf("txtdate")),
            .newVoucher = !m_proposedNumber.isEmpty() && m_controls.textOf("txtpono") == m_proposedNumber};
}

VoucherKey VoucherScreen::voucherKey() const
{
    return {m_controls.textOf("txtpono"), m_controls.textOf("Text23")};
}

void VoucherScreen::showLines(const TextRows& rows) const
{
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setRows(rows);
}

void VoucherScreen::widenLoadedLines() const
{
    if (m_variant.loadWidensLines)
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kLoadedNameTwips);
}

void VoucherScreen::addLine()
{
    PostResult posted;
    if (!guarded(m_context.messages, [&] { posted = postLine(m_context.store, m_variant.book, lineFields()); }))
        return;
    m_proposedNumber.clear();
    m_controls.setTextOf("txtpono", posted.number);
    m_context.messages.tell(posted.outcome);
    showLines(posted.lines);
    m_controls.setTextOf("Text6", posted.total);
    if (posted.discount) {
        m_controls.setTextOf("Text8", posted.discount->discountAmount);
        m_controls.setTextOf("Text7", posted.discount->grandTotal);
    } else {
        emptyDiscount();
    }
    m_controls.empty({QStringLiteral("Text9"), QStringLiteral("Text15"), QStringLiteral("Text14"), QStringLiteral("Text16"),
           QStringLiteral("Text1")});
    m_controls.enable({QStringLiteral("Command4"), QStringLiteral("Command2"), QStringLiteral("Command3")}, true);
    m_controls.focus("Text9");
    if (posted.refillProducts) {
        fillProductList();
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(0, kPostedNameTwips);
    }
}

void VoucherScreen::pickParty(PickKind kind)
{
    m_controls.setTextOf("Text20", m_controls.grid(QStringLiteral("MSHFlexGrid4"))->currentText());
    m_parties->hide();
    guarded(m_context.messages, [&] {
        const PartyVoucher found = partyVoucher(m_context.store, m_variant.book, m_controls.textOf("Text20"), voucherKey(), kind);
        m_controls.setTextOf("txtpono", found.number);
        if (!found.open) {
            showNoVoucher();
            return;
        }
        if (found.lines)
            showLines(*found.lines);
        m_controls.setTextOf("Text6", found.total);
        m_controls.enable({QStringLiteral("Command2")}, true);
        if (found.enableCancel)
            m_controls.enable({QStringLiteral("Command4")}, true);
        widenLoadedLines();
    });
}

void VoucherScreen::applyDiscount()
{
    guarded(m_context.messages, [&] {
        const DiscountResult result = zelvor::applyDiscount(
            m_context.store, m_variant.book, {m_controls.textOf("txtpono"), m_controls.textOf("Text23"), m_controls.textOf("Text5"), m_controls.textOf("Text6")});
        m_controls.setTextOf("Text8", result.discountAmount);
        m_controls.setTextOf("Text7", result.grandTotal);
        m_context.messages.tell(result.outcome);
    });
}

void VoucherScreen::settle()
{
    if (!m_context.messages.askDefaultNo(QStringLiteral("Are You Sure You Want To End Inventory")))
        return;
    guarded(m_context.messages, [&] {
        m_context.messages.tell(settleVoucher(m_context.store, m_variant.book, voucherKey()));
        m_controls.empty(m_variant.settleEmpties);
        m_controls.focus("Text23");
        if (!m_variant.settleRestartType.isEmpty())
            m_controls.setTextOf("Text23", m_variant.settleRestartType);
    });
}

void VoucherScreen::showDetails()
{
    guarded(m_context.messages, [&] {
        if (const std::optional<TextRows> lines = detailedLines(m_context.store, m_variant.book, voucherKey()))
            showLines(*lines);
    });
}

void VoucherScreen::cancel()
{
    const bool loaded = guarded(m_context.messages, [&] {
        const CancelView view = voucherToCancel(m_context.store, m_variant.book, voucherKey());
        if (view.lines)
            showLines(*view.lines);
        if (view.total)
            m_controls.setTextOf("Text6", *view.total);
        else if (!m_variant.cancelKeepsTotalWithoutHeader)
            m_controls.empty({QStringLiteral("Text6")});
    });
    if (!loaded || !m_context.messages.askDefaultNo(QStringLiteral("Are You Sure You Want To Cancel Invoice")))
        return;
    guarded(m_context.messages, [&] {
        m_context.messages.tell(cancelVoucher(m_context.store, m_variant.book, voucherKey(), m_context.dates));
        if (m_variant.cancelClearsLines)
            m_controls.grid(QStringLiteral("MSHFlexGrid1"))->clear();
        m_controls.empty(m_variant.cancelEmpties);
        m_controls.enable(m_variant.cancelDisables, false);
    });
}

void VoucherScreen::recall()
{
    guarded(m_context.messages, [&] {
        const RecalledVoucher recalled = recallVoucher(m_context.store, m_variant.book, voucherKey());
        for (const TotalBox& total : kTotalBoxes) {
            if (total.discount && !m_variant.book.hasDiscount)
                continue;
            const QString column = QLatin1String(total.column);
            m_controls.setTextOf(total.box, recalled.totals ? recalled.totals->value(column) : QString());
        }
        if (!recalled.lines && !recalled.totals) {
            // No earlier voucher's lines may stay on view, or be printed, under this number.
            showNoVoucher();
            m_context.messages.show(noVoucher(m_variant.book, m_controls.textOf("txtpono")));
            return;
        }
        if (recalled.lines)
            showLines(*recalled.lines);
        m_controls.enable({QStringLiteral("Command2"), QStringLiteral("Command4")}, true);
        widenLoadedLines();
    });
}

void VoucherScreen::showNoVoucher()
{
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->clear();
    m_controls.empty({QStringLiteral("Text6")});
    emptyDiscount();
    m_controls.enable({QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4")}, false);
}

BillSource VoucherScreen::billSource() const
{
    const Grid* lines = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    BillSource source{.numberCaption = m_controls.label(QStringLiteral("Label1"))->text(),
                      .number = m_controls.textOf("txtpono"),
                      .dateCaption = m_controls.label(QStringLiteral("Label2"))->text(),
                      .date = m_controls.textOf("txtdate"),
                      .partyCaption = m_controls.label(QStringLiteral("Label3"))->text(),
                      .party = m_controls.textOf("Text20"),
                      .headings = {},
                      .rows = {},
                      .total = m_controls.textOf("Text6"),
                      .shop = m_context.printer.shop()};
    if (m_variant.book.hasDiscount) {
        source.discountCaption = m_controls.label(QStringLiteral("Label8"))->text();
        source.percent = m_controls.textOf("Text5");
        source.percentCaption = m_controls.label(QStringLiteral("Label9"))->text();
        source.discountAmount = m_controls.textOf("Text8");
        source.grandTotalCaption = m_controls.label(QStringLiteral("Label10"))->text();
        source.grandTotal = m_controls.textOf("Text7");
    }
    for (int column = 0; column < kBillColumns; ++column)
        source.headings << lines->text(0, column);
    for (int row = 1; row <= lines->dataRows(); ++row) {
        QStringList cells;
        for (int column = 0; column < kBillColumns; ++column)
            cells << lines->text(row, column);
        source.rows << cells;
    }
    return source;
}

void VoucherScreen::print()
{
    m_context.printer.print(billPrintout(m_variant.book, billSource()), this);
}

void VoucherScreen::previewBill()
{
    m_context.printer.preview(billPrintout(m_variant.book, billSource()), this);
}

} // namespace zelvor
