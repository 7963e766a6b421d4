#pragma once

#include "shop/values/textrows.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace zelvor {

class Store;

// A condition of a statement and the values it binds.
struct Condition {
    QString text; // empty for none
    QVariantList values;
};

// A list read a page at a time in the order of its keys. Each page starts after the keys of the
// last row read, so a page costs the same at the end of a long list as at its start, and a row
// added meanwhile is neither skipped nor shown twice.
struct PagedQuery {
    QString columns; // what the list shows
    QString from;    // "from <tables>"
    Condition rows;  // which rows are listed
    // The order; the last key is unique (a rowid), so that no two rows tie. A null key sorts first.
    QStringList keys;
    // For the pages after the first: the same rows as `rows` gives, without their lower bound.
    // The engine walks an index from one lower bound only, and would take the list's start from
    // `rows` in place of the last key read, reading the list from its start again for each page.
    std::optional<Condition> later = std::nullopt;
};

// The next rows of a list that is read a page at a time: the next `count` rows, fewer when the
// list ends there.
using RowPage = std::function<QVector<QStringList>(int count)>;

// The first page fills any view of a list and is quick to read off a large table; each later page
// is as long as the rows fetched before it, up to the longest, so reading a long list through (a
// printout) takes few statements.
constexpr int kFirstPageRows = 64;
constexpr int kLongestPageRows = 4096;

// The first page of a list, and where the rest comes from: no next page when the first holds all.
struct PagedRows {
    TextRows first;
    RowPage next;
};

// The rows of the query, `firstCount` at first and then a page at a time as they are asked for:
// for lists of tens of thousands of rows.
PagedRows pagedRows(const Store& store, const PagedQuery& query, int firstCount);

// The statement and values of one page: the first when `after` is empty, else the page after the
// row whose keys it holds. Its rows carry the keys after the listed columns.
std::pair<QString, QVariantList> pageStatement(const PagedQuery& query, const QVariantList& after, int count);

} // namespace zelvor
