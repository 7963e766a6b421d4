#include "shop/masters/productimport.h"

#include "shop/values/numbers.h"
#include "store/batchinsert.h"
#include "store/dialect.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/store.h"

#include <functional>
#include <optional>

namespace zelvor {

namespace {

const QStringList kProductColumns = {"cmpid", "mfgname", "psrno", "prodname", "shortname",
                                     "model", "mrp",     "wr",    "rate",     "boxno"};

// One thing the master is asked for: the values its condition binds, and its key.
struct Asked {
    QVariantList values;
    QString key;
};

// How a kind of thing is found in the master: the condition one thing binds, the columns read,
// and the key of a row found, which the engine took for equal to one of the things asked.
struct Lookup {
    QString condition;
    QString columns;
    std::function<QString(const QVariantList&)> keyOf;
};

QString lookupStatement(const Lookup& lookup, qsizetype things)
{
    return QStringLiteral("select %1 from productmaster where %2")
        .arg(lookup.columns, QStringList(things, QLatin1Char('(') + lookup.condition + QLatin1Char(')'))
                                 .join(QStringLiteral(" or ")));
}

// Adds the keys of those things asked that the master holds, as the engine compares them.
void addStoredKeys(const Store& store, const Lookup& lookup, const QVector<Asked>& asked, RepeatedStatement& find,
                   QSet<QString>& keys)
{
    QVariantList values;
    QSet<QString> askedKeys;
    for (const Asked& thing : asked) {
        values += thing.values;
        askedKeys << thing.key;
    }
    bool unmatched = false;
    for (const QVariantList& row : find.rows(values)) {
        const QString key = lookup.keyOf(row);
        keys << key;
        unmatched = unmatched || !askedKeys.contains(key);
    }
    // The engine took a stored row for one of these that the keys do not tell: each is asked alone.
    for (const Asked& thing : asked) {
        if (unmatched && !keys.contains(thing.key)
            && store.scalar(QStringLiteral("select count(*) from productmaster where %1").arg(lookup.condition),
                            thing.values)
                       .toInt()
                   > 0)
            keys << thing.key;
    }
}

QSet<QString> storedKeys(const Store& store, const Lookup& lookup, const QVector<Asked>& asked)
{
    const qsizetype perStatement = store.dialect().rowsPerStatement();
    std::optional<RepeatedStatement> full;
    QSet<QString> keys;
    for (qsizetype from = 0; from < asked.size(); from += perStatement) {
        const QVector<Asked> some = asked.mid(from, perStatement);
        if (some.size() < perStatement) {
            RepeatedStatement last(store, lookupStatement(lookup, some.size()));
            addStoredKeys(store, lookup, some, last, keys);
            continue;
        }
        if (!full)
            full.emplace(store, lookupStatement(lookup, perStatement));
        addStoredKeys(store, lookup, some, *full, keys);
    }
    return keys;
}

QString serialKey(const Store& store, const QString& cmpid, qint64 psrno)
{
    return store.caseKey(cmpid) + QLatin1Char('\x1f') + QString::number(psrno);
}

QSet<QString> storedTexts(const Store& store, const QString& column, const QStringList& texts)
{
    QVector<Asked> asked;
    for (const QString& text : texts)
        asked << Asked{{text}, store.caseKey(text)};
    const Lookup lookup{QStringLiteral("%1 = ?").arg(column), column,
                        [&store](const QVariantList& row) { return store.caseKey(row.at(0).toString()); }};
    return storedKeys(store, lookup, asked);
}

QSet<QString> storedSerials(const Store& store, const QVector<ProductKeys>& products)
{
    QVector<Asked> asked;
    for (const ProductKeys& product : products) {
        try {
            const qint64 psrno = requireWholeNumber(product.psrno, kProductSerialField);
            asked << Asked{{product.cmpid, psrno}, serialKey(store, product.cmpid, psrno)};
        } catch (const InputError&) {
            // No whole number: the product is refused for it when it is added.
        }
    }
    const Lookup lookup{QStringLiteral("cmpid = ? and psrno = ?"), QStringLiteral("cmpid, psrno"),
                        [&store](const QVariantList& row) {
                            return serialKey(store, row.at(0).toString(), row.at(1).toLongLong());
                        }};
    return storedKeys(store, lookup, asked);
}

QVariantList productRow(const ProductFields& fields, qint64 psrno)
{
    return {fields.cmpid,     fields.mfgName,
            psrno,            fields.prodname,
            fields.shortName, fields.model,
            productFigureText(fields.mrp), productFigureText(fields.wr),
            productFigureText(fields.rate), fields.boxno};
}

// The new row's figures as the journal keeps them: every column by its name, as text.
QJsonObject rowFiguresOf(const QVariantList& row)
{
    QJsonObject figures;
    for (qsizetype c = 0; c < kProductColumns.size(); ++c)
        figures.insert(kProductColumns.at(c), row.at(c).toString());
    return figures;
}

} // namespace

ProductImport::ProductImport(const Store& store, const QVector<ProductKeys>& products) : m_store(store), m_bulk(store)
{
    QStringList names;
    QStringList codes;
    for (const ProductKeys& product : products) {
        names << product.prodname;
        codes << product.model;
    }
    m_storedNames = storedTexts(store, QStringLiteral("prodname"), names);
    m_storedCodes = storedTexts(store, QStringLiteral("model"), codes);
    m_storedSerials = storedSerials(store, products);
}

ProductImport::~ProductImport() = default;

void ProductImport::add(const ProductFields& fields, bool write)
{
    try {
        const qint64 psrno = requireWholeNumber(fields.psrno, kProductSerialField);
        const QString name = m_store.caseKey(fields.prodname);
        const QString code = m_store.caseKey(fields.model);
        if (m_storedNames.contains(name) || m_addedNames.contains(name))
            throw UserError(kProductNameTaken);
        if (m_storedCodes.contains(code) || m_addedCodes.contains(code))
            throw UserError(kProductCodeTaken);
        const QString serial = serialKey(m_store, fields.cmpid, psrno);
        if (m_storedSerials.contains(serial) || m_addedSerials.contains(serial))
            throw UserError(QStringLiteral("Product Sr. No %1 is already used by another product of company %2")
                                .arg(psrno)
                                .arg(fields.cmpid));
        m_addedNames << name;
        m_addedCodes << code;
        m_addedSerials << serial;
        if (!write || m_refused)
            return;
        if (!m_rows) {
            m_rows = std::make_unique<BatchInsert>(m_store, QStringLiteral("productmaster"), kProductColumns);
            m_journal = std::make_unique<JournalAppender>(m_store);
        }
        const QVariantList row = productRow(fields, psrno);
        m_rows->add(row);
        m_journal->append({QStringLiteral("product add"), productJournalKey(fields.cmpid, psrno), {}, rowFiguresOf(row)});
    } catch (const UserError&) {
        // Nothing more is written: an import with a refused row writes none of its rows.
        m_refused = true;
        throw;
    }
}

void ProductImport::finish()
{
    if (m_rows) {
        m_rows->flush();
        m_journal->finish();
    }
}

} // namespace zelvor
