/*
 * Pairs each of the owner's screens with a function that asks ownerAllows on every call before
 * building the screen, and gives a null pointer on refusal, so the caller must test the result.
 */
#include "screens/users/entries.h"

#include "screens/common/forms.h"
#include "screens/common/ownergate.h"
#include "screens/users/journalscreen.h"
#include "screens/users/usersscreen.h"

namespace zelvor {

std::vector<ScreenEntry> userScreens()
{
    return {
        {kUsersForm, QStringLiteral("Users"),
         [](AppContext& context) -> Screen* {
             return ownerAllows(context, OwnerDeed::ManageUsers) ? new UsersScreen(context) : nullptr;
         }},
        {kJournalForm, QStringLiteral("Journal"),
         [](AppContext& context) -> Screen* {
             return ownerAllows(context, OwnerDeed::ReadJournal) ? new JournalScreen(context) : nullptr;
         }},
    };
}

} // namespace zelvor
