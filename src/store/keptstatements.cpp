#include "store/keptstatements.h"

#include <QSqlResult>
#include <QVariant>

namespace zelvor {

namespace {

// Far more than the program's own statements that take values.
constexpr qsizetype kMostKept = 512;

bool stillCompiled(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    return handle.isValid() && *static_cast<void* const*>(handle.constData()) != nullptr;
}

} // namespace

QSqlQuery* KeptStatements::find(const QString& sql)
{
    const auto found = m_statements.find(sql);
    if (found == m_statements.end())
        return nullptr;
    if (!stillCompiled(found.value())) {
        m_statements.erase(found);
        return nullptr;
    }
    return &found.value();
}

QSqlQuery& KeptStatements::keep(const QString& sql, QSqlQuery compiled)
{
    if (m_statements.size() >= kMostKept)
        m_statements.clear();
    return m_statements.insert(sql, std::move(compiled)).value();
}

} // namespace zelvor
