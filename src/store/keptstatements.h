#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>

struct sqlite3;

namespace zelvor {

class FileStatement;

// The statements a shop's file runs again and again (an Add's writes, reads and counts, the rows
// of an import), kept compiled on the connection by their text: compiling one cost about as much
// as running it.
class KeptStatements {
public:
    KeptStatements();
    ~KeptStatements();
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    // The statement compiled for sql on db's connection, ready to start. One still being read (its
    // rows walked, or a repeated statement that lives on) is not handed out twice: a second one is
    // compiled for this use alone. A connection opened again has none of the old one's.
    std::shared_ptr<FileStatement> statement(const QSqlDatabase& db, const QString& sql);

private:
    sqlite3* m_db = nullptr;
    QHash<QString, std::shared_ptr<FileStatement>> m_statements;
};

} // namespace zelvor
