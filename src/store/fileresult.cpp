/*
 * Lets a FileStatement be walked as the result of a QSqlQuery. The constructor takes the first
 * step at once and keeps that row pending, so a change has run and its count is known before
 * anything is fetched. The first fetch hands out the pending row, and later ones step the
 * statement until m_done marks the end of its run.
 */
#include "store/fileresult.h"

#include "store/filestatement.h"

#include <QSqlField>

namespace zelvor {

FileResult::FileResult(const QSqlDriver* driver, std::shared_ptr<FileStatement> statement, const QString& sql)
    : QSqlResult(driver), m_statement(std::move(statement))
{
    setQuery(sql);
    setForwardOnly(true);
    for (int c = 0; c < m_statement->columns(); ++c)
        m_record.append(QSqlField(m_statement->columnName(c), QMetaType::fromType<QString>()));
    // If this step throws, the destructor does not run; the statement's own refusal has already
    // reset it.
    m_pending = readRow();
    m_changed = int(m_statement->changes());
    setSelect(!m_record.isEmpty());
    setActive(true);
    setAt(QSql::BeforeFirstRow);
}

FileResult::~FileResult()
{
    if (!m_done)
        m_statement->finish();
}

bool FileResult::readRow()
{
    // After its last row the statement is reset, and another step would run it anew, so m_done is
    // asked first.
    if (m_done || !m_statement->step()) {
        m_done = true;
        m_row.clear();
        return false;
    }
    m_row.clear();
    for (int c = 0; c < m_record.count(); ++c) {
        QVariant value = m_statement->value(c);
        // As the driver gives a null: a text that is null.
        m_row << (value.isValid() ? value : QVariant(QMetaType::fromType<QString>()));
    }
    return true;
}

QVariant FileResult::data(int column)
{
    return column >= 0 && column < m_row.size() ? m_row.at(column) : QVariant();
}

bool FileResult::isNull(int column)
{
    return data(column).isNull();
}

bool FileResult::reset(const QString&)
{
    return false;
}

bool FileResult::fetch(int row)
{
    // Forward only, one row at a time.
    if (row != at() + 1 && !(at() == QSql::BeforeFirstRow && row == 0))
        return false;
    const bool found = m_pending ? std::exchange(m_pending, false) : readRow();
    if (!found) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    setAt(row);
    return true;
}

bool FileResult::fetchFirst()
{
    return at() == QSql::BeforeFirstRow && fetch(0);
}

bool FileResult::fetchLast()
{
    // Forward only: read through to the last row, and stay on it.
    QVariantList last = m_row;
    int lastAt = at();
    for (;;) {
        const bool next = m_pending ? std::exchange(m_pending, false) : readRow();
        if (!next)
            break;
        last = m_row;
        // From before the first row, three rows take lastAt from -1 to 0, 1 and 2.
        lastAt = lastAt < 0 ? 0 : lastAt + 1;
    }
    if (lastAt < 0) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    // The read that ended the loop cleared m_row, so the kept copy is put back.
    m_row = last;
    setAt(lastAt);
    return true;
}

int FileResult::size()
{
    return -1;
}

int FileResult::numRowsAffected()
{
    return m_changed;
}

QSqlRecord FileResult::record() const
{
    return m_record;
}

} // namespace zelvor
