#pragma once

#include "screens/vouchers/posting.h"
#include "support/testdb.h"

namespace zelvor::test {

// A shop with three products, soap already bought in (10 in stock), and a line ready to post.
class VoucherShop : public TestContext {
public:
    VoucherShop();

    // A line of a product of the master, as a pick would have filled it.
    static LineFields line(const QString& number, const QString& trans, const QString& product, const QString& qty,
                           const QString& rate);
    // The stock row of a product: "totqty|usedqty|stk".
    QString stockOf(const QString& prodname) const;
    // Posts a line as the Add button does; fails the test when it is refused.
    void post(const VoucherVariant& variant, const LineFields& fields) const;
};

} // namespace zelvor::test
