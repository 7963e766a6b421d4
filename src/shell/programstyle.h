#pragma once

#include <QProxyStyle>

namespace zelvor {

// The style the desktop chose, with its standard icons (the menu bar's arrow for menus that do not
// fit, a child window's menu) read when they are first drawn: reading one looks through the
// desktop's icon theme and the image plugins, which a start that never shows them need not do.
class ProgramStyle final : public QProxyStyle {
    Q_OBJECT
public:
    explicit ProgramStyle(const QString& base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace zelvor
