/*
 * Builds two lists for checking the books: the journal's entries over a span of days, and the
 * voucher numbers missing from the sales and purchase books. The first is one filtered query. For
 * the second, numberingGaps goes book by book and type by type, addGapsOf finds the breaks in the
 * stored numbers, addGap turns each break into rows, and fate looks up what the journal last
 * recorded of a number. Journal times are kept in UTC, so days are converted on the way in and
 * times on the way out.
 */
#include "shop/reports/journallist.h"

#include "shop/vouchers/journalfigures.h"
#include "shop/vouchers/voucherbook.h"
#include "store/journal.h"
#include "store/store.h"

#include <QDateTime>
#include <QSqlQuery>

namespace zelvor {

namespace {

// A missing run of numbers longer than this is said in one row.
constexpr qint64 kNumbersNamed = 20;

// Gives local midnight as UTC text in the form the journal stores, so the two can be compared as
// text. In a zone 5:30 ahead of UTC, a day starts at 18:30 UTC of the day before.
QString utcStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
}

QString localTime(const QString& utc)
{
    // Stored with its "Z", so read back as UTC.
    return QDateTime::fromString(utc, Qt::ISODateWithMs).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Each step picks the smallest type above the last one, so the cost follows the number of types,
// not of vouchers. With types C and D the steps yield C, D and then null, which ends the recursion
// and is filtered out; an empty table yields only the null.
QStringList typesOf(const Store& store, const VoucherBook& book)
{
    // Type by type along the number index, as the journal's opening row finds them.
    QSqlQuery q = store.query(
        QStringLiteral("with recursive types(trans) as (select min(trans) from %1 union all "
                       "select (select min(trans) from %1 where trans > types.trans) from types "
                       "where types.trans is not null) select trans from types where trans is not null")
            .arg(book.headerTable));
    QStringList types;
    while (q.next())
        types << q.value(QStringLiteral("trans")).toString();
    return types;
}

// What the journal last says of a voucher number that is not stored.
QString fate(const Store& store, const VoucherBook& book, const QString& trans, qint64 number)
{
    const std::optional<JournalRow> last =
        lastJournalRow(store, voucherJournalKey(book, trans, QString::number(number)));
    if (!last)
        return QStringLiteral("the journal says nothing of it");
    // An entry without a user leaves out the "by" part instead of naming nobody.
    const QString who = last->user.isEmpty() ? QString() : QStringLiteral(" by %1").arg(last->user);
    return QStringLiteral("%1%2 on %3 at %4").arg(last->entry.action, who, last->host, localTime(last->at));
}

// Adds the rows for the missing numbers first to last, both included; first must not be above
// last.
void addGap(const Store& store, const VoucherBook& book, const QString& trans, qint64 first, qint64 last, TextRows& rows)
{
    // 5 to 24 is 20 numbers and gets a row for each, while 5 to 25 is 21 and becomes a single row.
    // This also bounds the journal lookups, since each number named costs one.
    if (last - first + 1 > kNumbersNamed) {
        rows.rows << QStringList{book.lineTable, trans, QStringLiteral("%1-%2").arg(first).arg(last),
                                 QStringLiteral("%1 numbers missing").arg(last - first + 1)};
        return;
    }
    for (qint64 number = first; number <= last; ++number)
        rows.rows << QStringList{book.lineTable, trans, QString::number(number), fate(store, book, trans, number)};
}

// Finds the gaps of one type in one book. With 3, 4 and 7 stored, 1 to 2 is missing before the
// lowest; then 4 is found with 7 following, which gives 5 to 6; 7 has nothing following and gives
// no gap.
void addGapsOf(const Store& store, const VoucherBook& book, const QString& trans, TextRows& rows)
{
    const qint64 lowest = store.scalar(QStringLiteral("select min(%1) from %2 where trans = ?")
                                           .arg(book.numberColumn, book.headerTable),
                                       {trans}).toLongLong();
    if (lowest > 1)
        addGap(store, book, trans, 1, lowest - 1, rows);
    // Each stored number whose next one is missing, read along the number index a page at a time.
    qint64 after = lowest - 1;
    // Starting one below the lowest number lets the first page include the lowest itself. Each
    // later page starts after the last number found, so the loop moves forward and no gap is
    // reported twice.
    for (;;) {
        QSqlQuery q = store.query(
            QStringLiteral("select s.%1 as number, (select min(n.%1) from %2 n where n.trans = s.trans and n.%1 > s.%1) "
                           "as following from %2 s where s.trans = ? and s.%1 > ? and not exists (select 1 from %2 n "
                           "where n.trans = s.trans and n.%1 = s.%1 + 1) order by s.%1 limit 100")
                .arg(book.numberColumn, book.headerTable),
            {trans, after});
        int found = 0;
        while (q.next()) {
            ++found;
            after = q.value(QStringLiteral("number")).toLongLong();
            // The highest number has no follower, and numbers beyond it do not count as missing.
            if (!q.isNull(QStringLiteral("following")))
                addGap(store, book, trans, after + 1, q.value(QStringLiteral("following")).toLongLong() - 1, rows);
        }
        // A page that is not full was the last one; a page of exactly 100 leads to one more query,
        // which may find nothing.
        if (found < 100)
            return;
    }
}

} // namespace

TextRows journalList(const Store& store, const JournalFilter& filter)
{
    QString conditions = QStringLiteral("at >= ? and at < ?");
    // The upper bound is the start of the day after the last one and is excluded, so the whole of
    // the last day is listed. The values must stay in the order of the question marks, which is
    // why each condition below adds its text and its value together.
    QVariantList values{utcStart(filter.from), utcStart(filter.to.addDays(1))};
    if (!filter.user.trimmed().isEmpty()) {
        conditions += QStringLiteral(" and username = ?");
        values << filter.user.trimmed();
    }
    if (!filter.action.trimmed().isEmpty()) {
        conditions += QStringLiteral(" and action = ?");
        values << filter.action.trimmed();
    }
    // Descending order makes the limit keep the newest entries when more match than may be listed.
    QSqlQuery q = store.query(QStringLiteral("select seq, at, host, username, action, ref, figuresbefore, figuresafter "
                                             "from journal where %1 order by seq desc limit %2")
                                  .arg(conditions)
                                  .arg(kJournalListed),
                              values);
    TextRows rows{{QStringLiteral("No"), QStringLiteral("When"), QStringLiteral("Counter"), QStringLiteral("User"),
                   QStringLiteral("Action"), QStringLiteral("Key"), QStringLiteral("Before"), QStringLiteral("After")},
                  {}};
    while (q.next()) {
        // The query runs from newest to oldest, so putting each row in front leaves the list
        // oldest first.
        rows.rows.prepend({q.value(QStringLiteral("seq")).toString(), localTime(q.value(QStringLiteral("at")).toString()),
                           q.value(QStringLiteral("host")).toString(), q.value(QStringLiteral("username")).toString(),
                           q.value(QStringLiteral("action")).toString(), q.value(QStringLiteral("ref")).toString(),
                           q.value(QStringLiteral("figuresbefore")).toString(),
                           q.value(QStringLiteral("figuresafter")).toString()});
    }
    return rows;
}

// Each type within a book is checked as a number series of its own, so the same number may be
// stored under one type and missing under another. A series without gaps adds no rows.
TextRows numberingGaps(const Store& store)
{
    TextRows rows{{QStringLiteral("Book"), QStringLiteral("Type"), QStringLiteral("Number"),
                   QStringLiteral("What the journal says")},
                  {}};
    for (const VoucherBook* book : {&salesBook(), &purchaseBook()}) {
        for (const QString& trans : typesOf(store, *book))
            addGapsOf(store, *book, trans, rows);
    }
    return rows;
}

} // namespace zelvor
