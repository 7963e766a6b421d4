#include "shop/masters/productimport.h"

#include "shop/values/numbers.h"
#include "store/dialect.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/jsontext.h"
#include "store/store.h"

#include <QSqlQuery>
#include <functional>

namespace zelvor {

namespace {

const QStringList kProductColumns = {"cmpid", "mfgname", "psrno", "prodname", "shortname",
                                     "model", "mrp",     "wr",    "rate",     "boxno"};

// How a kind of thing is found in the master: the kinds of its values ("text", "integer"), the
// condition that finds a product p for the values asked.v1, asked.v2, ..., the product's columns
// that hold them, and the key of such values, which tells the things apart as the engine does.
struct Lookup {
    QStringList kinds;
    QString condition;
    QStringList columns;
    std::function<QString(const QVariantList&)> key;
};

// The master's products for all the things asked, found by one statement however many they are.
QSqlQuery storedProducts(const Store& store, const Lookup& lookup, const QVector<QVariantList>& asked)
{
    QStringList columns;
    for (const QString& column : lookup.columns)
        columns << QStringLiteral("p.") + column;
    return store.query(QStringLiteral("select %1 from %2 join productmaster p on %3")
                           .arg(columns.join(QStringLiteral(", ")), store.dialect().askedRows(lookup.kinds),
                                lookup.condition),
                       {jsonRowsText(asked)});
}

// The keys of those things asked that the master holds.
QSet<QString> storedKeys(const Store& store, const Lookup& lookup, const QVector<QVariantList>& asked)
{
    QSet<QString> keys;
    QSqlQuery found = storedProducts(store, lookup, asked);
    while (found.next()) {
        QVariantList values;
        for (const QString& column : lookup.columns)
            values << found.value(column);
        keys << lookup.key(values);
    }
    if (keys.isEmpty())
        return keys;
    QSet<QString> askedKeys;
    for (const QVariantList& thing : asked)
        askedKeys << lookup.key(thing);
    if ((keys - askedKeys).isEmpty())
        return keys;
    // The engine took a stored product for one of these that the keys do not tell: each is asked alone.
    for (const QVariantList& thing : asked) {
        const QString key = lookup.key(thing);
        if (!keys.contains(key) && storedProducts(store, lookup, {thing}).next())
            keys << key;
    }
    return keys;
}

QString serialKey(const Store& store, const QString& cmpid, qint64 psrno)
{
    QString key = store.caseKey(cmpid);
    key += QChar(0x1f);
    key += QString::number(psrno);
    return key;
}

QSet<QString> storedTexts(const Store& store, const QString& column, const QStringList& texts)
{
    QVector<QVariantList> asked;
    asked.reserve(texts.size());
    for (const QString& text : texts)
        asked << QVariantList{text};
    const Lookup lookup{{QStringLiteral("text")}, QStringLiteral("p.%1 = asked.v1").arg(column), {column},
                        [&store](const QVariantList& values) { return store.caseKey(values.at(0).toString()); }};
    return storedKeys(store, lookup, asked);
}

QSet<QString> storedSerials(const Store& store, const QVector<ProductKeys>& products)
{
    QVector<QVariantList> asked;
    asked.reserve(products.size());
    for (const ProductKeys& product : products) {
        try {
            asked << QVariantList{product.cmpid, requireWholeNumber(product.psrno, kProductSerialField)};
        } catch (const InputError&) {
            // No whole number: the product is refused for it when it is added.
        }
    }
    const Lookup lookup{{QStringLiteral("text"), QStringLiteral("integer")},
                        QStringLiteral("p.cmpid = asked.v1 and p.psrno = asked.v2"),
                        {QStringLiteral("cmpid"), QStringLiteral("psrno")}, [&store](const QVariantList& values) {
                            return serialKey(store, values.at(0).toString(), values.at(1).toLongLong());
                        }};
    return storedKeys(store, lookup, asked);
}

// The new product's columns as text, in the order of kProductColumns.
QStringList productTexts(const ProductFields& fields, qint64 psrno)
{
    return {fields.cmpid,     fields.mfgName,
            QString::number(psrno), fields.prodname,
            fields.shortName, fields.model,
            productFigureText(fields.mrp), productFigureText(fields.wr),
            productFigureText(fields.rate), fields.boxno};
}

} // namespace

void holdProductNames(const Store& store)
{
    store.lock(QStringLiteral("productmaster names"), QStringLiteral("a product"));
}

ProductImport::ProductImport(const Store& store, const QVector<ProductKeys>& products)
    : m_store(store), m_bulk(store), m_figures(kProductColumns)
{
    holdProductNames(store);
    QStringList names;
    QStringList codes;
    for (const ProductKeys& product : products) {
        names << product.prodname;
        codes << product.model;
    }
    m_storedNames = storedTexts(store, QStringLiteral("prodname"), names);
    m_storedCodes = storedTexts(store, QStringLiteral("model"), codes);
    m_storedSerials = storedSerials(store, products);
    m_addedNames.reserve(products.size());
    m_addedCodes.reserve(products.size());
    m_addedSerials.reserve(products.size());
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
        const QStringList texts = productTexts(fields, psrno);
        QVariantList row(texts.cbegin(), texts.cend());
        row[2] = psrno;
        m_rows->add(row);
        // The figures as the journal keeps every row's: each column by its name, as text.
        m_journal->append(QStringLiteral("product add"), productJournalKey(fields.cmpid, psrno), QString(),
                          m_figures.text(texts));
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
