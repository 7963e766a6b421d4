#pragma once

#include "shop/values/textrows.h"
#include "store/paging.h"

#include <functional>

namespace zelvor {

class Store;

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

} // namespace zelvor
