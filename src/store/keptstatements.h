#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>

namespace zelvor {

// The statements a shop's file runs again and again (an Add's writes and counts), kept compiled
// on the connection by their text: compiling one cost about as much as running it.
class KeptStatements {
public:
    // The statement compiled for sql, or none: not yet, or the driver has thrown the compiled form
    // away (it does when the connection closes, or when the statement fails).
    QSqlQuery* find(const QString& sql);
    // Keeps a compiled statement; texts that differ by more than their values (a list of
    // numbers spelled out, say) would pile up, so past a bound all are let go and compiled afresh.
    QSqlQuery& keep(const QString& sql, QSqlQuery compiled);
    // Lets go of them all, before the connection closes.
    void clear() { m_statements.clear(); }

private:
    QHash<QString, QSqlQuery> m_statements;
};

} // namespace zelvor
