#pragma once

#include "shop/values/dates.h"
#include "shop/vouchers/posting.h"

#include <QRandomGenerator>
#include <QStringList>

namespace zelvor::test {

class TestDb;

// The few products the counters of a many-counter test key, stored in the product master.
const QStringList& counterProducts();
void addCounterProducts(const TestDb& db);

// A line as a counter's clerk keys it: one of the counter products, one to five of it at 2.5.
LineFields randomCounterLine(QRandomGenerator& random, const DateFormat& dates, const QString& number,
                             const QString& trans, const QString& party, bool newVoucher);

} // namespace zelvor::test
