/*
 * Reads a long list page by page, building each statement from the keys of the last row read.
 */
#include "shop/lists/pagedquery.h"

#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

namespace zelvor {

PagedRows pagedRows(const Store& store, const PagedQuery& query, int firstCount)
{
    // The keys of the last row read, shared by the first page and the reader of the next ones.
    auto last = std::make_shared<PageKey>();
    // Holds the store by reference, so the store must outlive the returned next. Copies of this
    // reader share last, so each call moves the list on for all of them.
    const auto read = [&store, query, last](int count, QStringList* headers) {
        const auto [sql, values] = pageStatement(query, *last, count);
        QSqlQuery rows = store.query(sql, values);
        // The keys follow the shown columns: 7 columns with 1 key show 6.
        const int shown = rows.record().count() - int(query.keys.size());
        if (headers)
            *headers = columnNames(rows).mid(0, shown);
        QVector<QStringList> texts;
        while (rows.next()) {
            texts << rowTexts(rows, shown);
            last->clear();
            for (qsizetype k = 0; k < query.keys.size(); ++k)
                *last << rows.value(shown + int(k));
        }
        return texts;
    };
    PagedRows paged;
    paged.first.rows = read(firstCount, &paged.first.headers);
    // A full first page may also be the whole list; next is then set and its first call finds no
    // rows.
    if (paged.first.rows.size() == firstCount)
        paged.next = [read](int count) { return read(count, nullptr); };
    return paged;
}

} // namespace zelvor
