#include "store/filestatement.h"

#include "core/errors.h"
#include "store/dberror.h"
#include "store/store.h"
#include "store/utf8.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace zelvor {

namespace {

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

} // namespace

sqlite3* fileHandle(const Store& store)
{
    const QVariant handle = store.database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.isValid())
        throw UserError(QStringLiteral("%1 is not open as an SQLite file").arg(store.path()));
    return *static_cast<sqlite3* const*>(handle.constData());
}

FileStatement::FileStatement(const Store& store, const QString& sql) : m_db(fileHandle(store)), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr);
    if (code != SQLITE_OK)
        refuse();
}

FileStatement::~FileStatement()
{
    sqlite3_finalize(m_statement);
}

void FileStatement::refuse() const
{
    throw DbError(QString::number(sqlite3_extended_errcode(m_db)), QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql);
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
    case QMetaType::Bool:
        code = sqlite3_bind_int64(m_statement, place, value.toLongLong());
        break;
    case QMetaType::Double:
        code = sqlite3_bind_double(m_statement, place, value.toDouble());
        break;
    default: {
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
        refuse();
}

QVector<QVariantList> FileStatement::run(const QVariantList& values)
{
    sqlite3_reset(m_statement);
    m_texts.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    QVector<QVariantList> rows;
    for (;;) {
        const int code = sqlite3_step(m_statement);
        if (code == SQLITE_DONE)
            break;
        if (code != SQLITE_ROW)
            refuse();
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
            row << columnValue(m_statement, c);
        rows << row;
    }
    sqlite3_reset(m_statement);
    return rows;
}

} // namespace zelvor
