/*
 * Shows the journal rows that match two dates, a user and an action, with the vouchers' numbering
 * gaps below. Activation and the Show button both run onActivated, which reads the filter fields
 * afresh and refills both grids. The filter narrows the journal only: the gaps are read from the
 * store without it.
 */
#include "screens/users/journalscreen.h"

#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/textbox.h"
#include "screens/users/journalcontrols.h"
#include "shop/reports/journallist.h"

#include <QPushButton>
#include <tuple>

namespace zelvor {

using namespace journalctl;

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kFromLabel, .left = 240, .top = 300, .caption = "From Date"},
    {.kind = K::Date, .name = kFrom, .left = 1320, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 3000, .top = 300, .caption = "To Date"},
    {.kind = K::Date, .name = kTo, .left = 3840, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = kUserLabel, .left = 5520, .top = 300, .caption = "User"},
    {.kind = K::Text, .name = kUser, .left = 6120, .top = 240, .width = 1695, .height = 375},
    {.kind = K::Label, .name = kActionLabel, .left = 8040, .top = 300, .caption = "Action"},
    {.kind = K::Text, .name = kAction, .left = 8760, .top = 240, .width = 1695, .height = 375},
    {.kind = K::Button, .name = kShow, .left = 10680, .top = 240, .width = 1095, .height = 375, .caption = "&Show"},
    {.kind = K::Grid, .name = kJournal, .left = 240, .top = 840, .width = 11535, .height = 4815, .purpose = "journal rows"},
    {.kind = K::Label, .name = kGapsLabel, .left = 240, .top = 5880, .caption = "Numbering gaps"},
    {.kind = K::Grid, .name = kGaps, .left = 240, .top = 6180, .width = 11535, .height = 1935,
     .purpose = "numbering gaps"},
    {.kind = K::Button, .name = kClose, .left = 240, .top = 8280, .width = 1335, .height = 375, .caption = "&Close"},
};

} // namespace

// Show calls the same method as activation, so a change to onActivated alters both.
JournalScreen::JournalScreen(AppContext& context, QWidget* parent)
    : Screen(kJournalForm, QStringLiteral("Journal"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({kFrom, kTo, kUser, kAction, kShow, kJournal, kGaps, kClose});
    connect(m_controls.button(kShow), &QPushButton::clicked, this, [this] { onActivated(); });
    connect(m_controls.button(kClose), &QPushButton::clicked, this, [this] { closeScreen(); });
    setOpeningControl(m_controls.date(kFrom));
}

// Everything runs in one guarded block, in order. If journalList throws, the gaps are not read and
// the lower grid keeps its rows; if either query throws, the widths are left as they were.
void JournalScreen::onActivated()
{
    guarded(m_context.messages, [&] {
        // The values go in by position: from, to, user, action. The last two are both text, so
        // swapping them would still compile but filter by the wrong fields.
        const JournalFilter filter{m_controls.date(kFrom)->date(), m_controls.date(kTo)->date(),
                                   m_controls.textOf(kUser), m_controls.textOf(kAction)};
        m_controls.grid(kJournal)->setRows(journalList(m_context.store, filter));
        m_controls.grid(kGaps)->setRows(numberingGaps(m_context.store));
        // The time, the figures and what became of a number are read whole.
        for (const auto& [grid, column, twips] : {std::tuple{kJournal, 1, 2700}, std::tuple{kJournal, 6, 4500},
                                                  std::tuple{kJournal, 7, 4500}, std::tuple{kGaps, 3, 7500}})
            m_controls.grid(grid)->setColumnWidthTwips(column, twips);
    });
}

} // namespace zelvor
