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

bool LoggedMessages::ask(const QString& question)
{
    const QString asking = where();
    const bool yes = m_shown.ask(question);
    qCInfo(logMessage).noquote() << asking << QStringLiteral("asked:") << question
                                 << (yes ? QStringLiteral("Answer: Yes") : QStringLiteral("Answer: No"));
    return yes;
}

} // namespace zelvor
