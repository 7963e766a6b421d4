#pragma once

#include "shop/lists/pagedquery.h"

#include "shop/values/textrows.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace zelvor {

class DateFormat;
class Store;

// The rows of one table dated within a period, both days included. They are found by the date
// key stored beside each date text (an index, whatever the table's size); rows without a key
// (a text that named no date when it was written, or a writer that left the key out) are read
// back from their text with the program's date pattern, so the result is the one that reading
// every row's text would give.
struct PeriodQuery {
    QString columns;   // the select list the grid shows
    QString table;     // one of datedTables()
    QString condition; // a further condition such as "ac = ?"; empty for none
    QVariantList values;
    QDate from;
    QDate to;
};

struct PeriodRows {
    TextRows rows; // in the order they were stored
    // Rows left out because their date text cannot be read as a date.
    int unreadable = 0;
};

// alsoRead, when given, sees each listed row's query (a total, say).
PeriodRows rowsInPeriod(const Store& store, const DateFormat& dates, const PeriodQuery& period,
                        const std::function<void(const QSqlQuery& row)>& alsoRead = {});

// The same rows as one query in date key order (rows without a key first, in the order they
// were stored), for a grid fetched a page at a time. Rows without a key are read back from their
// text once, here: those in the period are named by their row key.
struct PeriodStatement {
    PagedQuery rows;
    int unreadable = 0; // as PeriodRows::unreadable
    // "from <table> where ...": the same rows, for a sum over them.
    QString source() const { return rows.from + QStringLiteral(" where ") + rows.rows.text; }
};

PeriodStatement periodStatement(const Store& store, const DateFormat& dates, const PeriodQuery& period);

} // namespace zelvor
