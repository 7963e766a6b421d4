/*
 * Runs one query straight on the store's SQLite connection and reads each value in the form the
 * engine holds it. The constructor compiles the query and next() moves from row to row; kind() and
 * the value readers may be called only after it returned true. Errors in compiling or stepping
 * leave through refuse() as a DbError.
 */
#include "store/filerows.h"

#include "store/dberror.h"
#include "store/filestatement.h"

#include <sqlite3.h>

namespace zelvor {

FileRows::FileRows(const Store& store, const QString& sql) : m_db(fileHandle(store)), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
        refuse();
}

FileRows::~FileRows()
{
    sqlite3_finalize(m_statement);
}

bool FileRows::next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        refuse();
    // The caller must stop here: a further step would run the query again from its first row.
    return false;
}

FileRows::Kind FileRows::kind(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return Kind::Null;
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_BLOB:
        return Kind::Bytes;
    default:
        return Kind::Text;
    }
}

qint64 FileRows::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double FileRows::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

// A null gives an empty view, and the integer 12 gives the text "12".
QByteArrayView FileRows::bytes(int column) const
{
    // The pointer first, then the size, as the engine asks: the size is then of that form.
    const auto* data = static_cast<const char*>(kind(column) == Kind::Bytes ? sqlite3_column_blob(m_statement, column)
                                                  : static_cast<const void*>(sqlite3_column_text(m_statement, column)));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

void FileRows::refuse() const
{
    throw DbError(QString::number(sqlite3_extended_errcode(m_db)), QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql);
}

} // namespace zelvor
