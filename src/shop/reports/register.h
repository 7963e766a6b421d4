#pragma once

#include "shop/lists/pagedquery.h"

#include <QStringList>
#include <QVariantList>

#include <QDate>
#include <optional>

namespace zelvor {

class DateFormat;
class Store;
struct VoucherBook;

// A period, both ends included, and for a party-wise register the party.
struct RegisterQuery {
    QDate from;
    QDate to;
    std::optional<QString> party;
};

// What a register shows: its vouchers as one statement, for a grid that fetches them a page at a
// time, and their total.
struct RegisterListing {
    PagedQuery vouchers; // in date order
    QString total;
    // Vouchers left out because their date text cannot be read as a date.
    int unreadableDates = 0;
};

// The grid's headings of a register, before anything is listed.
QStringList registerHeadings(const VoucherBook& book);

// The vouchers dated in the period (read back with the program's date pattern) and their total,
// summed by the database over the same vouchers.
RegisterListing listRegister(const Store& store, const DateFormat& dates, const VoucherBook& book,
                             const RegisterQuery& query);

// What the screen says when vouchers were left out for their unreadable dates.
QString unreadableDatesMessage(int count, const DateFormat& dates);

} // namespace zelvor
