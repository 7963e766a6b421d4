/*
 * Writes one schema table as CSV, with the schema as the only source of the names put into the
 * statement. A given name is matched against it first, and the same column list serves both the
 * select and the heading record.
 */
#include "shop/upkeep/tableexport.h"

#include "shop/values/csv.h"
#include "shop/values/textrows.h"
#include "core/errors.h"
#include "store/schema.h"
#include "store/store.h"

namespace zelvor {

QStringList exportableTables()
{
    QStringList names;
    for (const Table& table : schemaTables())
        names << QLatin1String(table.name);
    return names;
}

QByteArray tableCsv(const Store& store, const QString& table)
{
    // The statement names only a table and columns of the schema, never the text it was given.
    for (const Table& known : schemaTables()) {
        if (table != QLatin1String(known.name))
            continue;
        QStringList columns;
        for (const Column& column : known.columns)
            columns << QLatin1String(column.name);
        // Naming the columns rather than selecting * keeps each value under its heading, whatever
        // order the database holds them in.
        QSqlQuery query = store.query(
            QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), QLatin1String(known.name)));
        const TextRows rows = readRows(query);
        return csvBytes(columns, rows.rows);
    }
    throw UserError(QStringLiteral("There is no table \"%1\"; the tables are %2.")
                        .arg(table, exportableTables().join(QStringLiteral(", "))));
}

} // namespace zelvor
