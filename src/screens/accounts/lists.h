#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVector>

namespace zelvor {

class Grid;
class TextBox;

// Rows as a grid shows them: headed by the query's column names, each value as its cell text.
struct TableRows {
    QStringList headers;
    QVector<QStringList> rows;
};

void showRows(Grid* grid, const TableRows& rows);

// The type-ahead lists of these screens copy their current cell without checking it;
// a list without data rows has no cell to copy, and the field keeps its text.
void copyCurrentCell(const Grid* list, TextBox* field);

} // namespace zelvor
