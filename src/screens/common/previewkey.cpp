#include "screens/common/previewkey.h"

#include <QShortcut>

namespace zelvor {

void onPreviewKey(QWidget* screen, std::function<void()> preview)
{
    auto* key = new QShortcut(QKeySequence::Print, screen);
    key->setContext(Qt::WidgetWithChildrenShortcut); // each screen previews its own printout
    QObject::connect(key, &QShortcut::activated, screen, std::move(preview));
}

} // namespace zelvor
