/*
 * Reads the icon from a Qt resource path, not from disk.
 */
#include "shell/icon.h"

namespace zelvor {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/zelvor/zelvor.png"));
}

} // namespace zelvor
