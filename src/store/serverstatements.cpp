#include "store/serverstatements.h"

#include "store/serverresult.h"
#include "store/servertext.h"

#include <QSqlDriver>
#include <vector>

namespace zelvor {

namespace {

// Past this many kept statements (texts made anew for each use would grow it), all are let go of.
constexpr qsizetype kMostKept = 500;

QString firstWord(const QString& sql)
{
    const QString trimmed = sql.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end).isLetter())
        ++end;
    return trimmed.left(end).toLower();
}

// The driver's "?" marks as the server numbers them ($1, $2, …); a ? inside quotes is text.
QByteArray numberedMarks(const QString& sql)
{
    QString numbered;
    numbered.reserve(sql.size() + 16);
    QChar quote;
    int marks = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            numbered += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            numbered += c;
        } else if (c == u'?') {
            numbered += u'$' + QString::number(++marks);
        } else {
            numbered += c;
        }
    }
    return numbered.toUtf8();
}

// Whether a kept statement no longer fits the schema: its result's columns changed, or the
// server no longer has it.
bool preparedAnew(const ClientLibrary::Calls& pq, PGresult* result)
{
    if (!result || pq.resultStatus(result) != PGRES_FATAL_ERROR)
        return false;
    const char* code = pq.resultErrorField(result, PG_DIAG_SQLSTATE);
    return code && (qstrcmp(code, "0A000") == 0 || qstrcmp(code, "26000") == 0);
}

} // namespace

PGconn* connectionHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    const char* type = handle.typeName();
    if (!handle.isValid() || (qstrcmp(type, "PGconn*") != 0 && qstrcmp(type, "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

bool ServerStatements::serves(const QString& sql, const QVariantList& values)
{
    const QString word = firstWord(sql);
    return word == QLatin1String("select") || word == QLatin1String("with")
        || (!values.isEmpty()
            && (word == QLatin1String("insert") || word == QLatin1String("update") || word == QLatin1String("delete")));
}

bool ServerStatements::mayChangeSchema(const QString& sql)
{
    static const QStringList kept{QStringLiteral("select"),   QStringLiteral("with"),     QStringLiteral("insert"),
                                  QStringLiteral("update"),   QStringLiteral("delete"),   QStringLiteral("set"),
                                  QStringLiteral("savepoint"), QStringLiteral("release"), QStringLiteral("rollback"),
                                  QStringLiteral("begin"),    QStringLiteral("commit"),   QStringLiteral("lock"),
                                  QStringLiteral("analyze"),  QStringLiteral("vacuum")};
    return !kept.contains(firstWord(sql));
}

QSqlQuery ServerStatements::run(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                bool inTransaction)
{
    PGconn* connection = connectionOf(db);
    letGoOfStale(connection);
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(std::size_t(values.size()));
    for (const QVariant& value : values) {
        texts.push_back(value.isNull() ? QByteArray() : serverText(value));
        pointers.push_back(value.isNull() ? nullptr : texts.back().constData());
    }
    for (bool again = true;; again = false) {
        PGresult* refused = nullptr;
        const QByteArray name = prepared(connection, sql, refused);
        if (name.isEmpty())
            return QSqlQuery(new ServerResult(m_pq, db.driver(), sql, refused, connection));
        PGresult* result = m_pq.execPrepared(connection, name.constData(), int(pointers.size()), pointers.data(),
                                           nullptr, nullptr, 0);
        if (again && preparedAnew(m_pq, result)) {
            // Left on the server: its transaction may refuse every statement until it ends.
            m_names.remove(sql);
            if (!inTransaction) {
                m_pq.clear(result);
                continue;
            }
        }
        return QSqlQuery(new ServerResult(m_pq, db.driver(), sql, result, connection));
    }
}

void ServerStatements::forget()
{
    m_names.clear();
    m_connection = nullptr;
    m_stale = false;
}

PGconn* ServerStatements::connectionOf(const QSqlDatabase& db)
{
    PGconn* connection = connectionHandle(db);
    if (connection != m_connection) {
        forget();
        m_connection = connection;
    }
    return connection;
}

void ServerStatements::letGoOfStale(PGconn* connection)
{
    if (m_names.size() >= kMostKept)
        m_stale = true;
    if (!m_stale)
        return;
    m_stale = false;
    if (m_names.isEmpty())
        return;
    QByteArray letGo;
    for (const QByteArray& name : std::as_const(m_names))
        letGo += "DEALLOCATE " + name + ";";
    m_names.clear();
    // Refused in a transaction that failed: the names are then left to the connection's end.
    m_pq.clear(m_pq.exec(connection, letGo.constData()));
}

QByteArray ServerStatements::prepared(PGconn* connection, const QString& sql, PGresult*& refused)
{
    const auto found = m_names.constFind(sql);
    if (found != m_names.constEnd())
        return *found;
    const QByteArray name = "zelvor_" + QByteArray::number(++m_made);
    PGresult* made = m_pq.prepare(connection, name.constData(), numberedMarks(sql).constData(), 0, nullptr);
    if (!made || m_pq.resultStatus(made) != PGRES_COMMAND_OK) {
        refused = made;
        return {};
    }
    m_pq.clear(made);
    m_names.insert(sql, name);
    return name;
}

} // namespace zelvor
