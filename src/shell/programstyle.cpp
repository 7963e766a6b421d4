#include "shell/programstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace zelvor {

namespace {

class StandardIconOnFirstUse final : public QIconEngine {
public:
    StandardIconOnFirstUse(const QStyle& style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(style), m_which(which), m_widget(widget)
    {
    }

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
    QIconEngine* clone() const override { return new StandardIconOnFirstUse(m_style, m_which, m_widget); }
    QString key() const override { return QStringLiteral("StandardIconOnFirstUse"); }
    // The style draws its standard icons from its own pictures where the theme has none.
    bool isNull() override { return m_loaded && m_icon.isNull(); }

private:
    const QIcon& loaded()
    {
        if (!m_loaded) {
            m_icon = m_style.standardIcon(m_which, nullptr, m_widget);
            m_loaded = true;
        }
        return m_icon;
    }

    // The base style, which lives as long as the application's style.
    const QStyle& m_style;
    QStyle::StandardPixmap m_which;
    // Whose screen the icon is drawn for (its pixel ratio), while it is there.
    QPointer<const QWidget> m_widget;
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace

ProgramStyle::ProgramStyle(const QString& base) : QProxyStyle(base) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // An icon asked for a control's present state is drawn for it at once anyway.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new StandardIconOnFirstUse(*baseStyle(), icon, widget));
}

} // namespace zelvor
