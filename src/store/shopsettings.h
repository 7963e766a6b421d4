#pragma once

#include <QString>

namespace zelvor {

class Store;

// The date pattern every counter of a shop on a server writes, so that all of them store the
// same date texts: the one the database holds; on the first start, this counter's own, which is
// then stored for the others.
QString sharedDatePattern(const Store& store, const QString& ownPattern);

} // namespace zelvor
