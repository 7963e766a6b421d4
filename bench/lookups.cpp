// The measured lookups: type-ahead and the running balance.
#include "actions.h"

#include "catalogue.h"
#include "shop.h"

#include "shop/lists/pagedquery.h"
#include "core/errors.h"
#include "shop/accounts/ledgerbalance.h"

#include <memory>

namespace zelvor::bench {

namespace {

// The cut comes before the trim, so the prefix can be shorter than asked: "Su Ra" cut to 3 is "Su
// " and gives "Su".
QString prefixOf(const QString& name, int length)
{
    return name.left(length).trimmed();
}

// A prefix of the first name from the middle on that begins with "S"; any name when none does.
template <typename NameAt>
QString busiestPrefix(int count, int length, NameAt nameAt)
{
    // The remainder wraps the walk round: with 10 names it tries 5 to 9, then 0 to 4, so each name
    // is tried once.
    for (int step = 0; step < count; ++step) {
        const QString name = nameAt((count / 2 + step) % count);
        if (name.startsWith(QLatin1Char('S')))
            return prefixOf(name, length);
    }
    return prefixOf(nameAt(count / 2), length);
}

} // namespace

QString productPrefix(Shop& shop, int length)
{
    return busiestPrefix(shop.size.products, length, [&shop](int index) { return productAt(shop.size, index).name; });
}

QString partyPrefix(Shop& shop, int length)
{
    return busiestPrefix(shop.size.parties, length, [](int index) { return partyAt(index).name; });
}

Trial typeAhead(Shop& shop, const TypeAhead& list, const QString& prefix)
{
    // The closures below outlive this call, so they share the count through a pointer that each of
    // them holds.
    auto rows = std::make_shared<qsizetype>(0);
    const Store& store = *shop.store;
    Trial trial;
    trial.before = [rows] { *rows = 0; };
    // The query is built inside the timed part, so its cost counts as the user's wait. The store
    // is held by reference and must outlive the trial.
    trial.timed = [rows, &store, list, prefix] {
        *rows = pagedRows(store, list(store, prefix), kFirstPageRows).first.rows.size();
    };
    // Checked outside the timing: an empty list would give a figure that measures nothing.
    trial.after = [rows] {
        if (*rows == 0)
            throw UserError(QStringLiteral("the list received no rows"));
    };
    return trial;
}

Trial runningBalance(Shop& shop)
{
    Trial trial;
    // The returned balance is dropped; only the time of working it out is wanted.
    trial.timed = [&shop] { ledgerBalance(*shop.store); };
    return trial;
}

} // namespace zelvor::bench
