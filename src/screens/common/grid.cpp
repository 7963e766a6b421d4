#include "screens/common/grid.h"

#include "screens/common/numbers.h"
#include "screens/common/textbox.h"
#include "store/errors.h"
#include "store/store.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace zelvor {

namespace {

constexpr int kTwipsPerPixel = 15;

QStringList rowTexts(const QSqlQuery& query, int columns)
{
    QStringList values;
    values.reserve(columns);
    for (int c = 0; c < columns; ++c)
        values << gridText(query.value(c));
    return values;
}

} // namespace

QString gridText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    return value.toString();
}

QStringList gridHeaders(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList headers;
    for (int c = 0; c < record.count(); ++c)
        headers << columnLabel(query, c);
    return headers;
}

QStringList gridRowTexts(const QSqlQuery& query)
{
    return rowTexts(query, query.record().count());
}

void GridModel::setRows(QStringList headers, QVector<QStringList> rows, bool fixedColumn, GridPage nextPage)
{
    beginResetModel();
    m_headers = std::move(headers);
    m_rows = std::move(rows);
    m_fixedColumn = fixedColumn;
    m_nextPage = std::move(nextPage);
    endResetModel();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_nextPage;
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int count = int(std::clamp<qsizetype>(m_rows.size(), kFirstPageRows, kLongestPageRows));
    QVector<QStringList> page;
    try {
        page = m_nextPage(m_rows.size(), count);
    } catch (const UserError&) {
        // The list cannot be read further (the database went away): it ends with the rows it has.
    }
    if (page.size() < count)
        m_nextPage = {};
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}

void GridModel::fetchUpTo(qsizetype row)
{
    while (row >= m_rows.size() && canFetchMore({}))
        fetchMore({});
}

QString GridModel::header(int column) const
{
    const int c = column - offset();
    return c >= 0 && c < m_headers.size() ? m_headers.at(c) : QString();
}

QString GridModel::cell(int row, int column) const
{
    const int c = column - offset();
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    const QStringList& values = m_rows.at(row);
    return c < values.size() ? values.at(c) : QString();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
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
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        setCurrentIndex(index);
        Q_EMIT clicked();
    });
}

void Grid::setFixedColumn(bool fixed)
{
    m_fixedColumn = fixed;
}

void Grid::bind(QSqlQuery& query)
{
    QStringList headers = gridHeaders(query);
    const int columns = int(headers.size());
    QVector<QStringList> rows;
    while (query.next())
        rows << rowTexts(query, columns);
    replaceRows(std::move(headers), std::move(rows));
}

void Grid::bindPaged(const Store& store, const QString& statement, const QVariantList& values)
{
    const QString sliced = statement + QStringLiteral(" limit ? offset ?");
    const auto slice = [&store, sliced, values](qsizetype offset, int count, QStringList* headers) {
        QVariantList bound = values;
        bound << count << qint64(offset);
        QSqlQuery query = store.query(sliced, bound);
        const int columns = query.record().count();
        if (headers)
            *headers = gridHeaders(query);
        QVector<QStringList> rows;
        while (query.next())
            rows << rowTexts(query, columns);
        return rows;
    };
    QStringList headers;
    QVector<QStringList> first = slice(0, GridModel::kFirstPageRows, &headers);
    GridPage nextPage;
    if (first.size() == GridModel::kFirstPageRows)
        nextPage = [slice](qsizetype offset, int count) { return slice(offset, count, nullptr); };
    replaceRows(std::move(headers), std::move(first), std::move(nextPage));
}

void Grid::setRows(const QStringList& headers, const QVector<QStringList>& rows)
{
    replaceRows(headers, rows);
}

void Grid::clear()
{
    replaceRows({}, {});
}

void Grid::replaceRows(QStringList headers, QVector<QStringList> rows, GridPage nextPage)
{
    m_model.setRows(std::move(headers), std::move(rows), m_fixedColumn, std::move(nextPage));
    // Widths set by the screen belong to the grid's columns, not to one set of rows.
    for (auto width = m_widths.cbegin(); width != m_widths.cend(); ++width)
        setColumnWidth(width.key(), width.value() / kTwipsPerPixel);
    if (m_model.rowCount() > 0 && m_model.columnCount() > 0)
        setCurrentIndex(m_model.index(0, m_fixedColumn && m_model.columnCount() > 1 ? 1 : 0));
}

int Grid::dataRows() const
{
    return m_model.rowCount();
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

int Grid::row() const
{
    return dataRows() > 0 && currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int Grid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void Grid::setCurrent(int row, int column)
{
    setCurrentIndex(m_model.index(row - 1, column));
}

QString Grid::currentText() const
{
    return text(row(), col());
}

void Grid::setColumnWidthTwips(int column, int twips)
{
    m_widths.insert(column, twips);
    setColumnWidth(column, twips / kTwipsPerPixel);
}

int Grid::columnWidthTwips(int column) const
{
    return m_widths.value(column, columnWidth(column) * kTwipsPerPixel);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (const int code = characterCode(event))
        Q_EMIT keyPressed(code);
    QTableView::keyPressEvent(event);
}

} // namespace zelvor
