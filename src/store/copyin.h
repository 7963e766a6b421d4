#pragma once

#include "store/clientlibrary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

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

    // One row, its values in the order of the columns; QVariant() or a null value is NULL.
    void add(const QVariantList& row);
    // Ends the copy; returns how many rows the server stored. A refusal throws DbError.
    qint64 finish();

private:
    void send();
    [[noreturn]] void refuse(const QString& what) const;

    const ClientLibrary::Calls& m_pq;
    PGconn* m_connection;
    QString m_statement;
    QByteArray m_waiting;
    bool m_open = false;
};

// A value as a field of the copy protocol's text form: tab, newline, carriage return and
// backslash written with a backslash, NULL as \N.
QByteArray copyField(const QVariant& value);

} // namespace zelvor
