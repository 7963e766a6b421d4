// The measured lookups: type-ahead and the running balance.
#include "actions.h"

#include "catalogue.h"
#include "shop.h"

#include "screens/common/grid.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "store/errors.h"
#include "store/ledger.h"

#include <QWidget>
#include <memory>

namespace zelvor::bench {

namespace {

// A search box and its list on a screen that is never shown, as the screens build them.
struct SearchParts {
    QWidget screen;
    TextBox* box = new TextBox(&screen);
    Grid* list = new Grid(&screen);
    std::unique_ptr<SuggestionList> suggestions;
};

QString prefixOf(const QString& name, int length)
{
    return name.left(length).trimmed();
}

// A prefix of the first name from the middle on that begins with "S"; any name when none does.
template <typename NameAt>
QString busiestPrefix(int count, int length, NameAt nameAt)
{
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

Trial typeAhead(Shop& shop, SuggestionSetup setup, const QString& prefix)
{
    auto parts = std::make_shared<SearchParts>();
    setup.searchBox = parts->box;
    setup.list = parts->list;
    parts->suggestions = std::make_unique<SuggestionList>(shop.context, setup);
    Trial trial;
    trial.before = [parts, prefix] {
        parts->list->clear();
        parts->box->setText(prefix);
    };
    trial.timed = [parts, prefix] { parts->suggestions->search(prefix.back().toUpper().unicode()); };
    trial.after = [parts, &shop] {
        const QStringList seen = shop.messages.take();
        if (!seen.isEmpty())
            throw UserError(seen.join(QLatin1Char(' ')));
        if (parts->list->dataRows() == 0)
            throw UserError(QStringLiteral("the list received no rows"));
    };
    return trial;
}

Trial runningBalance(Shop& shop)
{
    Trial trial;
    trial.timed = [&shop] { ledgerBalance(*shop.store); };
    return trial;
}

} // namespace zelvor::bench
