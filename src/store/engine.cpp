/*
 * Builds the one-line text that names a server in messages.
 */
#include "store/engine.h"

namespace zelvor {

QString ServerAddress::described() const
{
    return QStringLiteral("%1:%2, database %3, user %4").arg(host).arg(port).arg(database, user);
}

} // namespace zelvor
