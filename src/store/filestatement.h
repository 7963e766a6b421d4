#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

class QSqlDatabase;

namespace zelvor {

class Store;

// The engine's own handle of an open file connection, or of the store's; UserError when it is not
// on a file.
sqlite3* fileHandle(const QSqlDatabase& db);
sqlite3* fileHandle(const Store& store);

// A statement compiled once on the shop's file by the engine itself and run again and again with
// other values, without the driver's work for each value: a row stored or looked up costs a few
// microseconds. On the store's own connection, inside its transaction. Refusals throw DbError with
// the engine's error number and text, as the driver reports them.
class FileStatement {
public:
    FileStatement(sqlite3* db, const QString& sql);
    ~FileStatement();
    FileStatement(const FileStatement&) = delete;
    FileStatement& operator=(const FileStatement&) = delete;

    // Binds these values (a null text as empty text) for the next run.
    void start(const QVariantList& values);
    // Runs it up to its next row; false once it has none left, and then it is ready to start again.
    bool step();
    int columns() const;
    QString columnName(int column) const;
    // The current row's value of a column (null as QVariant()).
    QVariant value(int column) const;
    // The rows the last change changed.
    qint64 changes() const;
    // Ends a run before its last row, so that it holds nothing of the file.
    void finish();
    // A whole run at once: its rows, each its columns in the statement's order.
    QVector<QVariantList> run(const QVariantList& values);

private:
    void bind(int place, const QVariant& value);
    [[noreturn]] void refuse(int code);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
    QVector<QByteArray> m_texts; // the texts bound, one for each place
};

} // namespace zelvor
