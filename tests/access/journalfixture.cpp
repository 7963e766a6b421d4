/*
 * Reads the journal back in a form tests can compare, and opens it to changes for tests that alter
 * its rows.
 */
#include "journalfixture.h"

#include "store/journal.h"

namespace zelvor::test {

QStringList journalled(const TestDb& db)
{
    QStringList rows;
    for (const JournalRow& row : journalRows(db.store())) {
        if (row.entry.action != kJournalOpening)
            rows << row.entry.action + QLatin1Char('|') + row.entry.key;
    }
    return rows;
}

QString lastFigure(const TestDb& db, const QString& side, const QString& figure)
{
    const QVector<JournalRow> rows = journalRows(db.store());
    if (rows.isEmpty())
        return QStringLiteral("(no journal)");
    const QJsonObject& figures = side == QLatin1String("before") ? rows.last().entry.before : rows.last().entry.after;
    // Figures are read as JSON strings: a figure that is missing, or held as a number, gives
    // "(none)".
    return figures.value(figure).toString(QStringLiteral("(none)"));
}

void unguardJournal(const TestDb& db)
{
    if (db.engine() == Engine::SQLite) {
        db.exec(QStringLiteral("DROP TRIGGER journal_kept_rows"));
        db.exec(QStringLiteral("DROP TRIGGER journal_kept_count"));
        return;
    }
    // The trigger and the missing rights each stop a change, so both have to go before a test can
    // alter a row.
    db.exec(QStringLiteral("ALTER TABLE journal DISABLE TRIGGER journal_kept"));
    db.exec(QStringLiteral("GRANT UPDATE, DELETE ON journal TO CURRENT_USER"));
}

} // namespace zelvor::test
