#include "screens/reports/registerscreen.h"

#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/previewkey.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/reports/handover.h"
#include "screens/reports/registervariant.h"
#include "shop/registerprint.h"

#include <QLabel>
#include <QPushButton>

namespace zelvor {

namespace {

constexpr int kWideColumnTwips = 3000;
constexpr int kPartyColumn = 3;     // of the register grid, after its fixed column
constexpr int kPartyNameColumn = 1; // of the party list, after its fixed column
constexpr int kRegisterColumns = 5;

} // namespace

RegisterScreen::RegisterScreen(AppContext& context, const RegisterVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout)
{
    Grid* grid = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    grid->setFixedColumn(true);
    // Headings without rows until the first Ok, so that an early Print still prints a whole register.
    grid->setRows(TextRows{registerHeadings(variant.book), {}});
    if (variant.partyWise)
        setUpPartyList();
    variant.tabOrder(m_controls);

    connect(m_controls.button(QStringLiteral("Command1")), &QPushButton::clicked, this, &RegisterScreen::listVouchers);
    connect(m_controls.button(QStringLiteral("Command2")), &QPushButton::clicked, this, &Screen::closeScreen);
    connect(m_controls.button(QStringLiteral("Command3")), &QPushButton::clicked, this, &RegisterScreen::printRegister);
    connect(grid, &Grid::clicked, this, &RegisterScreen::handOverClickedCell);
    connect(grid, &Grid::readFailed, this, [this](const QString& text) { m_context.messages.show(text); });
    onPreviewKey(this, [this] { previewRegister(); });
}

void RegisterScreen::setUpPartyList()
{
    Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    list->setFixedColumn(true);
    SuggestionSetup parties = partyNameList(m_controls.text(QStringLiteral("Text1")), list);
    parties.handlesPicks = false;
    parties.showOnClick = false;
    parties.escapeHides = m_variant.escapeHidesPartyList;
    m_parties = new SuggestionList(m_context, parties, this);
    connect(list, &Grid::clicked, this, &RegisterScreen::pickParty);
    connect(list, &Grid::keyPressed, this, [this](int code) {
        if (code == kEnterCode)
            pickParty();
    });
}

// Any cell of a row picks its name; the register is read again only on Ok.
void RegisterScreen::pickParty()
{
    const Grid* list = m_controls.grid(QStringLiteral("MSHFlexGrid2"));
    if (list->row() < 1)
        return;
    m_controls.text(QStringLiteral("Text1"))->setText(list->text(list->row(), kPartyNameColumn));
    m_parties->hide();
}

void RegisterScreen::onActivated()
{
    if (m_variant.partyWise) {
        m_controls.date(QStringLiteral("DTPicker1"))->setToday();
        m_controls.date(QStringLiteral("DTPicker2"))->setToday();
        m_controls.grid(QStringLiteral("MSHFlexGrid2"))->setColumnWidthTwips(kPartyNameColumn, kWideColumnTwips);
    } else {
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->setColumnWidthTwips(kPartyColumn, kWideColumnTwips);
    }
}

void RegisterScreen::listVouchers()
{
    RegisterQuery query{m_controls.date(QStringLiteral("DTPicker1"))->date(),
                        m_controls.date(QStringLiteral("DTPicker2"))->date(), std::nullopt};
    if (m_variant.partyWise)
        query.party = m_controls.text(QStringLiteral("Text1"))->text();
    guarded(m_context.messages, [&] {
        const RegisterListing result = listRegister(m_context.store, m_context.dates, m_variant.book, query);
        m_controls.grid(QStringLiteral("MSHFlexGrid1"))->bindPaged(m_context.store, result.vouchers);
        m_controls.text(QStringLiteral("Text3"))->setText(result.total);
        if (result.unreadableDates > 0)
            m_context.messages.show(unreadableDatesMessage(result.unreadableDates, m_context.dates));
    });
}

RegisterSheet RegisterScreen::sheet() const
{
    const Grid* grid = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    RegisterSheet sheet;
    sheet.title = m_variant.printedTitle;
    sheet.withParty = m_variant.partyWise;
    sheet.partyCaption = m_controls.label(QStringLiteral("Label1"))->text();
    if (m_variant.partyWise)
        sheet.party = m_controls.text(QStringLiteral("Text1"))->text();
    sheet.fromCaption = m_controls.label(QStringLiteral("Label2"))->text();
    sheet.from = m_context.dates.text(m_controls.date(QStringLiteral("DTPicker1"))->date());
    sheet.toCaption = m_controls.label(QStringLiteral("Label3"))->text();
    sheet.to = m_context.dates.text(m_controls.date(QStringLiteral("DTPicker2"))->date());
    for (int c = 1; c <= kRegisterColumns; ++c)
        sheet.headings << grid->text(0, c);
    // The grid holds the pages scrolled into view so far; reading a row past them fetches the next
    // page, so the printout has every row.
    for (int r = 1;; ++r) {
        QStringList cells;
        for (int c = 1; c <= kRegisterColumns; ++c)
            cells << grid->text(r, c);
        if (r > grid->dataRows())
            break;
        sheet.rows << cells;
    }
    sheet.dateHeadingGap = m_variant.dateHeadingGap;
    sheet.totalCaption = m_controls.label(QStringLiteral("Label1"))->text();
    sheet.total = m_controls.text(QStringLiteral("Text3"))->text();
    sheet.shop = m_context.printer.shop();
    return sheet;
}

// A register read short would print fewer vouchers than its total counts: the grid has shown why.
std::optional<RegisterSheet> RegisterScreen::wholeSheet() const
{
    RegisterSheet read = sheet();
    if (!m_controls.grid(QStringLiteral("MSHFlexGrid1"))->readFailure().isEmpty())
        return std::nullopt;
    return read;
}

void RegisterScreen::printRegister()
{
    if (const std::optional<RegisterSheet> whole = wholeSheet())
        m_context.printer.print(registerPrintout(*whole), this);
}

void RegisterScreen::previewRegister()
{
    if (const std::optional<RegisterSheet> whole = wholeSheet())
        m_context.printer.preview(registerPrintout(*whole), this);
}

// The fixed column holds no value, so a click there hands nothing over.
void RegisterScreen::handOverClickedCell()
{
    const Grid* grid = m_controls.grid(QStringLiteral("MSHFlexGrid1"));
    const int row = grid->row();
    const int column = grid->col();
    if (row < 1 || column < 1)
        return;
    handOverVoucher(m_context.host, m_variant.voucherScreen, grid->text(row, column), grid->text(row, column - 1));
}

} // namespace zelvor
