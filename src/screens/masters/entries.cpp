/*
 * Lists the master screens as form, title and a function that creates the screen. Calling
 * masterScreens() builds no screen; that happens when an entry's function is called with a
 * context. Each function also gives its new screen the CSV import for the matching Master.
 */
#include "screens/masters/entries.h"

#include "screens/masters/companyscreen.h"
#include "screens/masters/csvimport.h"
#include "screens/masters/partyscreen.h"
#include "screens/masters/productscreen.h"
#include "screens/common/forms.h"

namespace zelvor {

namespace {

// Returns the pointer it was given, so it can wrap the new expression; the screen has no parent
// yet, and the caller takes it over.
Screen* withCsvImport(Screen* screen, AppContext& context, Master master)
{
    offerCsvImport(screen, context, master);
    return screen;
}

} // namespace

std::vector<ScreenEntry> masterScreens()
{
    return {
        {kProductMasterForm, QStringLiteral("Product Master"),
         [](AppContext& context) -> Screen* {
             return withCsvImport(new ProductMasterScreen(context), context, Master::Products);
         }},
        {kPartyMasterForm, QStringLiteral("Suppliermaster"),
         [](AppContext& context) -> Screen* {
             return withCsvImport(new PartyMasterScreen(context), context, Master::Parties);
         }},
        {kCompanyMasterForm, QStringLiteral("Company Master"),
         [](AppContext& context) -> Screen* {
             return withCsvImport(new CompanyMasterScreen(context), context, Master::Companies);
         }},
    };
}

} // namespace zelvor
