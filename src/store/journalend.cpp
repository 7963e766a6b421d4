// Where each engine finds the journal chain's end.
#include "store/journal.h"
#include "store/serverdialect.h"
#include "store/sqlitedialect.h"

namespace zelvor {

QStringList SqliteDialect::journalEnd() const
{
    return {};
}

QString SqliteDialect::journalEndRow() const
{
    return QStringLiteral("(select (select seq from journal order by seq desc limit 1) as seq,"
                          " (select hash from journal order by seq desc limit 1) as hash)");
}

// Counters on a server add to the chain in turn: the row of its end is what each one holds, read
// afresh once the counter before has committed. It follows every statement that adds rows, a
// copy's too.
QStringList ServerDialect::journalEnd() const
{
    return {
        QStringLiteral("CREATE TABLE journalend (seq bigint NOT NULL, hash text NOT NULL)"),
        QStringLiteral("INSERT INTO journalend (seq, hash) SELECT coalesce(max(seq), 0),"
                       " coalesce((SELECT hash FROM journal ORDER BY seq DESC LIMIT 1), '%1') FROM journal")
            .arg(kJournalStart),
        QStringLiteral("CREATE FUNCTION journalend_keep() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                       "BEGIN\n"
                       "  UPDATE journalend SET (seq, hash) = (SELECT seq, hash FROM added ORDER BY seq DESC LIMIT 1)\n"
                       "    WHERE seq < (SELECT max(seq) FROM added);\n"
                       "  RETURN NULL;\n"
                       "END\n"
                       "$$"),
        QStringLiteral("CREATE TRIGGER journalend_keep AFTER INSERT ON journal REFERENCING NEW TABLE AS added"
                       " FOR EACH STATEMENT EXECUTE FUNCTION journalend_keep()"),
    };
}

QString ServerDialect::journalEndRow() const
{
    return QStringLiteral("journalend");
}

} // namespace zelvor
