#include "shell/menu.h"

namespace zelvor {

const std::vector<Menu>& mainMenu()
{
    static const std::vector<Menu> menus = {
        {"bill", "File", {{"rcpt", "Receipt", "Form1"}, {"led", "Ledger", "Form3"}}},
        {"trans", "Transaction",
         {{"sale", "Sales", "Form11"},
          {"pur", "Purchase", "Form12"},
          {"pm", "Product master", "Form14"},
          {"sm", "Party master", "Form15"},
          {"cmpmst", "Company Master", "Form17"}}},
        {"srpt", "Sales Report",
         {{"db", "Day Book", "Form2"},
          {"dwsrpt", "DateWise Sales Report", "Form5"},
          {"prsale", "Partywise sales Report", "Form7"}}},
        {"prpt", "Purchase Report",
         {{"pdb", "Day Book", "Form4"},
          {"dtprpt", "DateWise Purchase Report", "Form6"},
          {"prpur", "Partywise Purchase Report", "Form8"}}},
        {"stk", "Stock", {{"stksum", "Stock Summary", "Form13"}}},
    };
    return menus;
}

} // namespace zelvor
