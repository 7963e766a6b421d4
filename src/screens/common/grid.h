#pragma once

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QTableView>
#include <QVector>

class QSqlQuery;
class QVariant;

namespace zelvor {

// How a grid shows a stored value: nulls empty, doubles in their shortest form.
QString gridText(const QVariant& value);
// A query's column names, as a grid heads them.
QStringList gridHeaders(const QSqlQuery& query);
// The query's current row, each value as a grid shows it.
QStringList gridRowTexts(const QSqlQuery& query);

// The rows a grid holds: its own copy, headed by the query's column names.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QStringList headers, QVector<QStringList> rows, bool fixedColumn);
    QString header(int column) const;
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int offset() const { return m_fixedColumn ? 1 : 0; }

    QStringList m_headers;
    QVector<QStringList> m_rows;
    bool m_fixedColumn = false;
};

// A display-only grid with one fixed header row (row 0, the column names) and data rows from 1.
// With a fixed column, column 0 is an empty fixed column and the query's columns start at 1.
// It keeps the rows it was given until it is bound again or cleared.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    void setFixedColumn(bool fixed);
    // Copies the query's column names and every row it returns; nulls become empty texts.
    void bind(QSqlQuery& query);
    void setRows(const QStringList& headers, const QVector<QStringList>& rows);
    // Detaches the grid from its rows: no header, no data rows.
    void clear();

    // Data rows, without the header row.
    int dataRows() const;
    int columns() const;
    // Text of a cell; row 0 is the header row.
    QString text(int row, int column) const;

    // The current cell; row is 0 when there is no data row to be on.
    int row() const;
    int col() const;
    void setCurrent(int row, int column);
    QString currentText() const;

    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const;

Q_SIGNALS:
    // The user clicked a cell, which is now the current cell.
    void clicked();
    // A character key while the grid has the focus (Enter is 13).
    void keyPressed(int charCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void replaceRows(QStringList headers, QVector<QStringList> rows);

    GridModel m_model;
    bool m_fixedColumn = false;
    QMap<int, int> m_widths; // twips, by column
};

} // namespace zelvor
