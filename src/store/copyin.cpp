#include "store/copyin.h"

#include "store/dberror.h"
#include "store/serverstatements.h"
#include "store/servertext.h"
#include "store/store.h"

#include <charconv>

namespace zelvor {

namespace {

// Rows gathered before they are sent: large enough that the messages cost little, small enough
// to hold in memory whatever the table.
constexpr qsizetype kMessageBytes = 1 << 20;

QString resultNumber(const ClientLibrary::Calls& pq, const PGresult* result)
{
    const char* code = result ? pq.resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QString::fromLatin1(code ? code : "0");
}

} // namespace

CopyIn::CopyIn(const Store& to, const QString& table, const QStringList& columns, Rows rows)
    : m_pq(to.serverClient().calls()), m_connection(connectionHandle(to.database())),
      m_statement(QStringLiteral("COPY %1 (%2) FROM STDIN%3")
                      .arg(table, columns.join(QLatin1Char(',')),
                           rows == Rows::Frozen ? QStringLiteral(" WITH (FREEZE)") : QString()))
{
    // The transaction's BEGIN, and what else waits, go before the rows.
    to.sendQueued();
    PGresult* started = m_pq.exec(m_connection, m_statement.toUtf8().constData());
    const bool copying = started && m_pq.resultStatus(started) == PGRES_COPY_IN;
    const QString number = resultNumber(m_pq, started);
    m_pq.clear(started);
    if (!copying)
        throw DbError(number, QString::fromUtf8(m_pq.errorMessage(m_connection)).trimmed(), m_statement);
    m_open = true;
    m_waiting.reserve(kMessageBytes + 4096);
}

CopyIn::~CopyIn()
{
    if (!m_open)
        return;
    // The server drops what it took of the copy, and the transaction fails with it.
    m_pq.putCopyEnd(m_connection, "the copy was given up");
    while (PGresult* result = m_pq.getResult(m_connection))
        m_pq.clear(result);
}

void CopyIn::startField()
{
    if (m_rowStarted)
        m_waiting += '\t';
    m_rowStarted = true;
}

void CopyIn::addNull()
{
    startField();
    m_waiting += "\\N";
}

void CopyIn::addInteger(qint64 value)
{
    startField();
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    m_waiting.append(digits, written.ptr - digits);
}

void CopyIn::addReal(double value)
{
    startField();
    appendDoubleText(m_waiting, value);
}

void CopyIn::addText(QByteArrayView utf8)
{
    startField();
    addEscaped(utf8);
}

// As the server reads a byte string written in text: \x and two hex digits a byte.
void CopyIn::addBytes(QByteArrayView bytes)
{
    startField();
    addEscaped(QByteArray("\\x") + bytes.toByteArray().toHex());
}

// Tab, newline, carriage return and backslash written with a backslash; the runs between them at once.
void CopyIn::addEscaped(QByteArrayView text)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char* escaped = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : nullptr;
        if (!escaped)
            continue;
        m_waiting.append(text.data() + runStart, i - runStart);
        m_waiting += escaped;
        runStart = i + 1;
    }
    m_waiting.append(text.data() + runStart, text.size() - runStart);
}

void CopyIn::endRow()
{
    m_waiting += '\n';
    m_rowStarted = false;
    if (m_waiting.size() >= kMessageBytes)
        send();
}

void CopyIn::send()
{
    if (!m_waiting.isEmpty() && m_pq.putCopyData(m_connection, m_waiting.constData(), int(m_waiting.size())) != 1)
        refuse(QStringLiteral("rows could not be sent"));
    m_waiting.clear();
}

qint64 CopyIn::finish()
{
    send();
    m_open = false;
    if (m_pq.putCopyEnd(m_connection, nullptr) != 1)
        refuse(QStringLiteral("the copy could not be ended"));
    PGresult* result = m_pq.getResult(m_connection);
    const bool stored = result && m_pq.resultStatus(result) == PGRES_COMMAND_OK;
    const QString number = resultNumber(m_pq, result);
    const qint64 rows = stored ? QByteArray(m_pq.cmdTuples(result)).toLongLong() : 0;
    const QString message = QString::fromUtf8(result ? m_pq.resultErrorMessage(result) : m_pq.errorMessage(m_connection));
    m_pq.clear(result);
    while (PGresult* rest = m_pq.getResult(m_connection))
        m_pq.clear(rest);
    if (!stored)
        throw DbError(number, message.trimmed(), m_statement);
    return rows;
}

void CopyIn::refuse(const QString& what) const
{
    throw DbError(QStringLiteral("0"), QStringLiteral("%1: %2").arg(what, QString::fromUtf8(m_pq.errorMessage(m_connection)).trimmed()),
                  m_statement);
}

} // namespace zelvor
