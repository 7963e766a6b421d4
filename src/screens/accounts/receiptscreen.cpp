#include "screens/accounts/receiptscreen.h"

#include "screens/accounts/lists.h"
#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "shop/numbers.h"

#include <QLabel>
#include <QPushButton>

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kLayout[] = {
    {K::Label, "Label1", 600, 1020, 0, 0, "Receipt No"},
    {K::Text, "Text3", 2160, 960, 1455, 375},
    {K::Label, "Label2", 5520, 1020, 0, 0, "Account"},
    {K::Text, "Text4", 6600, 960, 3135, 405},
    {K::Label, "Label3", 600, 1620, 0, 0, "Amount"},
    {K::Text, "Text2", 2160, 1560, 1455, 495},
    {K::Button, "Command1", 3720, 1560, 855, 495, "Add"},
    {K::Label, "Label4", 4800, 1620, 0, 0, "Name Of Account"},
    {K::Text, "Text1", 6600, 1560, 4455, 420},
    {K::Grid, "MSHFlexGrid1", 960, 2160, 8895, 5775},
    {K::Label, "Label5", 2160, 8040, 0, 0, "DATE"},
    {K::Label, "Label6", 3000, 8040, 1695, 285},
    {K::Label, "Label53", 6600, 8220, 0, 0, "Total Amount"},
    {K::Text, "Text33", 8040, 8160, 1695, 495},
    {K::Grid, "MSHFlexGrid3", 6600, 1320, 3135, 975, "", "", true},
    {K::Grid, "MSHFlexGrid2", 6600, 2040, 4455, 1695, "", "", true},
};

bool isEscOrEnter(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ReceiptScreen::ReceiptScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Form1"), QStringLiteral("Receipt"), parent), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({"Text4", "MSHFlexGrid3", "Text1", "MSHFlexGrid2", "Text2", "Command1", "Text33",
                            "MSHFlexGrid1", "Text3"});
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setFixedColumn(true);
    connectAccountList();
    connectNameList();
    connect(m_controls.button(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { add(); });
    setOpeningControl(m_controls.text(QStringLiteral("Text4")));

    guarded(context.messages, [&] {
        m_controls.text(QStringLiteral("Text3"))->setText(QString::number(nextReceiptNumber(context.store)));
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->bindPaged(context.store, allReceiptTableRows(context.store));
    });
}

void ReceiptScreen::onActivated()
{
    m_controls.grid(QStringLiteral("MSHFlexGrid3"))->setColumnWidthTwips(0, 3000);
    m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setColumnWidthTwips(0, 3000);
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(3, 3000);
    m_controls.label(QStringLiteral("Label6"))->setText(m_context.dates.today());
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
    TextBox* account = m_controls.text(QStringLiteral("Text4"));
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid3"));
    m_accounts = receiptPartyList(account, list);
    // After the search: Esc or Enter in a non-empty Account closes both lists.
    connect(account, &TextBox::keyReleased, this, [this, account](int key) {
        if (!account->text().isEmpty() && isEscOrEnter(key)) {
            m_accounts->hide();
            m_names->hide();
        }
    });
    connect(list, &Grid::clicked, this, [this, list, account] {
        copyCurrentCell(list, account);
        m_accounts->hide();
    });
    connect(list, &Grid::keyPressed, this, [this, list, account](int code) {
        if (code == 13) {
            copyCurrentCell(list, account);
            m_accounts->hide();
        }
        if (!account->text().isEmpty())
            showAccountList(receiptTableRowsOf(account->text()));
    });
}

void ReceiptScreen::connectNameList()
{
    TextBox* name = m_controls.text(QStringLiteral("Text1"));
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    m_names = receiptPartyList(name, list);
    // A pick here lists the receipts of the Account, not of the picked name.
    auto listAccountReceipts = [this] {
        const QString account = field("Text4");
        if (!account.isEmpty())
            showAccountList(ledgerReceiptsOf(account));
    };
    connect(list, &Grid::clicked, this, [this, list, name, listAccountReceipts] {
        copyCurrentCell(list, name);
        m_names->hide();
        listAccountReceipts();
    });
    connect(list, &Grid::keyPressed, this, [this, list, name, listAccountReceipts](int code) {
        if (code == 13) {
            copyCurrentCell(list, name);
            m_names->hide();
        }
        listAccountReceipts();
    });
}

void ReceiptScreen::showAccountList(const ReceiptSource& source)
{
    guarded(m_context.messages, [&] { showList(readReceiptList(m_context.store, source)); });
}

void ReceiptScreen::showList(const ReceiptList& list)
{
    m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setRows(list.rows);
    m_controls.text(QStringLiteral("Text33"))->setText(numberText(list.total));
}

void ReceiptScreen::add()
{
    const ReceiptEntry entry{field("Text3"), field("Text4"), field("Text2"), field("Text1")};
    ReceiptAdded added;
    if (!guarded(m_context.messages, [&] { added = addReceipt(m_context.store, m_context.dates, entry); }))
        return;
    showList(added.accountReceipts);
    m_context.messages.tell(added.outcome);
    m_controls.text(QStringLiteral("Text3"))->setText(QString::number(added.nextReceiptNo));
}

QString ReceiptScreen::field(const char* name) const
{
    return m_controls.text(QLatin1String(name))->text();
}

} // namespace zelvor
