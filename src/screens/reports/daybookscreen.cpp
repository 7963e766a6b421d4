/*
 * Shows today's vouchers and their total for either day book, the variant supplying the names, the
 * layout and the book to read. The variant is kept by reference and must outlive the screen.
 */
#include "screens/reports/daybookscreen.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/reports/daybookcontrols.h"
#include "screens/reports/daybookvariant.h"

#include <QPushButton>

namespace zelvor {

using namespace daybookctl;

namespace {

// Counted with the fixed column as column 0.
constexpr int kPartyColumn = 3;
constexpr int kPartyWidthTwips = 3000;

} // namespace

DayBookScreen::DayBookScreen(AppContext& context, const DayBookVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout)
{
    m_controls.grid(kVouchers)->setFixedColumn(true);
    m_controls.setTabOrder({kVouchers, kTotal, kClose});
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
}

void DayBookScreen::onActivated()
{
    Grid* grid = m_controls.grid(kVouchers);
    grid->setColumnWidthTwips(kPartyColumn, kPartyWidthTwips);
    // dayBook() finishes before the grid or the total is touched, so a failed read leaves both as
    // they were.
    guarded(m_context.messages, [&] {
        const Listing today = dayBook(m_context.store, m_variant.book, m_context.dates.today());
        grid->setRows(today.rows);
        m_controls.text(kTotal)->setText(today.total);
    });
}

} // namespace zelvor
