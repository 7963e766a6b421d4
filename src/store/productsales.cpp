/*
 * Builds, as text, the SQL that keeps productsales in step with salesmain and sales; nothing is
 * executed here. One statement creates the table and another fills it from the joined books, while
 * a change to a line or a header gives an upsert followed by a delete. Changes and the fill spell
 * the product name, the units and the match of line to header through the same helpers, so that
 * what is counted out meets the row it was counted into.
 */
#include "store/productsales.h"

#include "store/dialect.h"
#include "store/units.h"

namespace zelvor {

namespace {

// Adds to the row already there, so a side with sign -1 subtracts: 500 units in 2 lines meeting
// -200 and -1 leaves 300 in 1. The conflict columns must stay those of the primary key in
// createTable.
const QString kUpsert = QStringLiteral(" ON CONFLICT (year, prodname, datkey) DO UPDATE SET"
                                       " units = productsales.units + excluded.units,"
                                       " lines = productsales.lines + excluded.lines");

// A line's amount in units. One beyond any figure the shop holds (a stored drift, say) counts as
// none, so that it cannot stop a posting or a cancellation by overflowing the sums.
QString lineUnits(const QString& amount)
{
    // A null amount fails the comparison and also gives 0. Its line still counts in lines, which
    // is why the deletes test lines and not units.
    return QStringLiteral("(case when abs(%1) < 100000000000000 then %2 else 0 end)").arg(amount, unitsOf(amount));
}

} // namespace

// Only names columns, in the order of Side's fields. A sales row has no datkey and a salesmain row
// no prodname or amount, so lineChange and headerChange must each keep to the fields their table
// has.
ProductSalesSql::Side ProductSalesSql::ofRow(const QString& row, const QString& sign)
{
    const auto column = [&row](const char* name) { return row + QLatin1Char('.') + QLatin1String(name); };
    return {column("invoice"), column("trans"), column("prodname"), column("amount"), column("datkey"), sign};
}

// The dialect is held by reference and must outlive this object.
ProductSalesSql::ProductSalesSql(const Dialect& dialect, QString caseBlind,
                                 std::function<QString(const QString&)> headerNumber)
    : m_dialect(dialect), m_caseBlind(std::move(caseBlind)), m_headerNumber(std::move(headerNumber))
{
}

QString ProductSalesSql::createTable(const QString& tableOptions) const
{
    return QStringLiteral("CREATE TABLE productsales (year %1 NOT NULL, prodname %2 NOT NULL, datkey %1 NOT NULL, "
                          "units %1 NOT NULL, lines %1 NOT NULL, PRIMARY KEY (year, prodname, datkey))%3")
        .arg(m_dialect.columnType(QStringLiteral("integer")), m_dialect.columnType(QStringLiteral("text")), tableOptions);
}

QString ProductSalesSql::productName(const QString& column) const
{
    // A null name is counted under the empty text, as the key column refuses nulls.
    return QStringLiteral("coalesce(%1, '')%2").arg(column, m_caseBlind);
}

// The header h of a line, found by its number's index. The number written in the line's text must
// also read back as the header's exactly, as the lines of a header are found.
QString ProductSalesSql::headerOfLine(const Side& line) const
{
    return QStringLiteral("h.invoice = %1 and %2 = %3 and h.trans = %4%5")
        .arg(m_headerNumber(line.invoice), m_dialect.asLineNumber(QStringLiteral("h.invoice")), line.invoice,
             line.trans, m_caseBlind);
}

QString ProductSalesSql::linesOfHeader(const Side& header) const
{
    return QStringLiteral("l.invoice = %1 and l.trans = %2%3")
        .arg(m_dialect.asLineNumber(header.invoice), header.trans, m_caseBlind);
}

QStringList ProductSalesSql::lineChange(const Side& line) const
{
    const QString header = headerOfLine(line);
    const QString name = productName(line.prodname);
    // The upsert must come first, as it brings lines down to 0 for the delete to find. The year is
    // an integer division: 20240315 / 10000 gives 2024. With no header or an undated one, the
    // select gives no row and the delete matches none.
    return {
        QStringLiteral("INSERT INTO productsales (year, prodname, datkey, units, lines) SELECT h.datkey / 10000, %1,"
                       " h.datkey, %2 * %3, %2 FROM salesmain h WHERE %4 AND h.datkey IS NOT NULL")
                .arg(name, line.sign, lineUnits(line.amount), header) +
            kUpsert,
        // A day's product whose last line went is no longer sold that day.
        QStringLiteral("DELETE FROM productsales WHERE lines = 0 AND prodname = %1"
                       " AND year = (SELECT h.datkey / 10000 FROM salesmain h WHERE %2)"
                       " AND datkey = (SELECT h.datkey FROM salesmain h WHERE %2)")
            .arg(name, header),
    };
}

QStringList ProductSalesSql::headerChange(const Side& header) const
{
    const QString lines = linesOfHeader(header);
    const QString name = productName(QStringLiteral("l.prodname"));
    // Both statements read the header's lines from sales, so those must still be there when they
    // run. Grouping gives one row per product, and none for a header without lines.
    return {
        QStringLiteral("INSERT INTO productsales (year, prodname, datkey, units, lines) SELECT %1 / 10000, %2, %1,"
                       " %3 * sum(%4), %3 * count(*) FROM sales l WHERE %5 AND %1 IS NOT NULL GROUP BY %2")
                .arg(header.datkey, name, header.sign, lineUnits(QStringLiteral("l.amount")), lines) +
            kUpsert,
        QStringLiteral("DELETE FROM productsales WHERE lines = 0 AND year = %1 / 10000 AND datkey = %1"
                       " AND prodname IN (SELECT %2 FROM sales l WHERE %3)")
            .arg(header.datkey, name, lines),
    };
}

QString ProductSalesSql::fill() const
{
    const QString name = productName(QStringLiteral("l.prodname"));
    // Without the upsert clause, this needs a table holding none of these keys, or the primary key
    // refuses the insert.
    return QStringLiteral("INSERT INTO productsales (year, prodname, datkey, units, lines) SELECT h.datkey / 10000,"
                          " %1, h.datkey, sum(%2), count(*) FROM salesmain h JOIN sales l ON %3"
                          " WHERE h.datkey IS NOT NULL GROUP BY h.datkey, %1")
        .arg(name, lineUnits(QStringLiteral("l.amount")), linesOfHeader(ofRow(QStringLiteral("h"), {})));
}

} // namespace zelvor
