#include "screens/accounts/ledgerscreen.h"

#include "screens/accounts/lists.h"
#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "shop/ledgerview.h"

#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {K::Label, "Label4", 1560, 300, 0, 0, "Account Name"},
    {K::Text, "Text4", 3120, 240, 3135, 405},
    {K::Label, "Label1", 6480, 300, 0, 0, "From Date"},
    {K::Date, "DTPicker1", 7560, 240, 1455, 375},
    {K::Label, "Label2", 6480, 900, 0, 0, "To Date"},
    {K::Date, "DTPicker2", 7560, 840, 1455, 375},
    {K::Grid, "MSHFlexGrid1", 1440, 1440, 9015, 7335},
    {K::Button, "Command1", 1560, 9000, 1335, 375, "&Close"},
    {K::Grid, "MSHFlexGrid3", 3120, 600, 3255, 1335, "", "", true},
};

} // namespace

LedgerScreen::LedgerScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Form3"), QStringLiteral("Ledger"), parent), m_context(context),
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
        if (code == 13)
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
