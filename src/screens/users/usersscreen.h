#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

struct AppContext;

// The Users screen (the owner's): who may sign in at the counters, with their roles; a user added,
// removed or given a new password.
class UsersScreen : public Screen {
    Q_OBJECT
public:
    explicit UsersScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    void add();
    void remove();
    void reset();
    void pick();

    AppContext& m_context;
    Controls m_controls;
};

} // namespace zelvor
