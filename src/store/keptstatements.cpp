#include "store/keptstatements.h"

#include "store/filestatement.h"

namespace zelvor {

namespace {

// Far more than the program's own statements; texts that differ by more than their values (a
// list of numbers spelled out, say) would pile up, so past it all are let go and compiled afresh.
constexpr qsizetype kMostKept = 512;

} // namespace

KeptStatements::KeptStatements() = default;

KeptStatements::~KeptStatements() = default;

std::shared_ptr<FileStatement> KeptStatements::statement(const QSqlDatabase& db, const QString& sql)
{
    if (sqlite3* connection = fileHandle(db); connection != m_db) {
        m_statements.clear();
        m_db = connection;
    }
    const auto found = m_statements.constFind(sql);
    if (found != m_statements.constEnd()) {
        if (found.value().use_count() == 1)
            return found.value();
        return std::make_shared<FileStatement>(m_db, sql);
    }
    if (m_statements.size() >= kMostKept)
        m_statements.clear();
    auto compiled = std::make_shared<FileStatement>(m_db, sql);
    m_statements.insert(sql, compiled);
    return compiled;
}

} // namespace zelvor
