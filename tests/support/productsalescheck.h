#pragma once

#include <QStringList>

namespace zelvor {
class Store;
}

namespace zelvor::test {

// Where the day summary of each product's sales differs from the stored invoices' lines summed
// afresh (by day and product name, case aside): one "datkey|name|units|lines" text for each row
// that only one side has, marked "summary has" or "lines give". Empty when they agree.
QStringList productSalesMismatches(const Store& store);

} // namespace zelvor::test
