#pragma once

#include "shop/vouchers/posting.h"
#include "support/testdb.h"

namespace zelvor::test {

// Three products, soap already bought in (10 in stock), in the shop's database.
void stockVoucherShop(const TestDb& db);
// A line of a product of the master, as a pick would have filled it.
LineFields voucherLine(const QString& number, const QString& trans, const QString& product, const QString& qty,
                       const QString& rate);
// The stock row of a product: "totqty|usedqty|stk".
QString stockRowOf(const TestDb& db, const QString& prodname);
// Posts a line as the Add button does; fails the test when it is refused.
void postVoucherLine(const TestDb& db, const VoucherBook& book, const LineFields& fields);

// A shop with three products, soap already bought in (10 in stock), and a line ready to post:
// over the shop's actions alone (TestShop), or with what a screen needs as well.
template <class Base = TestShop>
class VoucherShopOn : public Base {
public:
    VoucherShopOn() { stockVoucherShop(this->db); }

    static LineFields line(const QString& number, const QString& trans, const QString& product, const QString& qty,
                           const QString& rate)
    {
        return voucherLine(number, trans, product, qty, rate);
    }
    QString stockOf(const QString& prodname) const { return stockRowOf(this->db, prodname); }
    void post(const VoucherBook& book, const LineFields& fields) const { postVoucherLine(this->db, book, fields); }
};

using VoucherShop = VoucherShopOn<>;

} // namespace zelvor::test
