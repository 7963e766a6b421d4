#pragma once

#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>
#include <memory>

namespace zelvor {

class FileStatement;

// The rows of a kept statement on the shop's file, read one at a time as the query is walked
// forward, with the driver's value types; the statement is free again once its rows are read or
// the query ends. The statement has been started: the first step runs here, so a change is made
// (or refused, throwing DbError) before the query is handed out.
class FileResult final : public QSqlResult {
public:
    FileResult(const QSqlDriver* driver, std::shared_ptr<FileStatement> statement, const QString& sql);
    ~FileResult() override;
    FileResult(const FileResult&) = delete;
    FileResult& operator=(const FileResult&) = delete;

protected:
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool reset(const QString& sql) override;
    bool fetch(int row) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;

private:
    // Takes the statement's next row, or ends its run.
    bool readRow();

    std::shared_ptr<FileStatement> m_statement;
    QSqlRecord m_record;
    QVariantList m_row;
    bool m_pending = false; // the first row, read at the start and not fetched yet
    bool m_done = false;
    int m_changed = 0;
};

} // namespace zelvor
