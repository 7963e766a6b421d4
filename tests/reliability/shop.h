#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelvor {
class DateFormat;
class Store;
}

namespace zelvor::test {

// Puts companies, products (each bought in once on purchase vouchers C 1 to 6), parties and
// the sales invoices C 1 and D 1 into a new database.
void stockShop(const Store& store, const DateFormat& dates);

// One action of the shop as its screen runs it, fresh each time it is called (serial tells
// the calls apart).
struct ShopAction {
    const char* name;
    // Whether it adds rows (and so needs room on the disk); the others change rows in place.
    bool addsRows;
    std::function<void(const Store&, const DateFormat&, int serial)> run;
};

// Every action that writes: posting sales and purchases, cancelling, settling, discounts,
// receipts, and the masters' saves, updates and deletions.
const std::vector<ShopAction>& shopActions();

// Every row of every table, sorted per table: a snapshot to compare the whole file by.
QStringList everyRow(const Store& store);

} // namespace zelvor::test
