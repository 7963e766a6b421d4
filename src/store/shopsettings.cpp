#include "store/shopsettings.h"

#include "store/store.h"

namespace zelvor {

namespace {

const QString kDateFormat = QStringLiteral("dateformat");

} // namespace

QString sharedDatePattern(const Store& store, const QString& ownPattern)
{
    return inTransaction(store, [&] {
        // Two counters starting at once: the unique name lets one of them store its pattern.
        store.exec(QStringLiteral("insert into shopsettings (name, value) select ?, ?"
                                  " where not exists (select 1 from shopsettings where name = ?)"),
                   {kDateFormat, ownPattern, kDateFormat});
        return store.scalar(QStringLiteral("select value from shopsettings where name = ?"), {kDateFormat}).toString();
    });
}

} // namespace zelvor
