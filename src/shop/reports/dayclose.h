#pragma once

#include "shop/values/decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zelvor {

class DateFormat;
class Store;

// How many, and worth how much.
struct Tally {
    int count = 0;
    Decimal amount;
};

// A day at the counter, worked out from what is stored for its date.
struct DayFigures {
    QDate day;
    Tally cashSales;   // sales of type "C" dated that day
    Tally creditSales; // sales of type "D"
    Tally receipts;    // receipts booked that day
    Tally cancellations; // vouchers of either book cancelled that day, at what they were worth
    Tally purchases;   // purchase vouchers dated that day
    Decimal cashPurchases; // of those, the ones of type "C", paid from the drawer
    // Cash sales of earlier days cancelled that day: their money went back out of the drawer. (A
    // cash sale of the day itself that was cancelled is no longer among its cash sales.)
    Decimal refunds;
    // Cash sales and receipts, less cash purchases and refunds.
    Decimal expected;
};

DayFigures dayFigures(const Store& store, const DateFormat& dates, QDate day);

// A close of a day as stored: who closed it and when, the cash expected and counted.
struct DayClose {
    QString closedBy;
    QString closedAt;
    Decimal expected;
    Decimal counted;
    Decimal difference() const; // counted less expected: short when negative
};

// Closes the day with the cash counted (the field "Cash counted", read strictly): works its
// figures out again, stores the close and returns it. A day may be closed again; every close is
// kept.
DayClose closeDay(const Store& store, const DateFormat& dates, QDate day, const QString& counted,
                  const QString& closedBy, const QString& closedAt);

// The day's closes, the newest (the one that stands) first.
QVector<DayClose> dayCloses(const Store& store, QDate day);

} // namespace zelvor
