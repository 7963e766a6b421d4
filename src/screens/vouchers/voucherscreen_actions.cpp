#include "screens/vouchers/voucherscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/posting.h"
#include "screens/vouchers/variant.h"

namespace zelvor {

namespace {

constexpr int kPostedNameTwips = 2800;

void showAll(Messages& messages, const QStringList& texts)
{
    for (const QString& text : texts)
        messages.show(text);
}

} // namespace

LineFields VoucherScreen::lineFields() const
{
    return {.number = textOf("txtpono"),
            .trans = textOf("Text23"),
            .date = textOf("txtdate"),
            .party = textOf("Text20"),
            .product = textOf("Text9"),
            .code = textOf("Text16"),
            .cmpid = textOf("Text17"),
            .psrno = textOf("Text18"),
            .qty = textOf("Text15"),
            .rate = textOf("Text14"),
            .amount = textOf("Text1")};
}

void VoucherScreen::addLine()
{
    PostResult posted;
    if (!guarded(m_context.messages, [&] { posted = postLine(m_context.store, m_variant, lineFields()); }))
        return;
    showAll(m_context.messages, posted.messages);
    Grid* lines = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    lines->setRows(posted.lines.headers, posted.lines.rows);
    setTextOf("Text6", posted.total);
    empty({QStringLiteral("Text9"), QStringLiteral("Text15"), QStringLiteral("Text14"), QStringLiteral("Text16"),
           QStringLiteral("Text1")});
    enable({QStringLiteral("Command4"), QStringLiteral("Command2"), QStringLiteral("Command3")}, true);
    focus("Text9");
    if (posted.refillProducts) {
        fillProductList();
        lines->setColumnWidthTwips(0, kPostedNameTwips);
    }
}

} // namespace zelvor
