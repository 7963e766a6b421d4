#pragma once

#include "screens/common/messages.h"

namespace zelvor {

// Passes every message and question on to the user and records it in the log with the screen it
// was shown on, so that support can read what a clerk saw after the box was closed.
class LoggedMessages final : public Messages {
public:
    explicit LoggedMessages(Messages& shown) : m_shown(shown) {}

    void show(const QString& text, Icon icon = Icon::None) override;
    bool ask(const QString& question, Default defaultButton) override;

private:
    Messages& m_shown;
};

} // namespace zelvor
