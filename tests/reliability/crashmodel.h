#pragma once

#include "journal.h"

#include <QStringList>

namespace zelvor {
class Store;
}

namespace zelvor::test {

// The vouchers and the ledger as one sorted list of texts, one per row, so that what is stored
// and what the journal says must be stored compare as a whole.
QStringList storedDump(const Store& store);

// What the database must hold after the given actions, in their order.
QStringList expectedDump(const QVector<crash::CrashAction>& actions);

} // namespace zelvor::test
