#include "store/productsales.h"

#include "store/dialect.h"
#include "store/units.h"

namespace zelvor {

namespace {

// One side of a change: a line's or a header's columns as the statement names them, and whether
// its lines are added (+1) or taken away (-1).
struct Side {
    QString invoice;
    QString trans;
    QString prodname;
    QString amount;
    QString datkey;
    QString sign;
};

Side rowSide(const QString& row, const QString& sign)
{
    const auto column = [&row](const char* name) { return row + QLatin1Char('.') + QLatin1String(name); };
    return {column("invoice"), column("trans"), column("prodname"), column("amount"), column("datkey"), sign};
}

// The text comparisons of both sales tables, case-blind on both engines.
QString caseBlind(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral(" COLLATE NOCASE") : QString();
}

QString productName(Engine engine, const QString& column)
{
    return QStringLiteral("coalesce(%1, '')%2").arg(column, caseBlind(engine));
}

const QString kUpsert = QStringLiteral(" ON CONFLICT (year, prodname, datkey) DO UPDATE SET"
                                       " units = productsales.units + excluded.units,"
                                       " lines = productsales.lines + excluded.lines");

// The header h of a line, found by its number's index. The number written in the line's text must
// also read back as the header's exactly, as the lines of a header are found.
QString headerOfLine(Engine engine, const Side& line)
{
    const QString number = engine == Engine::SQLite
                               ? QStringLiteral("cast(%1 as integer)").arg(line.invoice)
                               // The server refuses to read a number out of other text.
                               : QStringLiteral("(case when %1 ~ '^[0-9]{1,18}$' then %1::text::bigint end)").arg(line.invoice);
    return QStringLiteral("h.invoice = %1 and %2 = %3 and h.trans = %4%5")
        .arg(number, dialect::asLineNumber(engine, QStringLiteral("h.invoice")), line.invoice, line.trans,
             caseBlind(engine));
}

QString linesOfHeader(Engine engine, const Side& header)
{
    return QStringLiteral("l.invoice = %1 and l.trans = %2%3")
        .arg(dialect::asLineNumber(engine, header.invoice), header.trans, caseBlind(engine));
}

QString lineUnits(const QString& amount)
{
    return QStringLiteral("coalesce(%1, 0)").arg(unitsOf(amount));
}

QStringList lineChange(Engine engine, const Side& line)
{
    const QString header = headerOfLine(engine, line);
    const QString name = productName(engine, line.prodname);
    return {
        QStringLiteral("INSERT INTO productsales (year, prodname, datkey, units, lines) SELECT h.datkey / 10000, %1,"
                       " h.datkey, %2 * %3, %2 FROM salesmain h WHERE %4 AND h.datkey IS NOT NULL")
                .arg(name, line.sign, lineUnits(line.amount), header) +
            kUpsert,
        QStringLiteral("DELETE FROM productsales WHERE lines = 0 AND prodname = %1"
                       " AND year = (SELECT h.datkey / 10000 FROM salesmain h WHERE %2)"
                       " AND datkey = (SELECT h.datkey FROM salesmain h WHERE %2)")
            .arg(name, header),
    };
}

QStringList headerChange(Engine engine, const Side& header)
{
    const QString lines = linesOfHeader(engine, header);
    const QString name = productName(engine, QStringLiteral("l.prodname"));
    return {
        QStringLiteral("INSERT INTO productsales (year, prodname, datkey, units, lines) SELECT %1 / 10000, %2, %1,"
                       " %3 * coalesce(sum(%4), 0), %3 * count(*) FROM sales l WHERE %5 AND %1 IS NOT NULL GROUP BY %2")
                .arg(header.datkey, name, header.sign, unitsOf(QStringLiteral("l.amount")), lines) +
            kUpsert,
        QStringLiteral("DELETE FROM productsales WHERE lines = 0 AND year = %1 / 10000 AND datkey = %1"
                       " AND prodname IN (SELECT %2 FROM sales l WHERE %3)")
            .arg(header.datkey, name, lines),
    };
}

QString fill(Engine engine)
{
    const QString name = productName(engine, QStringLiteral("l.prodname"));
    return QStringLiteral("INSERT INTO productsales (year, prodname, datkey, units, lines) SELECT h.datkey / 10000,"
                          " %1, h.datkey, coalesce(sum(%2), 0), count(*) FROM salesmain h JOIN sales l ON %3"
                          " WHERE h.datkey IS NOT NULL GROUP BY h.datkey, %1")
        .arg(name, unitsOf(QStringLiteral("l.amount")), linesOfHeader(engine, rowSide(QStringLiteral("h"), {})));
}

QString trigger(const QString& name, const QString& when, const QStringList& statements)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3; END").arg(name, when, statements.join(QStringLiteral("; ")));
}

QStringList sqliteTriggers()
{
    const Engine e = Engine::SQLite;
    const QString plus = QStringLiteral("1");
    const QString minus = QStringLiteral("-1");
    const auto line = [&](const char* row, const QString& sign) { return lineChange(e, rowSide(QLatin1String(row), sign)); };
    const auto header = [&](const char* row, const QString& sign) {
        return headerChange(e, rowSide(QLatin1String(row), sign));
    };
    return {
        trigger(QStringLiteral("productsales_lineinsert"), QStringLiteral("AFTER INSERT ON sales"), line("NEW", plus)),
        trigger(QStringLiteral("productsales_linedelete"), QStringLiteral("AFTER DELETE ON sales"), line("OLD", minus)),
        trigger(QStringLiteral("productsales_lineupdate"),
                QStringLiteral("AFTER UPDATE OF invoice, trans, prodname, amount ON sales"),
                line("OLD", minus) + line("NEW", plus)),
        trigger(QStringLiteral("productsales_headerinsert"), QStringLiteral("AFTER INSERT ON salesmain"),
                header("NEW", plus)),
        trigger(QStringLiteral("productsales_headerdelete"), QStringLiteral("AFTER DELETE ON salesmain"),
                header("OLD", minus)),
        trigger(QStringLiteral("productsales_headerupdate"),
                QStringLiteral("AFTER UPDATE OF invoice, trans, datkey ON salesmain"),
                header("OLD", minus) + header("NEW", plus)),
    };
}

// On the server each side's change is a function of its own, which both row images call.
QStringList serverTriggers()
{
    const Engine e = Engine::Server;
    const Side line{QStringLiteral("p_invoice"), QStringLiteral("p_trans"), QStringLiteral("p_prodname"),
                    QStringLiteral("p_amount"), {}, QStringLiteral("p_sign")};
    const Side header{QStringLiteral("p_invoice"), QStringLiteral("p_trans"), {}, {}, QStringLiteral("p_datkey"),
                      QStringLiteral("p_sign")};
    const auto function = [](const QString& name, const QString& parameters, const QStringList& body) {
        return QStringLiteral("CREATE FUNCTION %1(%2) RETURNS void LANGUAGE sql AS $$ %3 $$")
            .arg(name, parameters, body.join(QStringLiteral("; ")));
    };
    const auto keeper = [](const QString& name, const QString& call) {
        return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                              "BEGIN\n"
                              "  IF TG_OP IN ('UPDATE', 'DELETE') THEN PERFORM %2; END IF;\n"
                              "  IF TG_OP IN ('UPDATE', 'INSERT') THEN PERFORM %3; END IF;\n"
                              "  RETURN NULL;\n"
                              "END\n"
                              "$$")
            .arg(name, call.arg(QStringLiteral("OLD"), QStringLiteral("-1")), call.arg(QStringLiteral("NEW"), QStringLiteral("1")));
    };
    return {
        function(QStringLiteral("productsales_line"),
                 QStringLiteral("p_invoice citext, p_trans citext, p_prodname citext, p_amount double precision, "
                                "p_sign integer"),
                 lineChange(e, line)),
        function(QStringLiteral("productsales_header"), QStringLiteral("p_invoice bigint, p_trans citext, p_datkey bigint, p_sign integer"),
                 headerChange(e, header)),
        keeper(QStringLiteral("productsales_lines"),
               QStringLiteral("productsales_line(%1.invoice, %1.trans, %1.prodname, %1.amount, %2)")),
        keeper(QStringLiteral("productsales_headers"),
               QStringLiteral("productsales_header(%1.invoice, %1.trans, %1.datkey, %2)")),
        QStringLiteral("CREATE TRIGGER productsales_lines AFTER INSERT OR DELETE OR UPDATE OF invoice, trans, prodname,"
                       " amount ON sales FOR EACH ROW EXECUTE FUNCTION productsales_lines()"),
        QStringLiteral("CREATE TRIGGER productsales_headers AFTER INSERT OR DELETE OR UPDATE OF invoice, trans, datkey"
                       " ON salesmain FOR EACH ROW EXECUTE FUNCTION productsales_headers()"),
    };
}

} // namespace

QStringList productSalesTable(Engine engine)
{
    const QString text = dialect::columnType(engine, QStringLiteral("text"));
    const QString integer = dialect::columnType(engine, QStringLiteral("integer"));
    const QString create = QStringLiteral("CREATE TABLE productsales (year %1 NOT NULL, prodname %2 NOT NULL, datkey %1 "
                                          "NOT NULL, units %1 NOT NULL, lines %1 NOT NULL, "
                                          "PRIMARY KEY (year, prodname, datkey))")
                               .arg(integer, text);
    return QStringList{engine == Engine::SQLite ? create + QStringLiteral(" STRICT, WITHOUT ROWID") : create, fill(engine)} +
           (engine == Engine::SQLite ? sqliteTriggers() : serverTriggers());
}

QStringList pauseProductSales(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    return {QStringLiteral("ALTER TABLE sales DISABLE TRIGGER productsales_lines"),
            QStringLiteral("ALTER TABLE salesmain DISABLE TRIGGER productsales_headers")};
}

QStringList resumeProductSales(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    return {QStringLiteral("DELETE FROM productsales"), fill(engine),
            QStringLiteral("ALTER TABLE sales ENABLE TRIGGER productsales_lines"),
            QStringLiteral("ALTER TABLE salesmain ENABLE TRIGGER productsales_headers")};
}

} // namespace zelvor
