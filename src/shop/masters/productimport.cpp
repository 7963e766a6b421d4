#include "shop/masters/productimport.h"

#include "shop/values/numbers.h"
#include "store/dialect.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/jsontext.h"
#include "store/store.h"

#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <limits>
#include <numeric>
#include <functional>

namespace zelvor {

const QStringList kProductColumns = {"cmpid", "mfgname", "psrno", "prodname", "shortname",
                                     "model", "mrp",     "wr",    "rate",     "boxno"};

namespace {

// What no two products may share: the name, the item code, and the company's serial number.
struct ProductKeys {
    QString prodname;
    QString model;
    QString cmpid;
    QString psrno;
};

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

// The things asked in the order of their keys: the master's index is then walked from one end to
// the other instead of being read here and there, so each of its pages is read once and stays at hand.
QVector<QVariantList> inKeyOrder(const Lookup& lookup, const QVector<QVariantList>& asked)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(asked.size()));
    for (qsizetype i = 0; i < asked.size(); ++i)
        keys.emplace_back(lookup.key(asked.at(i)), i);
    std::sort(keys.begin(), keys.end());
    QVector<QVariantList> sorted;
    sorted.reserve(asked.size());
    for (const auto& [key, at] : keys)
        sorted << asked.at(at);
    return sorted;
}

// The keys of those things asked that the master holds.
QSet<QString> storedKeys(const Store& store, const Lookup& lookup, const QVector<QVariantList>& asked)
{
    QSet<QString> keys;
    QSqlQuery found = storedProducts(store, lookup, inKeyOrder(lookup, asked));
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

// How a refusal names a figure column of the file.
const QString kMrpColumn = QStringLiteral("Column \"mrp\"");
const QString kWrColumn = QStringLiteral("Column \"wr\"");
const QString kRateColumn = QStringLiteral("Column \"rate\"");

ProductFields productOf(const QStringList& v)
{
    return {.cmpid = v[0], .mfgName = v[1], .psrno = v[2], .prodname = v[3], .shortName = v[4], .model = v[5],
            .mrp = productFigure(v[6], kMrpColumn), .wr = productFigure(v[7], kWrColumn),
            .rate = productFigure(v[8], kRateColumn), .boxno = v[9]};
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

ProductImport::ProductImport(const Store& store, const QVector<QStringList>& rows, bool write)
    : m_store(store), m_rows(rows), m_write(write), m_figures(kProductColumns), m_ready(write ? size_t(rows.size()) : 0),
      m_checks(size_t(rows.size()))
{
    holdProductNames(store);
    m_addedNames.reserve(rows.size());
    m_addedCodes.reserve(rows.size());
    m_addedSerials.reserve(rows.size());
    if (write) {
        m_products = std::make_unique<BatchInsert>(store, QStringLiteral("productmaster"), kProductColumns);
        m_journal = std::make_unique<JournalAppender>(store);
        m_chain = m_journal->chainFromHere();
    }
    // A few rows are done here at once: threads of their own would cost more than they save.
    constexpr qsizetype kRowsForThreads = 256;
    if (rows.size() >= kRowsForThreads) {
        startThreads();
        return;
    }
    lookUp(store);
    checkRows();
    if (write)
        makeRows();
}

ProductImport::~ProductImport()
{
    m_stop = true;
    if (m_checker)
        m_checker->wait();
    if (m_maker)
        m_maker->wait();
}

void ProductImport::startThreads()
{
    m_checksBeside = m_store.readsBeside();
    if (!m_checksBeside)
        lookUp(m_store);
    m_checker.reset(QThread::create([this] {
        if (m_checksBeside) {
            try {
                lookUp(*m_store.readerBeside());
            } catch (...) {
                m_lookupFault = std::current_exception();
                m_checkedRows.release(int(m_rows.size()));
                return;
            }
        }
        checkRows();
    }));
    m_checker->start();
    if (m_write) {
        m_maker.reset(QThread::create([this] { makeRows(); }));
        m_maker->start();
    }
}

void ProductImport::lookUp(const Store& store)
{
    QStringList names;
    QStringList codes;
    QVector<ProductKeys> keys;
    names.reserve(m_rows.size());
    codes.reserve(m_rows.size());
    keys.reserve(m_rows.size());
    for (const QStringList& row : m_rows) {
        names << row.at(3);
        codes << row.at(5);
        keys << ProductKeys{.prodname = row.at(3), .model = row.at(5), .cmpid = row.at(0), .psrno = row.at(2)};
    }
    m_storedNames = storedTexts(store, QStringLiteral("prodname"), names);
    m_storedCodes = storedTexts(store, QStringLiteral("model"), codes);
    m_storedSerials = storedSerials(store, keys);
}

void ProductImport::checkRows()
{
    for (qsizetype i = 0; i < m_rows.size() && !m_stop; ++i) {
        ProductCheck& check = m_checks[size_t(i)];
        try {
            checked(productOf(m_rows.at(i)));
        } catch (const UserError& refusal) {
            check.refusal = refusal.text();
        } catch (...) {
            check.fault = std::current_exception();
        }
        // From here the check is the storing thread's.
        m_checkedRows.release();
    }
}

void ProductImport::makeRows()
{
    const std::vector<qsizetype> order = storingOrder();
    for (size_t i = 0; i < order.size() && !m_stop; ++i) {
        m_ready[i] = made(m_rows.at(order[i]));
        m_madeRows.release();
    }
}

std::vector<qsizetype> ProductImport::storingOrder() const
{
    std::vector<qsizetype> order(size_t(m_rows.size()));
    std::iota(order.begin(), order.end(), 0);
    // Where each row is checked before it is stored, they are stored as they are checked.
    if (!m_checksBeside)
        return order;
    // By company and serial number: the master's key and the journal's are then written one after
    // another instead of all over their indexes. A serial number that is none comes last (its
    // check refuses the file).
    std::vector<std::pair<QString, qint64>> keys;
    keys.reserve(order.size());
    for (const QStringList& row : m_rows) {
        bool whole = false;
        const qint64 psrno = row.at(2).trimmed().toLongLong(&whole);
        keys.emplace_back(m_store.caseKey(row.at(0)), whole ? psrno : std::numeric_limits<qint64>::max());
    }
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)] < keys[size_t(b)];
    });
    return order;
}

ReadyProduct ProductImport::made(const QStringList& values)
{
    ReadyProduct ready;
    try {
        const ProductFields fields = productOf(values);
        const qint64 psrno = requireWholeNumber(fields.psrno, kProductSerialField);
        const QStringList texts = productTexts(fields, psrno);
        ready.row = QVariantList(texts.cbegin(), texts.cend());
        ready.row[2] = psrno;
        // The figures as the journal keeps every row's: each column by its name, as text.
        ready.journalRow = m_chain->next(QStringLiteral("product add"), productJournalKey(fields.cmpid, psrno),
                                         QString(), m_figures.text(texts));
    } catch (const UserError&) {
        // Its check refuses it, in the words the check uses.
    } catch (...) {
        ready.fault = std::current_exception();
    }
    return ready;
}

qint64 ProductImport::checked(const ProductFields& fields)
{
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
    return psrno;
}

void ProductImport::addNext()
{
    if (m_next >= m_rows.size())
        throw std::logic_error("a products file has no more rows");
    const qsizetype row = m_next++;
    if (!m_write) {
        tellCheck(row);
        return;
    }
    // The rows are made, and stored, in their storing order.
    m_madeRows.acquire();
    const ReadyProduct ready = std::move(m_ready[size_t(m_madeTaken++)]);
    // A row is stored before its check ends only where the checks run beside the storing: on a
    // server a refused row's statement would undo the whole transaction.
    if (!m_checksBeside) {
        try {
            tellCheck(row);
        } catch (const UserError&) {
            m_storing = false;
            throw;
        }
    }
    if (ready.fault)
        std::rethrow_exception(ready.fault);
    // Once a row cannot be stored the file is refused: nothing more is written.
    if (!m_storing)
        return;
    if (ready.row.isEmpty()) {
        m_storing = false;
        return;
    }
    try {
        m_products->add(ready.row);
        m_journal->appendMade(ready.journalRow);
    } catch (const ConnectionLost&) {
        throw;
    } catch (const DbError& error) {
        // A race lost with another counter is the whole file's; any other refusal is told by the
        // row's check (a serial number the master holds), or else at the end.
        if (isRaceLost(m_store, error))
            throw;
        m_storing = false;
        m_storeFault = std::current_exception();
    }
}

void ProductImport::tellCheck(qsizetype row)
{
    m_checkedRows.acquire(int(row + 1 - m_checksTold));
    m_checksTold = row + 1;
    if (m_lookupFault)
        std::rethrow_exception(m_lookupFault);
    const ProductCheck& check = m_checks[size_t(row)];
    if (check.fault)
        std::rethrow_exception(check.fault);
    if (check.refusal)
        throw UserError(*check.refusal);
}

QVector<RowRefusal> ProductImport::finish(bool send)
{
    m_checkedRows.acquire(int(m_rows.size() - m_checksTold));
    if (m_lookupFault)
        std::rethrow_exception(m_lookupFault);
    QVector<RowRefusal> refusals;
    // The checks told row by row are not told again.
    for (qsizetype i = m_checksTold; i < m_rows.size(); ++i) {
        const ProductCheck& check = m_checks[size_t(i)];
        if (check.fault)
            std::rethrow_exception(check.fault);
        if (check.refusal)
            refusals << RowRefusal{i, *check.refusal};
    }
    if (!refusals.isEmpty())
        return refusals;
    if (m_storeFault)
        std::rethrow_exception(m_storeFault);
    if (send && m_products) {
        m_products->flush();
        m_journal->finish();
    }
    return refusals;
}

} // namespace zelvor
