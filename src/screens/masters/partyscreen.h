#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"
#include "shop/masters/partymaster.h"

namespace zelvor {

struct AppContext;
class SuggestionList;

// Form15 "Suppliermaster": adds parties under the next free ID, finds one by the beginning of
// its name, changes it and deletes it.
class PartyMasterScreen : public Screen {
    Q_OBJECT
public:
    explicit PartyMasterScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    void makeList();
    void connectButtons();
    void prepareNewParty(qint64 nextId);
    void pickParty();
    void loadPicked(int row);
    void save();
    void update();
    void remove();
    void cancel();

    PartyFields fields() const;

    AppContext& m_context;
    Controls m_controls;
    SuggestionList* m_parties = nullptr;
    // Save inserts the party on the screen only while adding; Update writes only after a pick.
    bool m_adding = false;
    bool m_updating = false;
};

} // namespace zelvor
