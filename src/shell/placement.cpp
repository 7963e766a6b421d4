#include "shell/placement.h"

#include "shell/settings.h"
#include "core/errors.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>

namespace zelvor {

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");

// Keeps the window's size and place in the settings file when it closes.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QMainWindow& window, QString settingsPath) : QObject(&window), m_window(window), m_path(std::move(settingsPath))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Close)
            keep();
        return false;
    }

private:
    void keep() const
    {
        // The settings file holds the password: writeSetting leaves it readable by its owner only.
        // A file it would not rewrite keeps the window's last place instead.
        try {
            writeSetting(m_path, kGeometryKey, m_window.saveGeometry());
        } catch (const UserError&) {
        }
    }

    QMainWindow& m_window;
    QString m_path;
};

int clamped(int position, int length, int room)
{
    return std::max(0, std::min(position, room - length));
}

} // namespace

void showAtLastPlace(QMainWindow& window, const QString& settingsPath)
{
    const QByteArray geometry = QSettings(settingsPath, QSettings::IniFormat).value(kGeometryKey).toByteArray();
    new PlaceKeeper(window, settingsPath);
    // A place on a screen no longer attached is moved onto one by restoreGeometry.
    if (!geometry.isEmpty() && window.restoreGeometry(geometry)) {
        window.show();
        return;
    }
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
}

void placeInside(QMdiArea& area, QMdiSubWindow& subWindow)
{
    const QSize room = area.viewport()->size();
    const QRect placed = subWindow.geometry();
    subWindow.move(clamped(placed.x(), placed.width(), room.width()), clamped(placed.y(), placed.height(), room.height()));
}

} // namespace zelvor
