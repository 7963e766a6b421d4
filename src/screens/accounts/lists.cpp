#include "screens/accounts/lists.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"

#include <QSqlRecord>

namespace zelvor {

const char* const kPartyNameSearch = "select suppname from suppliermaster where suppname like ?";

QStringList headersOf(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    return names;
}

QStringList cellTexts(const QSqlQuery& query)
{
    QStringList cells;
    const int columns = query.record().count();
    for (int c = 0; c < columns; ++c)
        cells << gridText(query.value(c));
    return cells;
}

void showRows(Grid* grid, const TableRows& rows)
{
    grid->setRows(rows.headers, rows.rows);
}

void copyCurrentCell(const Grid* list, TextBox* field)
{
    if (list->row() >= 1)
        field->setText(list->currentText());
}

} // namespace zelvor
