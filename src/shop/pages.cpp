/*
 * Reads a statement's rows in slices by adding a limit and an offset to its end, so the statement
 * must not bring its own.
 */
#include "shop/pages.h"

#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

PagedRows pagedRows(const Store& store, const QString& statement, const QVariantList& values, int firstCount)
{
    const QString sliced = statement + QStringLiteral(" limit ? offset ?");
    const auto slice = [&store, sliced, values](qsizetype offset, int count) {
        QVariantList bound = values;
        bound << count << qint64(offset);
        QSqlQuery query = store.query(sliced, bound);
        return readRows(query);
    };
    PagedRows paged;
    paged.first = slice(0, firstCount);
    // A full first slice may have more behind it: of 50 asked, 50 found sets next, 49 leaves it
    // unset.
    if (paged.first.rows.size() == firstCount)
        paged.next = [slice](qsizetype offset, int count) { return slice(offset, count).rows; };
    return paged;
}

} // namespace zelvor
