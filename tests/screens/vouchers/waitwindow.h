#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zelvor::test {

// What the clerk saw of the program's wait window, and when, from the Add's click.
struct WaitWindowSeen {
    QString text;
    qint64 shownAfterMs = -1;
};

// How the clerk answers the wait window once it shows: Escape, a click on its Cancel, or not at all.
enum class WaitAnswer { Escape, CancelClicked, None };

// Watches for the wait window and answers it as a clerk would. It shows while the Add waits, so the
// answer comes from the window's own events.
inline void answerWaitWindow(WaitAnswer answer, const QElapsedTimer& clock, WaitWindowSeen& seen)
{
    auto* look = new QTimer;
    look->setInterval(20);
    QObject::connect(look, &QTimer::timeout, look, [look, answer, &clock, &seen] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<QProgressDialog*>(window);
            if (!wait || !wait->isVisible())
                continue;
            // Answered the moment it shows, whether or not it has come to the front yet.
            seen = {wait->labelText(), clock.elapsed()};
            if (answer == WaitAnswer::Escape)
                QTest::keyClick(wait, Qt::Key_Escape);
            else if (answer == WaitAnswer::CancelClicked)
                QTest::mouseClick(wait->findChild<QPushButton*>(), Qt::LeftButton);
            look->deleteLater();
            return;
        }
    });
    look->start();
}

// Whether a wait window is still shown.
inline bool waitWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QProgressDialog*>(window) && window->isVisible())
            return true;
    }
    return false;
}

} // namespace zelvor::test
