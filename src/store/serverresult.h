#pragma once

#include "store/clientlibrary.h"

#include <QSqlRecord>
#include <QSqlResult>
#include <QString>

namespace zelvor {

// The rows, or the refusal, of one statement the server ran for the store, read as the server's
// driver reads its own: the same value types, the same error numbers and texts. It owns result.
class ServerResult final : public QSqlResult {
public:
    ServerResult(const ClientLibrary::Calls& pq, const QSqlDriver* driver, const QString& sql, PGresult* result,
                 PGconn* connection);
    ~ServerResult() override;
    ServerResult(const ServerResult&) = delete;
    ServerResult& operator=(const ServerResult&) = delete;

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
    const ClientLibrary::Calls& m_pq;
    PGresult* m_result;
    QSqlRecord m_record;
    int m_rows = 0;
};

} // namespace zelvor
