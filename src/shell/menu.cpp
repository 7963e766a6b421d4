#include "shell/menu.h"

namespace zelvor {

const std::vector<Menu>& mainMenu()
{
    static const std::vector<Menu> menus = {
        {"bill", "&File", {{"rcpt", "&Receipt", "Form1"}, {"led", "&Ledger", "Form3"}}},
        {"trans", "&Transaction",
         {{"sale", "&Sales", "Form11"},
          {"pur", "&Purchase", "Form12"},
          {"pm", "Product &master", "Form14"},
          {"sm", "Part&y master", "Form15"},
          {"cmpmst", "&Company Master", "Form17"}}},
        {"srpt", "Sales &Report",
         {{"db", "&Day Book", "Form2"},
          {"dwsrpt", "Date&Wise Sales Report", "Form5"},
          {"prsale", "&Partywise sales Report", "Form7"}}},
        {"prpt", "Purc&hase Report",
         {{"pdb", "&Day Book", "Form4"},
          {"dtprpt", "Date&Wise Purchase Report", "Form6"},
          {"prpur", "&Partywise Purchase Report", "Form8"}}},
        {"stk", "St&ock", {{"stksum", "Stock &Summary", "Form13"}}},
    };
    return menus;
}

} // namespace zelvor
