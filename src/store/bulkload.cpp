#include "store/bulkload.h"

#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// The server's helpers that sort a large table's rows for one index, beside the process serving the copy.
constexpr int kSortingProcesses = 6;

// Memory for this transaction's sorts: an index built from a million rows is sorted in memory in
// one pass instead of through temporary files.
const QStringList kBulkSettings = {QStringLiteral("SET LOCAL maintenance_work_mem = '512MB'"),
                                   QStringLiteral("SET LOCAL work_mem = '64MB'"),
                                   QStringLiteral("SET LOCAL max_parallel_maintenance_workers = %1").arg(kSortingProcesses)};

// Each index of the schema's tables, how it is taken away and how it is made again: a key that
// stands as a constraint (a primary key) through its table, any other index on its own.
const QString kIndexes = QStringLiteral(
    "SELECT t.relname AS tablename,"
    " CASE WHEN k.oid IS NULL THEN format('DROP INDEX %I.%I', n.nspname, i.relname)"
    " ELSE format('ALTER TABLE %I.%I DROP CONSTRAINT %I', n.nspname, t.relname, k.conname) END AS dropping,"
    " CASE WHEN k.oid IS NULL THEN pg_get_indexdef(x.indexrelid)"
    " ELSE format('ALTER TABLE %I.%I ADD CONSTRAINT %I %s', n.nspname, t.relname, k.conname, pg_get_constraintdef(k.oid))"
    " END AS making"
    " FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid"
    " JOIN pg_namespace n ON n.oid = t.relnamespace"
    " LEFT JOIN pg_constraint k ON k.conindid = x.indexrelid AND k.conrelid = t.oid"
    " WHERE n.nspname = current_schema() ORDER BY t.relname, i.relname");

// The tables large enough that their indexes are sorted by more of the server's processes than it
// would give a table of that size (the sort of the rows, not the reading of them, is what takes
// long), and that have no share of their own set by the server's keeper.
const QString kLargeTables = QStringLiteral(
    "SELECT t.relname AS tablename FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace"
    " WHERE n.nspname = current_schema() AND t.relkind = 'r' AND pg_relation_size(t.oid) >= 64 * 1024 * 1024"
    " AND coalesce(array_to_string(t.reloptions, ','), '') NOT LIKE '%parallel_workers=%'");

// The tables that may be emptied: no trigger refuses it.
const QString kEmptiable = QStringLiteral(
    "SELECT t.relname AS tablename FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace"
    " WHERE n.nspname = current_schema() AND t.relkind = 'r' AND has_table_privilege(t.oid, 'TRUNCATE')"
    " AND NOT EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = t.oid AND (g.tgtype & 32) <> 0)");

} // namespace

BulkLoad::BulkLoad(const Store& to, const QStringList& tables) : m_to(to), m_tables(tables)
{
    for (const QString& setting : kBulkSettings)
        m_to.exec(setting);
    QSqlQuery emptiable = m_to.query(kEmptiable);
    while (emptiable.next()) {
        const QString table = emptiable.value(QStringLiteral("tablename")).toString();
        if (m_tables.contains(table))
            m_emptied << table;
    }
    // Only what may be emptied may be locked so: an append-only table cannot be, even by its owner.
    if (!m_emptied.isEmpty())
        m_to.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(m_emptied.join(QStringLiteral(", "))));
}

void BulkLoad::emptyForFrozenRows()
{
    if (!m_emptied.isEmpty())
        m_to.exec(QStringLiteral("TRUNCATE %1").arg(m_emptied.join(QStringLiteral(", "))));
}

void BulkLoad::setIndexesAside()
{
    QSqlQuery indexes = m_to.query(kIndexes);
    QStringList dropping;
    while (indexes.next()) {
        if (!m_tables.contains(indexes.value(QStringLiteral("tablename")).toString()))
            continue;
        dropping << indexes.value(QStringLiteral("dropping")).toString();
        m_making << indexes.value(QStringLiteral("making")).toString();
    }
    for (const QString& statement : dropping)
        m_to.exec(statement);
}

void BulkLoad::rebuildIndexes()
{
    QStringList large;
    QSqlQuery tables = m_to.query(kLargeTables);
    while (tables.next()) {
        const QString table = tables.value(QStringLiteral("tablename")).toString();
        if (m_tables.contains(table))
            large << table;
    }
    for (const QString& table : std::as_const(large))
        m_to.exec(QStringLiteral("ALTER TABLE %1 SET (parallel_workers = %2)").arg(table).arg(kSortingProcesses));
    for (const QString& statement : std::as_const(m_making))
        m_to.exec(statement);
    m_making.clear();
    for (const QString& table : std::as_const(large))
        m_to.exec(QStringLiteral("ALTER TABLE %1 RESET (parallel_workers)").arg(table));
}

} // namespace zelvor
