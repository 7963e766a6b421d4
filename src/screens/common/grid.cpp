/*
 * Shows lists in a table view whose rows sit packed in a GridModel and may arrive a page at a
 * time. bindPaged() reads the first page and replaceRows() hands it to the model with the source
 * of further pages; scrolling, text() and fetchAllRows() then draw on that source until it is
 * dropped at the end of the list or on a failed read. Grid counts the header as row 0, so its data
 * row r is row r - 1 of the model.
 */
#include "screens/common/grid.h"

#include "screens/common/textbox.h"
#include "core/errors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

namespace zelvor {

namespace {

constexpr int kTwipsPerPixel = 15;

} // namespace

// Everything is replaced between the begin and end of one reset, so a view never sees new headers
// over old rows. An earlier read failure is forgotten, as it belonged to the earlier list.
void GridModel::setRows(QStringList headers, QVector<QStringList> rows, bool fixedColumn, RowPage nextPage)
{
    beginResetModel();
    m_headers = std::move(headers);
    m_rows.clear();
    for (const QStringList& row : rows)
        m_rows.append(row);
    m_fixedColumn = fixedColumn;
    m_nextPage = std::move(nextPage);
    m_readFailure.clear();
    endResetModel();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    // The source itself is the flag: while m_nextPage holds a function there may be more rows.
    return !parent.isValid() && m_nextPage;
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Asks for as many rows as are already held, within the two limits, so the list doubles until
    // pages reach their longest. With 200 rows held and both limits allowing it, the next page is
    // 200 and the list grows to 400.
    const int count = int(std::clamp<qsizetype>(m_rows.size(), kFirstPageRows, kLongestPageRows));
    QVector<QStringList> page;
    try {
        page = m_nextPage(count);
    } catch (const UserError& error) {
        // The source is dropped before the signal goes out, so a slot that reads the grid again
        // does not start the same failing read.
        m_nextPage = {};
        m_readFailure = error.text();
        Q_EMIT readFailed(m_readFailure);
        return;
    }
    // A page shorter than asked for is the last one. A list that ends exactly on a full page takes
    // one more read, which comes back empty.
    if (page.size() < count)
        m_nextPage = {};
    // An empty page must not reach beginInsertRows(), whose last row would then lie before its
    // first.
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    for (const QStringList& row : page)
        m_rows.append(row);
    endInsertRows();
}

void GridModel::fetchUpTo(qsizetype row)
{
    // Each pass adds rows or drops the source, so the loop ends even when the row lies past the
    // end of the list.
    while (row >= m_rows.size() && canFetchMore({}))
        fetchMore({});
}

QString GridModel::header(int column) const
{
    // With a fixed column, column 0 becomes -1 and has no heading, and column 1 becomes 0, the
    // first heading.
    const int c = column - offset();
    return c >= 0 && c < m_headers.size() ? m_headers.at(c) : QString();
}

QString GridModel::cell(int row, int column) const
{
    const int c = column - offset();
    return m_rows.cell(row, c);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // Without headers there are no columns at all, not even the fixed one, so a cleared grid is
    // blank.
    if (parent.isValid() || m_headers.isEmpty())
        return 0;
    return int(m_headers.size()) + offset();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return header(section);
}

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    connect(&m_model, &GridModel::readFailed, this, &Grid::readFailed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The cell is made current before the signal, so a slot can rely on row() and col().
        setCurrentIndex(index);
        Q_EMIT clicked();
    });
}

void Grid::setFixedColumn(bool fixed)
{
    // The model learns of this only in replaceRows(), so it must be set before the rows are given.
    m_fixedColumn = fixed;
}

void Grid::bindPaged(const Store& store, const PagedQuery& query)
{
    PagedRows paged = pagedRows(store, query, kFirstPageRows);
    replaceRows(std::move(paged.first.headers), std::move(paged.first.rows), std::move(paged.next));
}

void Grid::setRows(const TextRows& rows)
{
    replaceRows(rows.headers, rows.rows);
}

void Grid::clear()
{
    replaceRows({}, {});
}

// The view takes up its rows when it is first shown or given rows, not when it is made: a screen's
// lists that drop down only as a name is typed cost nothing until then.
void Grid::attachRows()
{
    if (model() != &m_model)
        setModel(&m_model);
}

void Grid::showEvent(QShowEvent* event)
{
    attachRows();
    QTableView::showEvent(event);
}

void Grid::replaceRows(QStringList headers, QVector<QStringList> rows, RowPage nextPage)
{
    attachRows();
    m_model.setRows(std::move(headers), std::move(rows), m_fixedColumn, std::move(nextPage));
    // Widths set by the screen belong to the grid's columns, not to one set of rows.
    for (auto width = m_widths.cbegin(); width != m_widths.cend(); ++width)
        setColumnWidth(width.key(), width.value() / kTwipsPerPixel);
    // Starts on the first data row, past the fixed column when there is a column after it.
    if (m_model.rowCount() > 0 && m_model.columnCount() > 0)
        setCurrentIndex(m_model.index(0, m_fixedColumn && m_model.columnCount() > 1 ? 1 : 0));
}

int Grid::dataRows() const
{
    return m_model.rowCount();
}

void Grid::fetchAllRows() const
{
    // No list has a row this far down, so the fetching goes on until the source is dropped.
    m_model.fetchUpTo(std::numeric_limits<qsizetype>::max());
}

int Grid::columns() const
{
    return m_model.columnCount();
}

QString Grid::text(int row, int column) const
{
    if (row == 0)
        return m_model.header(column);
    // A row not fetched yet is fetched: a paged list reads as the whole list would.
    m_model.fetchUpTo(row - 1);
    return m_model.cell(row - 1, column);
}

QString Grid::readFailure() const
{
    return m_model.readFailure();
}

int Grid::row() const
{
    // The model counts from 0 and the grid from 1, which leaves 0 free to mean no data row.
    return dataRows() > 0 && currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int Grid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void Grid::setCurrent(int row, int column)
{
    // Without a model the view has no selection to move, and setting the current cell would do
    // nothing.
    attachRows();
    setCurrentIndex(m_model.index(row - 1, column));
}

QString Grid::currentText() const
{
    return text(row(), col());
}

void Grid::setColumnWidthTwips(int column, int twips)
{
    // The twips are kept as given because pixels lose the remainder: 1000 twips become 66 pixels,
    // which would read back as 990. A width set before there are rows is applied by replaceRows().
    m_widths.insert(column, twips);
    setColumnWidth(column, twips / kTwipsPerPixel);
}

int Grid::columnWidthTwips(int column) const
{
    return m_widths.value(column, columnWidth(column) * kTwipsPerPixel);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // A key with code 0 is not signalled. The table still handles the key afterwards, so moving
    // about with the keyboard keeps working.
    if (const int code = characterCode(event))
        Q_EMIT keyPressed(code);
    QTableView::keyPressEvent(event);
}

} // namespace zelvor
