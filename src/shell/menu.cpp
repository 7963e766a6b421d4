/*
 * Holds the fixed table from which MainWindow::buildMenus() makes the menu bar; each command pairs
 * an object name and a caption with the form that showScreen() opens for it.
 */
#include "shell/menu.h"

#include "screens/common/forms.h"

namespace zelvor {

const std::vector<Menu>& mainMenu()
{
    // Built on the first call and shared afterwards. MainWindow::offerSignOut() finds the File
    // menu by the name "bill". Access letters differ within a menu and along the bar: Part&y,
    // since P belongs to &Purchase.
    static const std::vector<Menu> menus = {
        {"bill", "&File", {{"rcpt", "&Receipt", kReceiptForm}, {"led", "&Ledger", kLedgerForm}}},
        {"trans", "&Transaction",
         {{"sale", "&Sales", kSalesForm},
          {"pur", "&Purchase", kPurchaseForm},
          {"pm", "Product &master", kProductMasterForm},
          {"sm", "Part&y master", kPartyMasterForm},
          {"cmpmst", "&Company Master", kCompanyMasterForm}}},
        {"srpt", "Sales &Report",
         {{"db", "&Day Book", kSalesDayBookForm},
          {"dwsrpt", "Date&Wise Sales Report", kSalesDatewiseForm},
          {"prsale", "&Partywise sales Report", kSalesPartywiseForm},
          {"dayclose", "Day &Close", kDayCloseForm},
          {"saleschart", "Sales C&hart", kSalesChartForm}}},
        {"prpt", "Purc&hase Report",
         {{"pdb", "&Day Book", kPurchaseDayBookForm},
          {"dtprpt", "Date&Wise Purchase Report", kPurchaseDatewiseForm},
          {"prpur", "&Partywise Purchase Report", kPurchasePartywiseForm}}},
        {"stk", "St&ock", {{"stksum", "Stock &Summary", kStockForm}, {"lowstk", "&Low Stock", kLowStockForm}}},
    };
    return menus;
}

} // namespace zelvor
