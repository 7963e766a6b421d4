#pragma once

#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zelvor {

class Store;

// A query's rows read off the shop's file one at a time, each value as the engine holds it and
// none made into a QVariant: for reading whole tables quickly. On the store's own connection,
// inside its transaction; the values of a row hold until the next row is read.
class FileRows {
public:
    FileRows(const Store& store, const QString& sql);
    ~FileRows();
    FileRows(const FileRows&) = delete;
    FileRows& operator=(const FileRows&) = delete;

    // The next row; false after the last. A refusal throws DbError.
    bool next();

    enum class Kind { Null, Integer, Real, Text, Bytes };
    Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // Text as UTF-8; the bytes of a Bytes value.
    QByteArrayView bytes(int column) const;

private:
    [[noreturn]] void refuse() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
};

} // namespace zelvor
