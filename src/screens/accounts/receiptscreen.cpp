/*
 * Lays out the Receipt screen, books a receipt from its fields and lists receipts in a grid with
 * their total. The Account and Name boxes each have a list of party names whose picks copy a name
 * and refresh the grid where their handlers say so. Those refreshes and a successful Add end in
 * showList, which sets rows and total together. At opening the grid is instead bound to the whole
 * receipt table, and the total is left alone.
 */
#include "screens/accounts/receiptscreen.h"

#include "screens/accounts/lists.h"
#include "screens/accounts/receiptcontrols.h"
#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "shop/values/numbers.h"

#include <QLabel>
#include <QPushButton>

namespace zelvor {

using namespace receiptctl;

namespace {

using K = ControlKind;

// The two hidden lists come last so that Qt stacks them on top when shown. The account list spans
// 1320 to 2295 twips and covers the Name box at 1560; the name list starts at 2040 and covers the
// receipts grid at 2160.
const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kNumberLabel, .left = 600, .top = 1020, .caption = "Receipt No"},
    {.kind = K::Text, .name = kNumber, .left = 2160, .top = 960, .width = 1455, .height = 375},
    {.kind = K::Label, .name = kAccountLabel, .left = 5520, .top = 1020, .caption = "Account"},
    {.kind = K::Text, .name = kAccount, .left = 6600, .top = 960, .width = 3135, .height = 405},
    {.kind = K::Label, .name = kAmountLabel, .left = 600, .top = 1620, .caption = "Amount"},
    {.kind = K::Text, .name = kAmount, .left = 2160, .top = 1560, .width = 1455, .height = 495},
    {.kind = K::Button, .name = kAdd, .left = 3720, .top = 1560, .width = 855, .height = 495, .caption = "Add"},
    {.kind = K::Label, .name = kNameLabel, .left = 4800, .top = 1620, .caption = "Name Of Account"},
    {.kind = K::Text, .name = kName, .left = 6600, .top = 1560, .width = 4455, .height = 420},
    {.kind = K::Grid, .name = kReceipts, .left = 960, .top = 2160, .width = 8895, .height = 5775, .purpose = "receipts"},
    {.kind = K::Label, .name = kDateLabel, .left = 2160, .top = 8040, .caption = "DATE"},
    {.kind = K::Label, .name = kDate, .left = 3000, .top = 8040, .width = 1695, .height = 285},
    {.kind = K::Label, .name = kTotalLabel, .left = 6600, .top = 8220, .caption = "Total Amount"},
    {.kind = K::Text, .name = kTotal, .left = 8040, .top = 8160, .width = 1695, .height = 495},
    {.kind = K::Grid, .name = kAccountList, .left = 6600, .top = 1320, .width = 3135, .height = 975, .hidden = true, .purpose = "account list"},
    {.kind = K::Grid, .name = kNameList, .left = 6600, .top = 2040, .width = 4455, .height = 1695, .hidden = true, .purpose = "account name list"},
};

bool isEscOrEnter(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested.
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ReceiptScreen::ReceiptScreen(AppContext& context, QWidget* parent)
    : Screen(kReceiptForm, QStringLiteral("Receipt"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    // Tab visits the name before the amount, although the layout table makes the amount first.
    m_controls.setTabOrder({kAccount, kAccountList, kName, kNameList, kAmount, kAdd, kTotal, kReceipts, kNumber});
    m_controls.grid(kReceipts)->setFixedColumn(true);
    // The Account box's key handler also uses m_names, which connectNameList sets, so both calls
    // must be made before the screen takes keys.
    connectAccountList();
    connectNameList();
    connect(m_controls.button(kAdd), &QPushButton::clicked, this, [this] { add(); });
    setOpeningControl(m_controls.text(kAccount));

    // A store error is reported through the messages instead of leaving the constructor. The
    // number is set first, so it stays if binding the grid fails.
    guarded(context.messages, [&] {
        m_controls.text(kNumber)->setText(QString::number(nextReceiptNumber(context.store)));
        m_controls.grid(kReceipts)->bindPaged(context.store, allReceiptTableRows(context.store));
    });
}

void ReceiptScreen::onActivated()
{
    m_controls.grid(kAccountList)->setColumnWidthTwips(0, 3000);
    m_controls.grid(kNameList)->setColumnWidthTwips(0, 3000);
    m_controls.grid(kReceipts)->setColumnWidthTwips(3, 3000);
    // Set on activation rather than once at construction, so a screen kept open past midnight gets
    // the new date when it is next activated.
    m_controls.label(kDate)->setText(m_context.dates.today());
}

// Both lists of this screen: their picks are the screen's own, a click in the box shows nothing,
// and Esc leaves them shown.
SuggestionList* ReceiptScreen::receiptPartyList(TextBox* box, Grid* list)
{
    SuggestionSetup setup = partyNameList(box, list);
    setup.handlesPicks = false;
    setup.showOnClick = false;
    setup.escapeHides = false;
    return new SuggestionList(m_context, setup, this);
}

void ReceiptScreen::connectAccountList()
{
    TextBox* account = m_controls.text(kAccount);
    Grid* list = m_controls.grid(kAccountList);
    m_accounts = receiptPartyList(account, list);
    // After the search: Esc or Enter in a non-empty Account closes both lists.
    connect(account, &TextBox::keyReleased, this, [this, account](int key) {
        // Qt runs slots in the order they were connected, so this one, connected after the list
        // was made, can close what the search has just opened. With an empty box the lists stay as
        // they are.
        if (!account->text().isEmpty() && isEscOrEnter(key)) {
            m_accounts->hide();
            m_names->hide();
        }
    });
    // A click copies the name and closes the list but does not reload the receipts; the key
    // handler below does that.
    connect(list, &Grid::clicked, this, [this, list, account] {
        copyCurrentCell(list, account);
        m_accounts->hide();
    });
    connect(list, &Grid::keyPressed, this, [this, list, account](int code) {
        if (code == kEnterCode) {
            copyCurrentCell(list, account);
            m_accounts->hide();
        }
        // Runs for any key reported by the list, not just Enter. After Enter the box already holds
        // the picked name, so that account's receipts are read.
        if (!account->text().isEmpty())
            showAccountList(receiptTableRowsOf(account->text()));
    });
}

void ReceiptScreen::connectNameList()
{
    TextBox* name = m_controls.text(kName);
    Grid* list = m_controls.grid(kNameList);
    m_names = receiptPartyList(name, list);
    // A pick here lists the receipts of the Account, not of the picked name.
    auto listAccountReceipts = [this] {
        // The account is read at the moment of the pick, not when the handler is connected. If it
        // is empty, the grid and total keep what they show.
        const QString account = m_controls.textOf(kAccount);
        if (!account.isEmpty())
            showAccountList(ledgerReceiptsOf(m_context.store, account));
    };
    // The helper is captured by copy because the local variable is gone once this method returns;
    // it holds nothing but the screen pointer.
    connect(list, &Grid::clicked, this, [this, list, name, listAccountReceipts] {
        copyCurrentCell(list, name);
        m_names->hide();
        listAccountReceipts();
    });
    connect(list, &Grid::keyPressed, this, [this, list, name, listAccountReceipts](int code) {
        if (code == kEnterCode) {
            copyCurrentCell(list, name);
            m_names->hide();
        }
        listAccountReceipts();
    });
}

// If the read throws, showList is not reached, so the old rows and their total stay together.
void ReceiptScreen::showAccountList(const ReceiptSource& source)
{
    guarded(m_context.messages, [&] { showList(readReceiptList(m_context.store, source)); });
}

void ReceiptScreen::showList(const ReceiptList& list)
{
    m_controls.grid(kReceipts)->setRows(list.rows);
    m_controls.text(kTotal)->setText(list.total.text());
}

void ReceiptScreen::add()
{
    const ReceiptEntry entry{m_controls.textOf(kNumber), m_controls.textOf(kAccount), m_controls.textOf(kAmount),
                             m_controls.textOf(kName)};
    ReceiptAdded added;
    // A failed booking returns here with the fields untouched, so the entry can be corrected and
    // added again.
    if (!guarded(m_context.messages, [&] { added = addReceipt(m_context.store, m_context.dates, entry); }))
        return;
    showList(added.accountReceipts);
    m_context.messages.tell(added.outcome);
    // The number moves on for the next receipt, while account, amount and name keep their text.
    m_controls.text(kNumber)->setText(QString::number(added.nextReceiptNo));
}

} // namespace zelvor
