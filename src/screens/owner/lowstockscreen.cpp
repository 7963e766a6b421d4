/*
 * Lists the products at or below their reorder level, sets the level of a named product, and
 * prints, previews or exports the list. Printing and previewing read the store directly, while the
 * export refreshes the grid and writes what the grid holds. Failures of the store are caught by
 * guarded(); a file that cannot be written is reported by exportTo() itself.
 */
#include "screens/owner/lowstockscreen.h"

#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/gridexport.h"
#include "screens/common/guard.h"
#include "screens/common/previewkey.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/owner/lowstockcontrols.h"
#include "shop/lists/typeahead.h"
#include "shop/stock/lowstock.h"

#include <QPushButton>
#include <QSaveFile>

namespace zelvor {

using namespace lowstockctl;

namespace {

using K = ControlKind;

// The product list comes last so that it drops down over the list of products.
const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kProductLabel, .left = 360, .top = 420, .caption = "Product"},
    {.kind = K::Text, .name = kProduct, .left = 1320, .top = 360, .width = 3495, .height = 375},
    {.kind = K::Label, .name = kLevelLabel, .left = 5040, .top = 420, .caption = "Reorder level"},
    {.kind = K::Text, .name = kLevel, .left = 6360, .top = 360, .width = 1095, .height = 375},
    {.kind = K::Button, .name = kSetLevel, .left = 7680, .top = 360, .width = 1335, .height = 375, .caption = "&Set Level"},
    {.kind = K::Grid, .name = kProducts, .left = 360, .top = 960, .width = 8655, .height = 4695,
     .purpose = "products at or below their reorder level"},
    {.kind = K::Button, .name = kClose, .left = 360, .top = 5880, .width = 1335, .height = 375, .caption = "Close"},
    {.kind = K::Button, .name = kPrint, .left = 1920, .top = 5880, .width = 1335, .height = 375, .caption = "&Print"},
    {.kind = K::Button, .name = kExport, .left = 3480, .top = 5880, .width = 1695, .height = 375, .caption = "E&xport CSV"},
    {.kind = K::Grid, .name = kProductList, .left = 1320, .top = 735, .width = 4455, .height = 1695, .hidden = true,
     .purpose = "products named by what is typed"},
};

// Leaves 5655 of the list's 8655 for the columns after the name.
constexpr int kNameColumnTwips = 3000;

} // namespace

// The way to ask for a file name is handed in and kept, so the export depends on no particular
// dialog.
LowStockScreen::LowStockScreen(AppContext& context, SaveFileAsker ask)
    : Screen(kLowStockForm, QStringLiteral("Low Stock"), nullptr), m_context(context),
      m_controls(this, context.dates, kLayout), m_ask(std::move(ask))
{
    m_controls.setTabOrder({kProduct, kProductList, kLevel, kSetLevel, kProducts, kPrint, kExport, kClose});
    upperCaseTyping(this);
    // Tab leaves the list for Print instead of walking its cells.
    m_controls.grid(kProducts)->setTabKeyNavigation(false);
    // No pick is connected here, unlike on the Product Master: the suggestion list deals with
    // picks itself.
    m_names = new SuggestionList(
        context, {.searchBox = m_controls.text(kProduct), .list = m_controls.grid(kProductList), .pages = productMasterNames()},
        this);
    connect(m_controls.button(kSetLevel), &QPushButton::clicked, this, &LowStockScreen::setLevel);
    connect(m_controls.button(kPrint), &QPushButton::clicked, this, &LowStockScreen::printList);
    connect(m_controls.button(kExport), &QPushButton::clicked, this, &LowStockScreen::exportList);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
    onPreviewKey(this, [this] { previewList(); });
    listProducts();
}

// Reads again on each activation, since stock may have changed on other screens.
void LowStockScreen::onActivated()
{
    listProducts();
}

// The rows are read before the grid is touched, so a failed read leaves the previous list
// standing.
void LowStockScreen::listProducts()
{
    guarded(m_context.messages, [&] {
        Grid* products = m_controls.grid(kProducts);
        products->setRows(lowStock(m_context.store));
        products->setColumnWidthTwips(0, kNameColumnTwips);
    });
}

// Hands both boxes on as typed. A product with 5 in stock joins the list when its level is set to
// 10 and leaves it when the level is set to 4, which is why the list is read again afterwards.
void LowStockScreen::setLevel()
{
    const bool set = guarded(m_context.messages, [&] {
        setReorderLevel(m_context.store, m_controls.textOf(kProduct), m_controls.textOf(kLevel));
    });
    // After a failure both boxes keep their text, so only the wrong one needs retyping.
    if (set) {
        m_names->hide();
        m_controls.empty({kProduct, kLevel});
    }
    listProducts();
}

// Takes its rows from the store and not from the grid, so the paper may be newer than the screen.
void LowStockScreen::printList()
{
    guarded(m_context.messages, [&] {
        m_context.printer.printReport(lowStockPrintout(lowStock(m_context.store), m_context.printer.shop(),
                                                       m_context.dates, m_context.printer.lineWidth()),
                                      this);
    });
}

void LowStockScreen::previewList()
{
    guarded(m_context.messages, [&] {
        m_context.printer.previewReport(lowStockPrintout(lowStock(m_context.store), m_context.printer.shop(),
                                                         m_context.dates, m_context.printer.lineWidth()),
                                        this);
    });
}

// Writing happens only when the asker calls back with a path. The callback holds this screen,
// which must still exist by then.
void LowStockScreen::exportList()
{
    m_ask(this, QStringLiteral("Export to CSV"), QStringLiteral("CSV files (*.csv);;All files (*)"),
          [this](const QString& path) { exportTo(path); });
}

// The list as read now, in the CSV every list of the program exports.
void LowStockScreen::exportTo(const QString& path)
{
    // Must come before the CSV is made, because gridCsv() takes its rows from the grid.
    listProducts();
    const QByteArray csv = gridCsv(*m_controls.grid(kProducts));
    QSaveFile file(path);
    // Each step runs only if the one before succeeded. QSaveFile replaces the target at commit, so
    // a failed or short write leaves an existing file as it was. Both values go into the message
    // in one arg() call, so a path such as "stock%2.csv" is shown unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        m_context.messages.show(QStringLiteral("The list could not be written to %1: %2").arg(path, file.errorString()));
}

} // namespace zelvor
