#include "support/testdb.h"

#include "store/database.h"
#include "store/errors.h"

#include <QSqlRecord>

namespace zelvor::test {

TestDb::TestDb()
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder");
    m_store = createDatabase(path());
}

QString TestDb::path() const
{
    return m_dir.filePath(QStringLiteral("zelvor.db"));
}

void TestDb::exec(const QString& sql, const QVariantList& values) const
{
    try {
        m_store->exec(sql, values);
    } catch (const DbError& error) {
        QFAIL(qPrintable(error.text() + QStringLiteral(" in: ") + error.statement()));
    }
}

int TestDb::count(const QString& table) const
{
    return m_store->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

QStringList TestDb::rows(const QString& sql, const QVariantList& values) const
{
    QStringList result;
    try {
        QSqlQuery q = m_store->query(sql, values);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            result << cells.join(QLatin1Char('|'));
        }
    } catch (const DbError& error) {
        qWarning("%s in: %s", qPrintable(error.text()), qPrintable(error.statement()));
        result << QStringLiteral("ERROR ") + error.text();
    }
    return result;
}

void TestDb::failInserts(const QString& table) const
{
    exec(QStringLiteral("CREATE TRIGGER fail_insert_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
             .arg(table));
}

void TestDb::failUpdates(const QString& table) const
{
    exec(QStringLiteral("CREATE TRIGGER fail_update_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
             .arg(table));
}

} // namespace zelvor::test
