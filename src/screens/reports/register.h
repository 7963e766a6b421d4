#pragma once

#include "screens/reports/listing.h"

#include <QDate>
#include <optional>

namespace zelvor {

class DateFormat;
class Store;

// The voucher headers a register lists: sales invoices or purchase vouchers.
struct VoucherBook {
    QString table;
    QString numberColumn;
};

// A period, both ends included, and for a party-wise register the party.
struct RegisterQuery {
    QDate from;
    QDate to;
    std::optional<QString> party;
};

struct RegisterListing {
    Listing listing;
    // Vouchers left out because their date text cannot be read as a date.
    int unreadableDates = 0;
};

// The grid's headings of a register, before anything is listed.
QStringList registerHeadings(const VoucherBook& book);

// The vouchers dated in the period (read back with the program's date pattern) and their total.
RegisterListing listRegister(const Store& store, const DateFormat& dates, const VoucherBook& book,
                             const RegisterQuery& query);

// What the screen says when vouchers were left out for their unreadable dates.
QString unreadableDatesMessage(int count, const DateFormat& dates);

} // namespace zelvor
