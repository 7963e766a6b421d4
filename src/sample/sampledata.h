#pragma once

#include <span>

namespace zelvor::sample {

// A small electrical and hardware shop, written as its keepers would type it on the
// upper-casing screens.

struct Company {
    const char* code;
    const char* name;
    const char* shortName;
    const char* address;
    const char* pin;
};

struct Product {
    const char* cmpid;
    const char* name;
    const char* shortName;
    const char* code; // the item code
    const char* mrp;
    const char* wr; // wholesale rate, what the shop pays its suppliers
    const char* rate;
    const char* boxno;
};

struct Party {
    const char* name;
    const char* shortName;
    const char* address;
    const char* city;
    const char* phone;
    const char* mobile;
    const char* pin;
    const char* cbso;
    const char* accType;
};

struct Line {
    const char* code;
    const char* qty;
};

enum class Kind { Purchase, Sale };

// One voucher of the week; day 0 is six days before today, day 6 is today.
struct Voucher {
    Kind kind;
    int day;
    const char* trans;
    const char* party;
    std::span<const Line> lines;
    const char* discount = ""; // the percentage typed on an invoice; empty for none
    bool settled = false;
};

// Money a credit customer brought in, booked today.
struct Receipt {
    const char* account;
    const char* amount;
};

std::span<const Company> companies();
std::span<const Product> products();
std::span<const Party> parties();
// In the order they were keyed in.
std::span<const Voucher> vouchers();
std::span<const Receipt> receipts();

} // namespace zelvor::sample
