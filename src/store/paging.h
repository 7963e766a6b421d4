#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <utility>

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
    // The order; the last key tells every row apart (Store::rowKey), so that no two rows tie. A
    // null key sorts first.
    QStringList keys;
    // For the pages after the first: the same rows as `rows` gives once past its start (its lower
    // bound left out), so that each page is read from the last key on.
    std::optional<Condition> later = std::nullopt;
};

// Where a list read a page at a time has got to: the keys of the last row read, none before the
// first page.
using PageKey = QVariantList;

// The statement and values of one page: the first when `after` is empty, else the page after the
// row whose keys it holds. Its rows carry the keys after the listed columns.
std::pair<QString, QVariantList> pageStatement(const PagedQuery& query, const PageKey& after, int count);

// The rows of `from` whose `name` column begins with one of the patterns (LIKE patterns ending in
// "%"), in name order and then in the order they were stored (`rowKey`, Store::rowKey of the named
// table), served by the name's index on every page.
PagedQuery namesBeginning(const Store& store, const QString& columns, const QString& from, const QString& name,
                          const QString& rowKey, const QVariantList& patterns);

} // namespace zelvor
