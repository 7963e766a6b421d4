/*
 * Replaces SQLite's two-argument like function on one connection with a comparison that
 * upper-cases both sides through Qt first. SQLite then calls like for each LIKE it evaluates
 * there; like handles nulls, upperText fetches each argument and matches decides. Each connection
 * needs its own call to matchLikeIgnoringCase after it is opened.
 */
#include "store/textmatch.h"

#include "store/errors.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace zelvor {

namespace {

QString upperText(sqlite3_value* value)
{
    // The text has to be fetched before its length, since this call may convert the value to
    // UTF-16; the length is in bytes, two per unit.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2).toUpper();
}

// Wildcard matching with backtracking to the last %.
bool matches(const QString& pattern, const QString& text)
{
    qsizetype p = 0, t = 0, star = -1, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern.at(p) == QLatin1Char('_') || pattern.at(p) == text.at(t))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern.at(p) == QLatin1Char('%')) {
            star = p++;
            resume = t;
        } else if (star >= 0) {
            // Let the last % take one character more and retry. "%AB" on "AAB" fails at the second
            // A, then matches from there.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

// "text LIKE pattern" calls like(pattern, text).
void like(sqlite3_context* context, int, sqlite3_value** values)
{
    // Null on either side gives null, as in SQL's own LIKE.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, matches(upperText(values[0]), upperText(values[1])) ? 1 : 0);
}

} // namespace

void matchLikeIgnoringCase(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("0"), QStringLiteral("the connection is not an SQLite connection"), QStringLiteral("like"));
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    const int result = sqlite3_create_function_v2(connection, "like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                                  like, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw DbError(QString::number(result), QString::fromUtf8(sqlite3_errstr(result)), QStringLiteral("like"));
}

} // namespace zelvor
