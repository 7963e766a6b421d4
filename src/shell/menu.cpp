#include "shell/menu.h"
#include "screens/common/forms.h"

namespace zelvor {

const std::vector<Menu>& mainMenu()
{
    static const std::vector<Menu> menus = {
        {"bill", "File", {{"rcpt", "Receipt", kReceiptForm}, {"led", "Ledger", kLedgerForm}}},
        {"trans", "Transaction",
         {{"sale", "Sales", kSalesForm},
          {"pur", "Purchase", kPurchaseForm},
          {"pm", "Product master", kProductMasterForm},
          {"sm", "Party master", kPartyMasterForm},
          {"cmpmst", "Company Master", kCompanyMasterForm}}},
        {"srpt", "Sales Report",
         {{"db", "Day Book", kSalesDayBookForm},
          {"dwsrpt", "DateWise Sales Report", kSalesDatewiseForm},
          {"prsale", "Partywise sales Report", kSalesPartywiseForm}}},
        {"prpt", "Purchase Report",
         {{"pdb", "Day Book", kPurchaseDayBookForm},
          {"dtprpt", "DateWise Purchase Report", kPurchaseDatewiseForm},
          {"prpur", "Partywise Purchase Report", kPurchasePartywiseForm}}},
        {"stk", "Stock", {{"stksum", "Stock Summary", kStockForm}}},
    };
    return menus;
}

} // namespace zelvor
