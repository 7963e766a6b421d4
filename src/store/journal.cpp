/*
 * Keeps the journal of changes as a chain: each row's hash covers its own fields and the hash of
 * the row before. A JournalAppender works inside an open transaction, takes the chain's end from
 * the store, lets a JournalChain number and hash the new rows, and in finish() writes them out and
 * gives the store the new end. Without finish() the end does not move on. The readers turn stored
 * rows back into JournalRow, and journalChainFault() computes the hashes again in order and
 * compares them.
 */
#include "store/journal.h"

#include "core/errors.h"
#include "store/dialect.h"
#include "store/store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <tuple>

namespace zelvor {

// Takes the place of the previous hash for row 1. The check starts from it too, so a journal
// already written would fail if it changed.
const QString kJournalStart = QString(64, QLatin1Char('0'));
const QString kJournalOpening = QStringLiteral("opening");

namespace {

// The order matters beyond the selects: JournalChain::next() lists its values in it, and
// goOnAfter() finds seq at place 0 and hash at place 8.
const QString kColumns = QStringLiteral("seq, at, host, username, action, ref, figuresbefore, figuresafter, hash");

JournalRow rowFrom(const QSqlQuery& q)
{
    JournalRow row;
    row.seq = q.value(QStringLiteral("seq")).toLongLong();
    row.at = q.value(QStringLiteral("at")).toString();
    row.host = q.value(QStringLiteral("host")).toString();
    row.user = q.value(QStringLiteral("username")).toString();
    row.entry.action = q.value(QStringLiteral("action")).toString();
    row.entry.key = q.value(QStringLiteral("ref")).toString();
    row.entry.before = figuresFrom(q.value(QStringLiteral("figuresbefore")).toString());
    row.entry.after = figuresFrom(q.value(QStringLiteral("figuresafter")).toString());
    row.hash = q.value(QStringLiteral("hash")).toString();
    return row;
}

} // namespace

QString figuresText(const QJsonObject& figures)
{
    if (figures.isEmpty())
        return QStringLiteral("");
    return QString::fromUtf8(QJsonDocument(figures).toJson(QJsonDocument::Compact));
}

QJsonObject figuresFrom(const QString& text)
{
    // Text that does not parse as a JSON object gives no figures rather than an error.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Takes only the first row that matches, and gives an empty object when none does. The table and
// condition become part of the SQL text; only the values are bound.
QJsonObject rowFigures(const Store& store, const QString& table, const QString& condition, const QVariantList& values)
{
    QSqlQuery q = store.query(QStringLiteral("select * from %1 where %2").arg(table, condition), values);
    QJsonObject figures;
    if (!q.next())
        return figures;
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c) {
        // In lower case, so that a figure's name does not depend on how the engine spells the
        // column.
        const QString name = record.fieldName(c).toLower();
        if (name != QLatin1String("rowid"))
            figures.insert(name, q.isNull(c) ? QString() : q.value(c).toString());
    }
    return figures;
}

namespace {

// SHA-256 over the fields of a row whose figures are already written as text. Each field ends
// with a separator no text field holds, so no two rows hash the same text.
QString hashOf(Sha256& sha, const QString& previous, const JournalRow& row, const QString& before,
               const QString& after)
{
    const JournalEntry& entry = row.entry;
    const QString seq = QString::number(row.seq);
    QString content;
    // The 9 is for the separators, one after each of the nine fields.
    content.reserve(previous.size() + seq.size() + row.at.size() + row.host.size() + row.user.size() +
                    entry.action.size() + entry.key.size() + before.size() + after.size() + 9);
    // This order is part of every stored hash and must stay. Without the separators, host "ab"
    // with user "c" would hash the same as host "a" with user "bc".
    for (const QString* field :
         {&previous, &seq, &row.at, &row.host, &row.user, &entry.action, &entry.key, &before, &after}) {
        content += *field;
        content += QChar(0x1f);
    }
    return sha.hex(content);
}

} // namespace

QString journalEndRow(const Store& store)
{
    return store.dialect().journalEndRow();
}

void holdJournalEnd(const Store& store, const QSqlRecord& row)
{
    const qint64 seq = row.value(QStringLiteral("seq")).toLongLong();
    // A seq of 0 means that the journal has no rows yet, so the chain begins at kJournalStart and
    // the row's hash is not read.
    store.holdJournalEnd({seq, seq > 0 ? row.value(QStringLiteral("hash")).toString() : kJournalStart});
}

// Writes the figures as text again, so it agrees with a stored hash only if the text hashed then
// had the form figuresText() gives.
QString journalHash(const QString& previous, const JournalRow& row)
{
    Sha256 sha;
    return hashOf(sha, previous, row, figuresText(row.entry.before), figuresText(row.entry.after));
}

namespace {

// The highest voucher number of each book and type when the journal begins: a voucher above
// them that the journal never names was put in from outside the program.
QJsonObject openingFigures(const Store& store)
{
    QJsonObject highs;
    // With the types A, C and D in a table, the recursion starts at A, finds C and D as the next
    // higher ones, then gets a null, which ends it and is left out of the result.
    for (const auto& [book, table, number] : {std::tuple{"sales", "salesmain", "invoice"},
                                              std::tuple{"purchase", "purchasemain", "pono"}}) {
        // Type by type, from one to the next along the number index, rather than reading the table.
        QSqlQuery q = store.query(
            QStringLiteral("with recursive types(trans) as (select min(trans) from %1 union all "
                           "select (select min(trans) from %1 where trans > types.trans) from types "
                           "where types.trans is not null) "
                           "select trans, (select max(%2) from %1 where trans = types.trans) as high from types "
                           "where trans is not null")
                .arg(QLatin1String(table), QLatin1String(number)));
        while (q.next())
            highs.insert(QStringLiteral("%1 %2").arg(QLatin1String(book), q.value(QStringLiteral("trans")).toString().toUpper()),
                         q.value(QStringLiteral("high")).toString());
    }
    return highs;
}

// The split needs exactly a comma and a space between the names. It must stand below kColumns, as
// constants in one file are initialised from top to bottom.
const QStringList kColumnList = kColumns.split(QStringLiteral(", "));

} // namespace

JournalChain::JournalChain(qint64 seq, const QString& previous, const QString& host, const QString& user)
    : m_seq(seq), m_previous(previous), m_host(host), m_user(user)
{
}

// Moves the chain on at once, before the row is stored, so the rows must be added in the order
// they were made and none left out.
QVariantList JournalChain::next(const QString& action, const QString& key, const QString& before, const QString& after)
{
    JournalRow row;
    row.seq = ++m_seq;
    row.at = now();
    row.host = m_host;
    row.user = m_user;
    row.entry.action = action;
    row.entry.key = key;
    row.hash = hashOf(m_sha, m_previous, row, before, after);
    m_previous = row.hash;
    return {row.seq, row.at, row.host, row.user, action, key, before, after, row.hash};
}

void JournalChain::goOnAfter(const QVariantList& row)
{
    m_seq = row.at(0).toLongLong();
    m_previous = row.at(8).toString();
}

const QString& JournalChain::now()
{
    // Many rows are written within one millisecond: its text is made once for them.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms != m_nowMs) {
        m_nowMs = ms;
        m_now = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
    }
    return m_now;
}

JournalAppender::JournalAppender(const Store& store)
    : m_store(store), m_rows(store, QStringLiteral("journal"), kColumnList)
{
    if (!store.transactionOpen())
        throw UserError(QStringLiteral("A journal row is written only with the change it records."));
    // The chain has one end: counters on a server add to it in turn, each holding it to its commit.
    if (!store.heldJournalEnd()) {
        holdJournalEnd(store, store.holdRow(QStringLiteral("select seq, hash from %1 e").arg(journalEndRow(store))));
    }
    // The end is either the one just read or the one an earlier appender's finish() left with the
    // store, so several appenders in one transaction continue one chain.
    m_chain = std::make_unique<JournalChain>(store.heldJournalEnd()->seq, store.heldJournalEnd()->hash,
                                             QSysInfo::machineHostName(), store.user());
    // In an empty journal the opening row becomes row 1 and the caller's first entry row 2.
    if (m_chain->seq() == 0)
        append(JournalEntry{kJournalOpening, QString(), {}, openingFigures(store)});
}

void JournalAppender::append(const JournalEntry& entry)
{
    append(entry.action, entry.key, figuresText(entry.before), figuresText(entry.after));
}

// Both texts must be as figuresText() writes them. They are hashed as given, but the check parses
// and rewrites them: a text with a space after a colon would be hashed with it, checked without
// it, and reported as changed.
void JournalAppender::append(const QString& action, const QString& key, const QString& before, const QString& after)
{
    m_rows.add(m_chain->next(action, key, before, after));
}

// The new chain moves independently of this one. Two chains taken at the same point would both
// give out the same next number.
std::unique_ptr<JournalChain> JournalAppender::chainFromHere() const
{
    return std::make_unique<JournalChain>(m_chain->seq(), m_chain->hash(), QSysInfo::machineHostName(), m_store.user());
}

// For rows made by a chain from chainFromHere(), in their order, which is not checked here. With
// the end at 7, adding the made rows 8 and 9 lets the next append() make 10.
void JournalAppender::appendMade(const QVariantList& row)
{
    m_rows.add(row);
    m_chain->goOnAfter(row);
}

void JournalAppender::finish()
{
    // Flushed first, so that if this throws, the store's end does not point at rows that were not
    // written.
    m_rows.flush();
    m_store.holdJournalEnd({m_chain->seq(), m_chain->hash()});
}

void appendJournal(const Store& store, const JournalEntry& entry)
{
    JournalAppender journal(store);
    journal.append(entry);
    journal.finish();
}

// The row numbered after is itself left out; as numbers start at 1, 0 gives the whole journal.
QVector<JournalRow> journalRows(const Store& store, qint64 after)
{
    QSqlQuery q = store.query(QStringLiteral("select %1 from journal where seq > ? order by seq").arg(kColumns), {after});
    QVector<JournalRow> rows;
    while (q.next())
        rows << rowFrom(q);
    return rows;
}

std::optional<JournalRow> lastJournalRow(const Store& store, const QString& key)
{
    QSqlQuery q = store.query(
        QStringLiteral("select %1 from journal where ref = ? order by seq desc limit 1").arg(kColumns), {key});
    if (!q.next())
        return std::nullopt;
    return rowFrom(q);
}

// Stops at the first fault. Rows 1, 2 and 4 report row 3 as missing, since 3 was expected when 4
// came.
std::optional<QString> journalChainFault(const Store& store)
{
    QSqlQuery q = store.query(QStringLiteral("select %1 from journal order by seq").arg(kColumns));
    QString previous = kJournalStart;
    qint64 expected = 1;
    while (q.next()) {
        const JournalRow row = rowFrom(q);
        if (row.seq != expected)
            return QStringLiteral("journal row %1 is missing (the next row is %2)").arg(expected).arg(row.seq);
        if (journalHash(previous, row) != row.hash)
            return QStringLiteral("journal row %1 (%2 %3) is not as it was written").arg(row.seq).arg(row.entry.action,
                                                                                                 row.entry.key);
        // The stored hash equals the computed one here, so either could carry the chain on.
        previous = row.hash;
        ++expected;
    }
    return std::nullopt;
}

} // namespace zelvor
