#pragma once

#include "screens/common/packedrows.h"
#include "shop/lists/pagedquery.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <functional>


namespace zelvor {

class Store;

// The rows a grid holds: its own copy, headed by the query's column names. A paged model holds
// the rows fetched so far and fetches the next page when its view scrolls to the end of them.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // nextPage: where further rows come from; none when rows are all there is.
    void setRows(QStringList headers, QVector<QStringList> rows, bool fixedColumn, RowPage nextPage = {});
    QString header(int column) const;
    QString cell(int row, int column) const;
    // Fetches pages until the row (from 0) is there or the list has ended.
    void fetchUpTo(qsizetype row);
    // Why the list could not be read to its end; empty while it can.
    QString readFailure() const { return m_readFailure; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // A page could not be read: the list ends with the rows it has.
    void readFailed(const QString& text);

private:
    int offset() const { return m_fixedColumn ? 1 : 0; }

    QStringList m_headers;
    PackedRows m_rows;
    bool m_fixedColumn = false;
    RowPage m_nextPage;
    QString m_readFailure;
};

// A display-only grid with one fixed header row (row 0, the column names) and data rows from 1.
// With a fixed column, column 0 is an empty fixed column and the query's columns start at 1.
// It keeps the rows it was given until it is bound again or cleared.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    void setFixedColumn(bool fixed);
    // The query's rows, fetched a page at a time as they are scrolled into view: for lists of
    // tens of thousands of rows.
    void bindPaged(const Store& store, const PagedQuery& query);
    void setRows(const TextRows& rows);
    // Detaches the grid from its rows: no header, no data rows.
    void clear();

    // Data rows, without the header row.
    int dataRows() const;
    // Fetches every page of a paged list, so that dataRows() counts all its rows.
    void fetchAllRows() const;
    bool hasFixedColumn() const { return m_fixedColumn; }
    int columns() const;
    // Text of a cell; row 0 is the header row.
    QString text(int row, int column) const;
    // Why a paged list could not be read to its end; empty while it can.
    QString readFailure() const;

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
    // A character key while the grid has the focus (Enter is kEnterCode).
    void keyPressed(int charCode);
    // A page of a paged list could not be read (the database went away); it ends with the rows it has.
    void readFailed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void attachRows();
    void replaceRows(QStringList headers, QVector<QStringList> rows, RowPage nextPage = {});

    mutable GridModel m_model; // a paged list fetches rows when they are read
    bool m_fixedColumn = false;
    QMap<int, int> m_widths; // twips, by column
};

} // namespace zelvor
