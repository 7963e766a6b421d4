/*
 * Presents one libpq result to Qt as a QSqlResult, so that a QSqlQuery can read rows the driver
 * did not fetch itself. The constructor settles the outcome: it either records an error and leaves
 * the result inactive, or marks it active and, where rows came back, keeps their count and the
 * column descriptions. Fetching then only moves the row position, and data() converts the server's
 * text at that position when it is asked for. The PGresult therefore has to stay alive until the
 * destructor clears it.
 */
#include "store/serverresult.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QTime>
#include <cmath>

namespace zelvor {

namespace {

// The server's type numbers the shop's statements return.
enum TypeOid : Oid {
    kBool = 16,
    kBytes = 17,
    kBigint = 20,
    kSmallint = 21,
    kInteger = 23,
    kRegproc = 24,
    kOid = 26,
    kXid = 28,
    kCid = 29,
    kReal = 700,
    kDouble = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

// data() gives a null this type too, so the cases here and the conversions there must stay in
// step. A type not listed, such as citext, is read as a string.
QMetaType valueType(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType::fromType<bool>();
    case kBigint:
        return QMetaType::fromType<qlonglong>();
    case kSmallint:
    case kInteger:
    case kRegproc:
    case kOid:
    case kXid:
    case kCid:
        return QMetaType::fromType<int>();
    case kReal:
    case kDouble:
    case kNumeric:
        return QMetaType::fromType<double>();
    case kDate:
        return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz:
        return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::fromType<QDateTime>();
    case kBytes:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QVariant number(const char* text)
{
    bool ok = false;
    const double value = QByteArray(text).toDouble(&ok);
    if (ok)
        return value;
    // The server spells its special values NaN, Infinity and -Infinity. Text that is neither a
    // number nor one of these gives an invalid QVariant, not zero.
    const QByteArray word = QByteArray(text).toLower();
    if (word == "nan")
        return std::nan("");
    if (word == "infinity" || word == "-infinity")
        return word.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    return {};
}

QVariant timestamp(const char* text)
{
    const QString written = QString::fromLatin1(text);
    // Skips the ten characters of the date and the blank after it, so that the date's own hyphens
    // are not taken for the sign of a zone: "hh:mm:ss+02" keeps its zone, "hh:mm:ss" gets a Z.
    const QStringView time = QStringView(written).mid(11);
    // A time without its zone is the server's UTC.
    if (time.contains(u'+') || time.contains(u'-') || time.endsWith(u'Z'))
        return QDateTime::fromString(written, Qt::ISODate);
    return QDateTime::fromString(written + u'Z', Qt::ISODate);
}

QVariant bytes(const ClientLibrary::Calls& pq, const char* text)
{
    size_t length = 0;
    unsigned char* raw = pq.unescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
    // Copied by length, so zero bytes inside the value survive. The buffer is libpq's and goes
    // back through the library's own freemem after the copy.
    const QByteArray value(reinterpret_cast<const char*>(raw), qsizetype(length));
    pq.freemem(raw);
    return value;
}

// The refusal as the driver words it, so that the store's errors read the same on either path.
QSqlError refusal(const ClientLibrary::Calls& pq, PGresult* result, PGconn* connection)
{
    const char* said = result ? pq.resultErrorMessage(result) : pq.errorMessage(connection);
    QString message = QString::fromUtf8(said ? said : "");
    // Without a result there is no SQLSTATE: the text then comes from the connection and the
    // error's number stays empty. With code 23505 the message ends in "(23505)" and the native
    // error code is 23505.
    const char* code = result ? pq.resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString number = QString::fromLatin1(code ? code : "");
    if (!number.isEmpty())
        message += QStringLiteral("(%1)").arg(number);
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError, number);
}

} // namespace

// Takes ownership of result even when it holds a refusal. The connection is used only to word an
// error and is not kept.
ServerResult::ServerResult(const ClientLibrary::Calls& pq, const QSqlDriver* driver, const QString& sql,
                           PGresult* result, PGconn* connection)
    : QSqlResult(driver), m_pq(pq), m_result(result)
{
    setQuery(sql);
    // No result at all, as after a lost connection, counts as a fatal error.
    const ExecStatusType status = result ? m_pq.resultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        setLastError(refusal(m_pq, result, connection));
        setActive(false);
        return;
    }
    // The server answers the COMMIT of a transaction that had failed with a rollback: nothing was kept.
    if (status == PGRES_COMMAND_OK && sql == QLatin1String("COMMIT") && qstrcmp(m_pq.cmdStatus(result), "ROLLBACK") == 0) {
        setLastError(QSqlError(QStringLiteral("QPSQL: Could not commit transaction"),
                               QStringLiteral("the server rolled the transaction back"), QSqlError::TransactionError));
        setActive(false);
        return;
    }
    setActive(true);
    // Decided by the answer, not the text: an insert with a returning clause counts as a select, a
    // plain update does not.
    setSelect(status == PGRES_TUPLES_OK);
    if (!isSelect())
        return;
    m_rows = m_pq.ntuples(result);
    for (int column = 0; column < m_pq.nfields(result); ++column)
        m_record.append(QSqlField(QString::fromUtf8(m_pq.fname(result, column)), valueType(m_pq.ftype(result, column))));
}

ServerResult::~ServerResult()
{
    // m_pq is a reference, so the library's calls must outlive any query still holding this
    // result.
    m_pq.clear(m_result);
}

QVariant ServerResult::data(int column)
{
    // Qt's positions before the first row and after the last are negative, so a query not placed
    // on a row gets an invalid value.
    if (column < 0 || column >= m_record.count() || at() < 0)
        return {};
    const Oid type = m_pq.ftype(m_result, column);
    if (m_pq.getisnull(m_result, at(), column))
        return QVariant(valueType(type), nullptr);
    const char* text = m_pq.getvalue(m_result, at(), column);
    switch (type) {
    case kBool:
        return text[0] == 't';
    case kBigint:
        return QByteArray(text).toLongLong();
    case kSmallint:
    case kInteger:
    case kRegproc:
    case kOid:
    case kXid:
    case kCid:
        return QByteArray(text).toInt();
    case kNumeric:
        // Under this policy the digits are handed out as written, since a double could lose some
        // of them.
        if (numericalPrecisionPolicy() == QSql::HighPrecision)
            return QString::fromLatin1(text);
        return number(text);
    case kReal:
    case kDouble:
        return number(text);
    case kDate:
        return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTime:
    case kTimeTz:
        return QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTimestamp:
    case kTimestampTz:
        return timestamp(text);
    case kBytes:
        return bytes(m_pq, text);
    default:
        return QString::fromUtf8(text);
    }
}

bool ServerResult::isNull(int column)
{
    return at() < 0 || m_pq.getisnull(m_result, at(), column);
}

bool ServerResult::reset(const QString&)
{
    // Run once, by the store: a query made from it is read, not run again.
    return false;
}

// A row out of range leaves the position as it was. QSqlResult's own fetchNext() and
// fetchPrevious() also come through here.
bool ServerResult::fetch(int row)
{
    if (!isActive() || !isSelect() || row < 0 || row >= m_rows)
        return false;
    setAt(row);
    return true;
}

bool ServerResult::fetchFirst()
{
    return fetch(0);
}

bool ServerResult::fetchLast()
{
    // With no rows this asks for row -1, which fetch() refuses.
    return fetch(m_rows - 1);
}

int ServerResult::size()
{
    // Qt reads -1 as a size that is not known or does not apply.
    return isSelect() ? m_rows : -1;
}

int ServerResult::numRowsAffected()
{
    return m_result ? QByteArray(m_pq.cmdTuples(m_result)).toInt() : -1;
}

QSqlRecord ServerResult::record() const
{
    return m_record;
}

} // namespace zelvor
