#include "screens/masters/entries.h"

#include "screens/masters/companyscreen.h"
#include "screens/masters/partyscreen.h"
#include "screens/masters/productscreen.h"

namespace zelvor {

std::vector<ScreenEntry> masterScreens()
{
    return {
        {QStringLiteral("Form14"), QStringLiteral("Product Master"),
         [](AppContext& context) -> Screen* { return new ProductMasterScreen(context); }},
        {QStringLiteral("Form15"), QStringLiteral("Suppliermaster"),
         [](AppContext& context) -> Screen* { return new PartyMasterScreen(context); }},
        {QStringLiteral("Form17"), QStringLiteral("Company Master"),
         [](AppContext& context) -> Screen* { return new CompanyMasterScreen(context); }},
    };
}

} // namespace zelvor
