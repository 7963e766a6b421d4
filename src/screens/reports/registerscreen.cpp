#include "screens/reports/registerscreen.h"

#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/previewkey.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/reports/handover.h"
#include "screens/reports/registercontrols.h"
#include "screens/reports/registervariant.h"
#include "shop/reports/registerprint.h"

#include <QLabel>
#include <QPushButton>

namespace zelvor {

using namespace registerctl;

namespace {

constexpr int kWideColumnTwips = 3000;
constexpr int kPartyColumn = 3;     // of the register grid, after its fixed column
constexpr int kPartyNameColumn = 1; // of the party list, after its fixed column
constexpr int kRegisterColumns = 5;

// The grid column under a heading (headings are the query's column names, in whatever case the
// engine gives them).
int columnHeaded(const Grid& grid, const QString& heading)
{
    for (int column = 0; column < grid.columns(); ++column) {
        if (grid.text(0, column).compare(heading, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

} // namespace

RegisterScreen::RegisterScreen(AppContext& context, const RegisterVariant& variant)
    : Screen(variant.formName, variant.caption), m_context(context), m_variant(variant),
      m_controls(this, context.dates, variant.layout)
{
    Grid* grid = m_controls.grid(kVouchers);
    grid->setFixedColumn(true);
    // Headings without rows until the first Ok, so that an early Print still prints a whole register.
    grid->setRows(TextRows{registerHeadings(variant.book), {}});
    if (variant.partyWise)
        setUpPartyList();
    variant.tabOrder(m_controls);

    connect(m_controls.button(kOk), &QPushButton::clicked, this, &RegisterScreen::listVouchers);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
    connect(m_controls.button(kPrint), &QPushButton::clicked, this, &RegisterScreen::printRegister);
    connect(grid, &Grid::clicked, this, &RegisterScreen::handOverClickedCell);
    connect(grid, &Grid::readFailed, this, [this](const QString& text) { m_context.messages.show(text); });
    onPreviewKey(this, [this] { previewRegister(); });
}

void RegisterScreen::setUpPartyList()
{
    Grid* list = m_controls.grid(kPartyList);
    list->setFixedColumn(true);
    SuggestionSetup parties = partyNameList(m_controls.text(kParty), list);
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
    const Grid* list = m_controls.grid(kPartyList);
    if (list->row() < 1)
        return;
    m_controls.text(kParty)->setText(list->text(list->row(), kPartyNameColumn));
    m_parties->hide();
}

void RegisterScreen::onActivated()
{
    if (m_variant.partyWise) {
        m_controls.date(kFrom)->setToday();
        m_controls.date(kTo)->setToday();
        m_controls.grid(kPartyList)->setColumnWidthTwips(kPartyNameColumn, kWideColumnTwips);
    } else {
        m_controls.grid(kVouchers)->setColumnWidthTwips(kPartyColumn, kWideColumnTwips);
    }
}

void RegisterScreen::listVouchers()
{
    RegisterQuery query{m_controls.date(kFrom)->date(), m_controls.date(kTo)->date(), std::nullopt};
    if (m_variant.partyWise)
        query.party = m_controls.text(kParty)->text();
    guarded(m_context.messages, [&] {
        const RegisterListing result = listRegister(m_context.store, m_context.dates, m_variant.book, query);
        m_controls.grid(kVouchers)->bindPaged(m_context.store, result.vouchers);
        m_controls.text(kTotal)->setText(result.total);
        if (result.unreadableDates > 0)
            m_context.messages.show(unreadableDatesMessage(result.unreadableDates, m_context.dates));
    });
}

RegisterSheet RegisterScreen::sheet() const
{
    const Grid* grid = m_controls.grid(kVouchers);
    RegisterSheet sheet;
    sheet.title = m_variant.printedTitle;
    sheet.withParty = m_variant.partyWise;
    sheet.partyCaption = m_controls.label(kFirstLabel)->text();
    if (m_variant.partyWise)
        sheet.party = m_controls.text(kParty)->text();
    sheet.fromCaption = m_controls.label(kFromLabel)->text();
    sheet.from = m_context.dates.text(m_controls.date(kFrom)->date());
    sheet.toCaption = m_controls.label(kToLabel)->text();
    sheet.to = m_context.dates.text(m_controls.date(kTo)->date());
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
    sheet.totalCaption = m_controls.label(kFirstLabel)->text();
    sheet.total = m_controls.text(kTotal)->text();
    sheet.shop = m_context.printer.shop();
    return sheet;
}

// A register read short would print fewer vouchers than its total counts: the grid has shown why.
std::optional<RegisterSheet> RegisterScreen::wholeSheet() const
{
    RegisterSheet read = sheet();
    if (!m_controls.grid(kVouchers)->readFailure().isEmpty())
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

// A click on any cell of a voucher's row hands over that voucher, its number and its type: taking the
// clicked cell and its left neighbour would hand over an amount as the number. The fixed column holds
// no value, so a click there hands nothing over.
void RegisterScreen::handOverClickedCell()
{
    const Grid* grid = m_controls.grid(kVouchers);
    const int row = grid->row();
    if (row < 1 || grid->col() < 1)
        return;
    handOverVoucher(m_context.host, m_variant.voucherScreen,
                    grid->text(row, columnHeaded(*grid, m_variant.book.numberColumn)),
                    grid->text(row, columnHeaded(*grid, QStringLiteral("trans"))));
}

} // namespace zelvor
