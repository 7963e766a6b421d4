#include "screens/accounts/ledgerscreen.h"

#include "screens/accounts/lists.h"
#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "shop/ledgerview.h"
#include "screens/common/forms.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = "Label4", .left = 1560, .top = 300, .caption = "Account Name"},
    {.kind = K::Text, .name = "Text4", .left = 3120, .top = 240, .width = 3135, .height = 405},
    {.kind = K::Label, .name = "Label1", .left = 6480, .top = 300, .caption = "From Date"},
    {.kind = K::Date, .name = "DTPicker1", .left = 7560, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = "Label2", .left = 6480, .top = 900, .caption = "To Date"},
    {.kind = K::Date, .name = "DTPicker2", .left = 7560, .top = 840, .width = 1455, .height = 375},
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 1440, .top = 1440, .width = 9015, .height = 7335},
    {.kind = K::Button, .name = "Command1", .left = 1560, .top = 9000, .width = 1335, .height = 375, .caption = "&Close"},
    {.kind = K::Grid, .name = "MSHFlexGrid3", .left = 3120, .top = 600, .width = 3255, .height = 1335, .hidden = true},
};

} // namespace

LedgerScreen::LedgerScreen(AppContext& context, QWidget* parent)
    : Screen(kLedgerForm, QStringLiteral("Ledger"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"Text4", "MSHFlexGrid3", "DTPicker1", "DTPicker2", "MSHFlexGrid1", "Command1"});
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setFixedColumn(true);
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid3"));
    SuggestionSetup accounts = partyNameList(m_controls.text(QStringLiteral("Text4")), list);
    accounts.handlesPicks = false;
    accounts.showOnClick = false;
    m_accounts = new SuggestionList(context, accounts, this);
    connect(list, &Grid::clicked, this, [this] { showLedger(); });
    connect(list, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            showLedger();
    });
    connect(m_controls.button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { closeScreen(); });
    setOpeningControl(m_controls.text(QStringLiteral("Text4")));
}

void LedgerScreen::onActivated()
{
    m_controls.grid(QStringLiteral("MSHFlexGrid3"))->setColumnWidthTwips(0, 3000);
}

void LedgerScreen::showLedger()
{
    TextBox* account = m_controls.text(QStringLiteral("Text4"));
    copyCurrentCell(m_controls.grid(QStringLiteral("MSHFlexGrid3")), account);
    LedgerPeriod period;
    const bool read = guarded(m_context.messages, [&] {
        period = ledgerInPeriod(m_context.store, m_context.dates, account->text(),
                                m_controls.date(QStringLiteral("DTPicker1"))->date(),
                                m_controls.date(QStringLiteral("DTPicker2"))->date());
    });
    if (read)
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setRows(period.rows);
    m_accounts->hide();
    if (const QString note = unreadableDatesMessage(period.unreadable); !note.isEmpty())
        m_context.messages.show(note);
}

} // namespace zelvor
