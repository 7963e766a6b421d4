#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zelvor {

class DateFormat;
class Store;

// Whether any of the shop's tables holds a row.
bool holdsData(const Store& store);

// What went into the database, for the message the program shows.
struct SampleShopFilled {
    int companies = 0;
    int products = 0;
    int parties = 0;
    int purchases = 0;
    int sales = 0;
    int receipts = 0;

    QString summary() const;
};

// Fills an empty database with a small shop: its companies, products and parties, and a week of
// purchases and sales ending today, with discounts, settled and open vouchers and receipts, each
// entered through the same actions the screens use. The receipts are booked on the system's date,
// as the Receipt screen books them. Refuses (UserError) a database that holds
// data; when an entry fails, the database is emptied again and the error passed on.
SampleShopFilled fillSampleShop(const Store& store, const DateFormat& dates, QDate today);

} // namespace zelvor
