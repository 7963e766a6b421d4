#include "shell/loggedmessages.h"

#include "log/log.h"
#include "screens/common/screen.h"

#include <QApplication>

namespace zelvor {

namespace {

// The screen the user was working on: "Sales (Form11)".
QString where()
{
    const Screen* screen = screenOf(QApplication::focusWidget());
    if (!screen)
        return QStringLiteral("No screen");
    return QStringLiteral("%1 (%2)").arg(screen->windowTitle(), screen->objectName());
}

} // namespace

void LoggedMessages::show(const QString& text, Icon icon)
{
    qCInfo(logMessage).noquote() << where() << QStringLiteral("showed:") << text;
    m_shown.show(text, icon);
}

bool LoggedMessages::ask(const QString& question, Default defaultButton)
{
    // Logged before the answer too: a question left open when the program dies still shows.
    qCInfo(logMessage).noquote() << where() << QStringLiteral("asked:") << question;
    const bool yes = m_shown.ask(question, defaultButton);
    qCInfo(logMessage).noquote() << (yes ? QStringLiteral("Answered Yes") : QStringLiteral("Answered No"));
    return yes;
}

} // namespace zelvor
