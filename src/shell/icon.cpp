#include "shell/icon.h"

#include <QIconEngine>
#include <QPainter>

namespace zelvor {

namespace {

const QString kIconFile = QStringLiteral(":/zelvor/zelvor.png");

// Reads the picture when it is first drawn or asked for, not when a window is given it: a start
// draws it once, in the Sales screen's title bar, if at all.
class IconOnFirstUse final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconOnFirstUse; }
    QString key() const override { return QStringLiteral("IconOnFirstUse"); }
    bool isNull() override { return false; }

private:
    const QIcon& loaded()
    {
        if (m_icon.isNull())
            m_icon = QIcon(kIconFile);
        return m_icon;
    }

    QIcon m_icon;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new IconOnFirstUse);
}

} // namespace zelvor
