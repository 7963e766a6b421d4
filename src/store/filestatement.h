#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace zelvor {

class Store;

// The engine's own handle of the store's open file; UserError when the store is not on a file.
sqlite3* fileHandle(const Store& store);

// A statement prepared once on the shop's file by the engine itself, run again and again with other
// values: without the driver's work for each value, a row stored or looked up costs a few
// microseconds. On the store's own connection, inside its transaction.
class FileStatement {
public:
    FileStatement(const Store& store, const QString& sql);
    ~FileStatement();
    FileStatement(const FileStatement&) = delete;
    FileStatement& operator=(const FileStatement&) = delete;

    // Runs it with these values (a null text bound as empty text); a query's rows, each its
    // columns in the statement's order. A refusal throws DbError.
    QVector<QVariantList> run(const QVariantList& values);

private:
    void bind(int place, const QVariant& value);
    [[noreturn]] void refuse() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    QVector<QByteArray> m_texts; // the texts bound, one for each place
};

} // namespace zelvor
