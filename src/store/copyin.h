#pragma once

#include "store/clientlibrary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QByteArrayView>

namespace zelvor {

class Store;

// Rows sent into one table on the server through its copy protocol: many rows in each message
// and no statement per row, the quickest way in for a whole shop. Runs inside the caller's
// transaction on `to`; a copy not finished is abandoned, and that transaction can then only be
// rolled back.
class CopyIn {
public:
    // Frozen rows (for a table emptied in this transaction) are stored as already seen by every
    // transaction to come, which spares the server's upkeep a pass over all of them.
    enum class Rows { Plain, Frozen };
    CopyIn(const Store& to, const QString& table, const QStringList& columns, Rows rows = Rows::Plain);
    ~CopyIn();
    CopyIn(const CopyIn&) = delete;
    CopyIn& operator=(const CopyIn&) = delete;

    // The fields of one row, in the order of the columns, then its end.
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(QByteArrayView utf8);
    void addBytes(QByteArrayView bytes);
    void endRow();
    // Ends the copy; returns how many rows the server stored. A refusal throws DbError.
    qint64 finish();

private:
    void startField();
    void addEscaped(QByteArrayView text);
    void send();
    [[noreturn]] void refuse(const QString& what) const;

    const ClientLibrary::Calls& m_pq;
    PGconn* m_connection;
    QString m_statement;
    QByteArray m_waiting;
    bool m_open = false;
    bool m_rowStarted = false;
};

} // namespace zelvor
