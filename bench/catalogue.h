#pragma once

#include "shopsize.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvor::bench {

// The generated shop's masters. Every row is a pure function of its number, so the generator,
// the measurements and the tests all name the same products and parties without keeping them.
// Names are upper case, as the master screens store them; their first letters follow the
// frequency of English word beginnings, so "S" is the busiest prefix, as in a real catalogue.

struct Company {
    QString cmpid;
    QString name;
};

struct Product {
    QString cmpid;
    QString companyName;
    qint64 psrno = 0;
    QString name;
    QString model;
    double rate = 0;
    QString boxno;
};

struct Party {
    qint64 id = 0;
    QString name;
};

// A well-mixed 64-bit hash: the seed of everything about row number n of one kind.
std::uint64_t mix(std::uint64_t n);

Company companyAt(int index);
Product productAt(const ShopSize& size, int index);
// Party 0 is the walk-in counter, "CASH SALES", which a fifth of all sales go to.
Party partyAt(int index);

// Nine products out of ten were bought once before the shop's history begins; the tenth never was.
bool hasOpeningStock(int productIndex);
// The first product from `from` on that has a stock row.
int stockedProductFrom(const ShopSize& size, int from);
// Three stocked products for voucher number `voucher` of a measured run, spread over the catalogue.
std::vector<Product> variedProducts(const ShopSize& size, std::uint64_t voucher);

} // namespace zelvor::bench
