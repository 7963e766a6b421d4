/*
 * Lays out the Ledger screen and shows one account's entries for a period. The account box has a
 * list of party names; a click or Enter in that list runs showLedger, which copies the name into
 * the box, reads the period and fills the entries grid. The date boxes have no handler here, so a
 * changed date takes effect at the next pick.
 */
#include "screens/accounts/ledgerscreen.h"

#include "screens/accounts/ledgercontrols.h"
#include "screens/accounts/lists.h"
#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "shop/accounts/ledgerview.h"

#include <QPushButton>

namespace zelvor {

using namespace ledgerctl;

namespace {

using K = ControlKind;

// The account list stands last because Qt stacks later children on top: it reaches down to 600 +
// 1335 = 1935 twips, over the entries grid that starts at 1440.
const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kAccountLabel, .left = 1560, .top = 300, .caption = "Account Name"},
    {.kind = K::Text, .name = kAccount, .left = 3120, .top = 240, .width = 3135, .height = 405},
    {.kind = K::Label, .name = kFromLabel, .left = 6480, .top = 300, .caption = "From Date"},
    {.kind = K::Date, .name = kFrom, .left = 7560, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 6480, .top = 900, .caption = "To Date"},
    {.kind = K::Date, .name = kTo, .left = 7560, .top = 840, .width = 1455, .height = 375},
    {.kind = K::Grid, .name = kLedger, .left = 1440, .top = 1440, .width = 9015, .height = 7335, .purpose = "entries"},
    {.kind = K::Button, .name = kClose, .left = 1560, .top = 9000, .width = 1335, .height = 375, .caption = "&Close"},
    {.kind = K::Grid, .name = kAccountList, .left = 3120, .top = 600, .width = 3255, .height = 1335, .hidden = true, .purpose = "account list"},
};

} // namespace

LedgerScreen::LedgerScreen(AppContext& context, QWidget* parent)
    : Screen(kLedgerForm, QStringLiteral("Ledger"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({kAccount, kAccountList, kFrom, kTo, kLedger, kClose});
    m_controls.grid(kLedger)->setFixedColumn(true);
    Grid* list = m_controls.grid(kAccountList);
    SuggestionSetup accounts = partyNameList(m_controls.text(kAccount), list);
    // Picks are left to the two connections below, which also have to load the ledger.
    accounts.handlesPicks = false;
    accounts.showOnClick = false;
    m_accounts = new SuggestionList(context, accounts, this);
    connect(list, &Grid::clicked, this, [this] { showLedger(); });
    connect(list, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            showLedger();
    });
    connect(m_controls.button(kClose), &QPushButton::clicked, this, [this] { closeScreen(); });
    setOpeningControl(m_controls.text(kAccount));
}

void LedgerScreen::onActivated()
{
    m_controls.grid(kAccountList)->setColumnWidthTwips(0, 3000);
}

void LedgerScreen::showLedger()
{
    TextBox* account = m_controls.text(kAccount);
    // The copy comes first because the read below takes the account from the box, not from the
    // list.
    copyCurrentCell(m_controls.grid(kAccountList), account);
    LedgerPeriod period;
    const bool read = guarded(m_context.messages, [&] {
        period = ledgerInPeriod(m_context.store, m_context.dates, account->text(), m_controls.date(kFrom)->date(),
                                m_controls.date(kTo)->date());
    });
    // After a failed read the grid keeps the rows it had, while the list is hidden either way.
    if (read)
        m_controls.grid(kLedger)->setRows(period.rows);
    m_accounts->hide();
    // Unreadable dates do not stop the listing; they are reported once the rows are in place.
    if (const QString note = unreadableDatesMessage(period.unreadable); !note.isEmpty())
        m_context.messages.show(note);
}

} // namespace zelvor
