#include "measurement.h"

#include "actions.h"
#include "references.h"
#include "shop.h"

namespace zelvor::bench {

namespace {

using Kind = Target::Kind;
const QString kLarge = QStringLiteral("large");

Measurement productTypeAhead(int length, std::vector<Target> targets)
{
    return {QStringLiteral("product_typeahead_%1").arg(length),
            QStringLiteral("product type-ahead, %1 character%2").arg(length).arg(length > 1 ? "s" : ""),
            QStringLiteral("bare indexed prefix query"),
            [length](Shop& shop) { return typeAhead(shop, productTypeAheadStatement(), productPrefix(shop, length)); },
            [length](Shop& shop) {
                return barePrefixQuery(shop, QStringLiteral("productmaster"), QStringLiteral("prodname"),
                                       productPrefix(shop, length));
            },
            std::move(targets)};
}

Measurement partyTypeAhead(int length)
{
    return {QStringLiteral("party_typeahead_%1").arg(length),
            QStringLiteral("party type-ahead, %1 character%2").arg(length).arg(length > 1 ? "s" : ""),
            QStringLiteral("bare indexed prefix query"),
            [length](Shop& shop) { return typeAhead(shop, partyTypeAheadStatement(), partyPrefix(shop, length)); },
            [length](Shop& shop) {
                return barePrefixQuery(shop, QStringLiteral("suppliermaster"), QStringLiteral("suppname"),
                                       partyPrefix(shop, length));
            }};
}

} // namespace

std::vector<Measurement> measurements()
{
    return {
        productTypeAhead(1, {{Kind::Milliseconds, 50, kLarge}}),
        productTypeAhead(3, {{Kind::Milliseconds, 5, kLarge}}),
        productTypeAhead(6, {}),
        partyTypeAhead(1),
        partyTypeAhead(3),
        {QStringLiteral("running_balance"), QStringLiteral("running balance of the ledger"),
         QStringLiteral("bare one-row read"), runningBalance,
         [](Shop& shop) { return bareQuery(shop, QStringLiteral("select refno from ledger where rowid = 1"), {}); },
         {{Kind::Growth, 1.2, kLarge}}},
        {QStringLiteral("add_d_sale"), QStringLiteral("Add of a \"D\" sale's line"),
         QStringLiteral("bare transaction, same writes"), {}, bareSaleLine,
         {{Kind::Ratio, 2, kLarge}, {Kind::Growth, 1.2, kLarge}}},
        {QStringLiteral("cancel_voucher"), QStringLiteral("cancellation of a 3-line voucher"),
         QStringLiteral("bare transaction, same writes"), {}, bareCancellation},
        {QStringLiteral("start_up"), QStringLiteral("start-up to the Sales screen shown"),
         QStringLiteral("bare QMdiArea window"), startUp, bareMdiWindow, {{Kind::Ratio, 1.5, kLarge}}},
    };
}

} // namespace zelvor::bench
