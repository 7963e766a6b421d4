/*
 * Compiles one SQL statement on an open SQLite connection and runs it repeatedly with different
 * values. A run is start(), which binds the values, then step() until it returns false, with
 * value() read after each step that returned true; run() does all of this in one call. A run left
 * early must be ended with finish(). Failures of compiling, binding and stepping go through
 * refuse(), which resets the statement before it throws.
 */
#include "store/filestatement.h"

#include "core/errors.h"
#include "store/dberror.h"
#include "store/store.h"
#include "store/utf8.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace zelvor {

sqlite3* fileHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // The type name is compared before the cast below, because constData() is an untyped pointer
    // and another driver's handle would be read as an SQLite one.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.isValid())
        throw UserError(QStringLiteral("%1 is not open as an SQLite file").arg(db.databaseName()));
    return *static_cast<sqlite3* const*>(handle.constData());
}

sqlite3* fileHandle(const Store& store)
{
    return fileHandle(store.database());
}

FileStatement::FileStatement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    const char* rest = nullptr;
    const int code = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, &rest);
    if (code != SQLITE_OK)
        refuse(code);
    // The engine would run the first statement of several and leave the others unsaid.
    if (rest && !QByteArray(rest).trimmed().isEmpty() && QByteArray(rest).trimmed() != ";")
        throw DbError(QStringLiteral("0"), QStringLiteral("Unable to execute multiple statements at a time"), sql);
}

FileStatement::~FileStatement()
{
    sqlite3_finalize(m_statement);
}

void FileStatement::refuse(int code)
{
    // The text is taken before the reset, since a further call on the connection may replace it.
    // When compiling failed there is no statement to reset.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (m_statement)
        sqlite3_reset(m_statement);
    // The primary number, as the driver reports it ("5" for a file another writer holds).
    throw DbError(QString::number(code & 0xff), message, m_sql);
}

void FileStatement::bind(int place, const QVariant& value)
{
    int code = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        code = sqlite3_bind_null(m_statement, place);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        code = sqlite3_bind_int64(m_statement, place, value.toLongLong());
        break;
    case QMetaType::Double:
        code = sqlite3_bind_double(m_statement, place, value.toDouble());
        break;
    default: {
        // A null date or byte array is bound as null; only a null QString goes on to be bound as
        // text.
        if (value.isNull() && value.typeId() != QMetaType::QString) {
            code = sqlite3_bind_null(m_statement, place);
            break;
        }
        // The bytes stay in m_texts until the statement runs again, so the engine need not copy them.
        // A null text too: its bytes are empty, not absent, so it is stored as empty text.
        QByteArray& text = m_texts[place - 1];
        if (value.typeId() == QMetaType::QString)
            writeUtf8(text, *static_cast<const QString*>(value.constData()));
        else
            writeUtf8(text, value.toString());
        code = sqlite3_bind_text(m_statement, place, text.constData(), int(text.size()), SQLITE_STATIC);
    }
    }
    if (code != SQLITE_OK)
        refuse(code);
}

void FileStatement::start(const QVariantList& values)
{
    // The engine refuses to bind values to a statement in the middle of a run, so an unfinished
    // one is ended first.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    // With three places and two values, the third place would otherwise run as null without any
    // error.
    if (values.size() != sqlite3_bind_parameter_count(m_statement))
        throw DbError(QStringLiteral("0"), QStringLiteral("Parameter count mismatch"), m_sql);
    // The old texts may be overwritten from here on, because the bindings that pointed at them
    // were cleared above.
    m_texts.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool FileStatement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        refuse(code);
    // Ends the engine's hold on the file, but keeps the bindings: a step without a new start()
    // would run the statement again with the same values.
    sqlite3_reset(m_statement);
    return false;
}

int FileStatement::columns() const
{
    return sqlite3_column_count(m_statement);
}

QString FileStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

// The result is a copy and outlives the next step. Its type follows the stored value, not the
// column's declaration, so it can differ from row to row.
QVariant FileStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                          sqlite3_column_bytes(m_statement, column)));
    }
}

qint64 FileStatement::changes() const
{
    // The count belongs to the connection, not to this statement: a select leaves it as it was and
    // another statement's change replaces it, so read it right after the change.
    return sqlite3_changes64(m_db);
}

void FileStatement::finish()
{
    sqlite3_reset(m_statement);
}

QVector<QVariantList> FileStatement::run(const QVariantList& values)
{
    start(values);
    QVector<QVariantList> rows;
    while (step()) {
        QVariantList row;
        for (int c = 0; c < columns(); ++c)
            row << value(c);
        rows << row;
    }
    return rows;
}

} // namespace zelvor
