#include "store/schema.h"

#include "store/dialect.h"
#include "core/errors.h"
#include "store/store.h"

#include <QHash>
#include <QSet>

namespace zelvor {

namespace {

const char* const kIndexes[] = {
    "CREATE INDEX companymaster_cmpid ON companymaster(cmpid)",
    "CREATE INDEX companymaster_name ON companymaster(companyname)",
    "CREATE INDEX productmaster_name ON productmaster(prodname)",
    "CREATE INDEX productmaster_model ON productmaster(model)",
    "CREATE INDEX productmaster_product ON productmaster(cmpid, psrno)",
    "CREATE INDEX suppliermaster_name ON suppliermaster(suppname)",
    "CREATE INDEX suppliermaster_id ON suppliermaster(ID)",
    "CREATE INDEX salesmain_number ON salesmain(trans, invoice)",
    "CREATE INDEX salesmain_party ON salesmain(party)",
    "CREATE INDEX salesmain_dat ON salesmain(dat)",
    "CREATE INDEX sales_voucher ON sales(invoice, trans)",
    "CREATE INDEX sales_party ON sales(party, trans, status)",
    "CREATE INDEX purchasemain_number ON purchasemain(trans, pono)",
    "CREATE INDEX purchasemain_party ON purchasemain(party)",
    "CREATE INDEX purchasemain_dat ON purchasemain(dat)",
    "CREATE INDEX purchase_voucher ON purchase(pono, trans)",
    "CREATE INDEX purchase_party ON purchase(party, trans, status)",
    "CREATE INDEX stock_name ON stock(prodname)",
    "CREATE INDEX stock_product ON stock(cmpid, psrno)",
    "CREATE INDEX stock_model ON stock(model)",
    "CREATE INDEX ledger_type ON ledger(type, refno)",
    "CREATE INDEX ledger_account ON ledger(ac)",
    "CREATE INDEX receipt_account ON receipt(ac)",
};

// 1 -> 2: the ledger's two totals, kept in step with its rows, so that the running balance
// does not have to add up the whole ledger on every posting.
QStringList ledgerTotalsStep(const Dialect& dialect)
{
    return dialect.ledgerTotals();
}

// 2 -> 3: a sortable key of each date (yyyymmdd) beside its text, so that a period is found by an
// index instead of reading every row back. The keys of existing rows are filled in by
// fillDateKeys, which knows the date pattern the texts were written with.
QStringList dateKeysStep(const Dialect& dialect)
{
    const QString integer = dialect.columnType(QStringLiteral("integer"));
    return {
        QStringLiteral("ALTER TABLE salesmain ADD COLUMN datkey %1").arg(integer),
        QStringLiteral("ALTER TABLE purchasemain ADD COLUMN datkey %1").arg(integer),
        QStringLiteral("ALTER TABLE ledger ADD COLUMN datkey %1").arg(integer),
        QStringLiteral("CREATE INDEX salesmain_datkey ON salesmain(datkey)"),
        QStringLiteral("CREATE INDEX purchasemain_datkey ON purchasemain(datkey)"),
        QStringLiteral("DROP INDEX salesmain_party"),
        QStringLiteral("CREATE INDEX salesmain_party ON salesmain(party, datkey)"),
        QStringLiteral("DROP INDEX purchasemain_party"),
        QStringLiteral("CREATE INDEX purchasemain_party ON purchasemain(party, datkey)"),
        QStringLiteral("DROP INDEX ledger_account"),
        QStringLiteral("CREATE INDEX ledger_account ON ledger(ac, datkey)"),
        // Rows still without a key are found without reading the whole ledger.
        QStringLiteral("CREATE INDEX ledger_undated ON ledger(datkey) WHERE datkey IS NULL"),
    };
}

// 3 -> 4: the Receipt screen lists an account's receipts from the ledger and from the receipt
// table on every pick and Add; without these it reads either table through.
QStringList receiptIndexesStep(const Dialect&)
{
    return {
        QStringLiteral("CREATE INDEX ledger_receipts ON ledger(accnm, type)"),
        QStringLiteral("CREATE INDEX receipt_accnm ON receipt(accnm)"),
    };
}

// 4 -> 5: every running number unique within its kind, so that two counters that number an entry
// at the same moment cannot both store it: the second one is refused and numbers again.
QStringList uniqueNumbersStep(const Dialect&)
{
    return {
        QStringLiteral("DROP INDEX salesmain_number"),
        QStringLiteral("CREATE UNIQUE INDEX salesmain_number ON salesmain(trans, invoice)"),
        QStringLiteral("DROP INDEX purchasemain_number"),
        QStringLiteral("CREATE UNIQUE INDEX purchasemain_number ON purchasemain(trans, pono)"),
        // Beside the kind's index, which finds a kind's rows and its highest number.
        QStringLiteral("CREATE UNIQUE INDEX ledger_number ON ledger(refno, type)"),
        QStringLiteral("DROP INDEX suppliermaster_id"),
        QStringLiteral("CREATE UNIQUE INDEX suppliermaster_id ON suppliermaster(ID)"),
        QStringLiteral("DROP INDEX productmaster_product"),
        QStringLiteral("CREATE UNIQUE INDEX productmaster_product ON productmaster(cmpid, psrno)"),
    };
}

// 5 -> 6: the settings of the shop itself, which every counter of a shop on a server shares.
QStringList shopSettingsStep(const Dialect& dialect)
{
    const QString text = dialect.columnType(QStringLiteral("text"));
    return {
        QStringLiteral("CREATE TABLE shopsettings (name %1 NOT NULL, value %1)").arg(text),
        QStringLiteral("CREATE UNIQUE INDEX shopsettings_name ON shopsettings(name)"),
    };
}

// 6 -> 7: on a server, the prefix indexes also give the names in order, so that a page of a long
// list of names that begin alike is read off the index instead of sorting all of them.
QStringList orderedPrefixStep(const Dialect& dialect)
{
    return dialect.dropPrefixIndexes() + dialect.prefixIndexes();
}

// 7 -> 8: on a server, the indexes of the lists in stored order (the product list after an Add, the
// registers) give their rows in that order, a missing key first, as the file's do.
QStringList orderedListsStep(const Dialect& dialect)
{
    return dialect.orderedListIndexes();
}

// 8 -> 9: who may work at the counters, and the journal of every write, which is only added to.
QStringList usersAndJournalStep(const Dialect& dialect)
{
    const QString text = dialect.columnType(QStringLiteral("text"));
    const QString integer = dialect.columnType(QStringLiteral("integer"));
    return QStringList{
               QStringLiteral("CREATE TABLE users (name %1 NOT NULL, role %1 NOT NULL, hash %1 NOT NULL)").arg(text),
               QStringLiteral("CREATE UNIQUE INDEX users_name ON users(name)"),
               QStringLiteral("CREATE TABLE journal (seq %2 NOT NULL, at %1, host %1, username %1, action %1, "
                              "ref %1, figuresbefore %1, figuresafter %1, hash %1 NOT NULL)")
                   .arg(text, integer),
               QStringLiteral("CREATE UNIQUE INDEX journal_seq ON journal(seq)"),
               QStringLiteral("CREATE INDEX journal_ref ON journal(ref, seq)"),
           } +
           dialect.appendOnly(QStringLiteral("journal"));
}

// 9 -> 10: the counter's day: how often each voucher was printed (a reprint says so on a receipt),
// the vouchers cancelled on a day, the day closes, and the stock level at which a product is
// ordered again, each in a table of its own beside the shop's tables.
QStringList countersDayStep(const Dialect& dialect)
{
    const std::vector<Table>& tables = countersDayTables();
    QStringList statements;
    for (const Table& table : tables)
        statements << dialect.createTable(table);
    return statements + QStringList{
        QStringLiteral("CREATE UNIQUE INDEX printcount_voucher ON printcount(book, trans, number)"),
        QStringLiteral("CREATE INDEX cancelled_datkey ON cancelled(datkey)"),
        QStringLiteral("CREATE INDEX dayclose_datkey ON dayclose(datkey)"),
        QStringLiteral("CREATE UNIQUE INDEX reorderlevel_product ON reorderlevel(cmpid, psrno)"),
    };
}

// 10 -> 11: each voucher header counts the changes made to it, so that a counter changes only the
// voucher as it showed it: one changed meanwhile at another counter is shown again instead.
QStringList changeCountStep(const Dialect& dialect)
{
    const QString integer = dialect.columnType(QStringLiteral("integer"));
    return {QStringLiteral("ALTER TABLE salesmain ADD COLUMN changes %1").arg(integer),
            QStringLiteral("ALTER TABLE purchasemain ADD COLUMN changes %1").arg(integer)};
}

// 11 -> 12: the ledger's totals in whole units, which add up exactly where sums of doubles drift.
QStringList exactLedgerTotalsStep(const Dialect& dialect)
{
    return dialect.dropLedgerTotals() + dialect.ledgerTotals();
}

// 12 -> 13: each product's sales of each day, kept beside the sales books, so that a period's
// best-selling products are summed from a year's short rows instead of every line of it.
QStringList productSalesStep(const Dialect& dialect)
{
    return dialect.productSales();
}

// 13 -> 14: on a server, the journal chain's end in a row of its own, which a counter adding to
// the chain holds and reads in one go.
QStringList journalEndStep(const Dialect& dialect)
{
    return dialect.journalEnd();
}

// 14 -> 15: a kind's numbers in one unique index, kind first: with the number first beside it, the
// server read a kind's highest number by walking down every number of the other kind above it.
QStringList kindNumberStep(const Dialect&)
{
    return {QStringLiteral("DROP INDEX ledger_number"), QStringLiteral("DROP INDEX ledger_type"),
            QStringLiteral("CREATE UNIQUE INDEX ledger_number ON ledger(type, refno)")};
}

// Each step brings the schema from its position in this list to the next version.
using UpgradeStep = QStringList (*)(const Dialect& dialect);
const std::vector<UpgradeStep> kUpgrades = {ledgerTotalsStep,  dateKeysStep,     receiptIndexesStep, uniqueNumbersStep,
                                           shopSettingsStep, orderedPrefixStep, orderedListsStep, usersAndJournalStep,
                                           countersDayStep, changeCountStep, exactLedgerTotalsStep, productSalesStep,
                                           journalEndStep, kindNumberStep};

void runAll(const Store& store, const QStringList& statements)
{
    for (const QString& statement : statements)
        store.exec(statement);
}

void runUpgrades(const Store& store, int from, int to)
{
    for (int version = from; version < to; ++version)
        runAll(store, kUpgrades.at(std::size_t(version - 1))(store.dialect()));
    runAll(store, store.dialect().recordVersion(to));
}

} // namespace

const std::vector<Table>& countersDayTables()
{
    static const std::vector<Table> tables = {
        {"printcount", {{"book", "TEXT"}, {"trans", "TEXT"}, {"number", "TEXT"}, {"prints", "INTEGER"}}},
        {"cancelled", {{"dat", "TEXT"}, {"datkey", "INTEGER"}, {"book", "TEXT"}, {"trans", "TEXT"},
                       {"number", "TEXT"}, {"voucherdat", "TEXT"}, {"amount", "REAL"}}},
        {"dayclose", {{"dat", "TEXT"}, {"datkey", "INTEGER"}, {"closedby", "TEXT"}, {"closedat", "TEXT"},
                      {"expected", "REAL"}, {"counted", "REAL"}}},
        {"reorderlevel", {{"cmpid", "TEXT"}, {"psrno", "INTEGER"}, {"level", "REAL"}}},
    };
    return tables;
}

const std::vector<Table>& schemaTables()
{
    static const std::vector<Table> tables = {
        {"companymaster", {{"companyname", "TEXT"}, {"cmpid", "TEXT"}, {"shortname", "TEXT"},
                           {"address", "TEXT"}, {"pin", "TEXT"}}},
        {"productmaster", {{"cmpid", "TEXT"}, {"mfgname", "TEXT"}, {"psrno", "INTEGER"}, {"prodname", "TEXT"},
                           {"shortname", "TEXT"}, {"model", "TEXT"}, {"mrp", "TEXT"}, {"wr", "TEXT"},
                           {"rate", "TEXT"}, {"boxno", "TEXT"}}},
        {"suppliermaster", {{"ID", "INTEGER"}, {"suppname", "TEXT"}, {"shortname", "TEXT"}, {"address", "TEXT"},
                            {"city", "TEXT"}, {"phone", "TEXT"}, {"mobile", "TEXT"}, {"pin", "TEXT"},
                            {"cbso", "TEXT"}, {"acctype", "TEXT"}}},
        {"salesmain", {{"invoice", "INTEGER"}, {"dat", "TEXT"}, {"party", "TEXT"}, {"trans", "TEXT"},
                       {"netamt", "REAL"}, {"dis", "TEXT"}, {"disamt", "REAL"}, {"gd", "REAL"}}},
        {"sales", {{"cmpid", "TEXT"}, {"psrno", "INTEGER"}, {"invoice", "TEXT"}, {"prodname", "TEXT"},
                   {"party", "TEXT"}, {"model", "TEXT"}, {"qty", "REAL"}, {"rate", "REAL"}, {"amount", "REAL"},
                   {"trans", "TEXT"}, {"status", "TEXT"}}},
        {"purchasemain", {{"pono", "INTEGER"}, {"dat", "TEXT"}, {"party", "TEXT"}, {"trans", "TEXT"},
                          {"netamt", "REAL"}}},
        {"purchase", {{"cmpid", "TEXT"}, {"psrno", "INTEGER"}, {"pono", "TEXT"}, {"prodname", "TEXT"},
                      {"party", "TEXT"}, {"model", "TEXT"}, {"qty", "REAL"}, {"rate", "REAL"}, {"amount", "REAL"},
                      {"trans", "TEXT"}, {"status", "TEXT"}}},
        {"stock", {{"cmpid", "TEXT"}, {"pono", "TEXT"}, {"psrno", "INTEGER"}, {"prodname", "TEXT"},
                   {"model", "TEXT"}, {"party", "TEXT"}, {"totqty", "REAL"}, {"rate", "REAL"}, {"amt", "REAL"},
                   {"usedqty", "REAL"}, {"stk", "REAL"}}},
        {"ledger", {{"refno", "INTEGER"}, {"dat", "TEXT"}, {"ac", "TEXT"}, {"debit", "REAL"}, {"credit", "REAL"},
                    {"accnm", "TEXT"}, {"type", "TEXT"}, {"balance", "REAL"}}},
        {"receipt", {{"refno", "INTEGER"}, {"dat", "TEXT"}, {"ac", "TEXT"}, {"amt", "REAL"}, {"accnm", "TEXT"}}},
    };
    return tables;
}

int schemaVersion()
{
    return int(kUpgrades.size()) + 1;
}

void createSchema(const Store& store)
{
    createSchema(store, schemaVersion());
}

void createSchema(const Store& store, int version)
{
    Transaction transaction(store);
    runAll(store, store.dialect().prepareDatabase());
    for (const Table& table : schemaTables())
        store.exec(store.dialect().createTable(table));
    for (const char* index : kIndexes)
        store.exec(QLatin1String(index));
    runAll(store, store.dialect().prefixIndexes());
    runUpgrades(store, 1, version);
    transaction.commit();
}

bool needsUpgrade(const Store& store)
{
    const int version = store.dialect().storedVersion(store);
    if (version > schemaVersion())
        throw UserError(QStringLiteral("The database was written by a newer ZELVOR (schema %1; this program knows %2).")
                            .arg(version)
                            .arg(schemaVersion()));
    return version < schemaVersion();
}

void upgradeSchema(const Store& store)
{
    Transaction transaction(store);
    runUpgrades(store, std::max(store.dialect().storedVersion(store), 1), schemaVersion());
    transaction.commit();
}

bool isEmptyDatabase(const Store& store)
{
    return !store.query(store.dialect().tableColumns()).next();
}

QStringList schemaProblems(const Store& store)
{
    // One statement for every table's columns: opening a shop is on the way to its first screen.
    QSqlQuery info = store.query(store.dialect().tableColumns());
    QHash<QString, QSet<QString>> present;
    while (info.next())
        present[info.value(QStringLiteral("tablename")).toString()].insert(
            info.value(QStringLiteral("columnname")).toString());
    QStringList problems;
    for (const Table& table : schemaTables()) {
        const QString name = QString::fromLatin1(table.name).toLower();
        if (!present.contains(name)) {
            problems << QStringLiteral("table %1 is missing").arg(QLatin1String(table.name));
            continue;
        }
        for (const Column& column : table.columns) {
            if (!present[name].contains(QString::fromLatin1(column.name).toLower()))
                problems << QStringLiteral("table %1 has no column %2")
                                .arg(QLatin1String(table.name), QLatin1String(column.name));
        }
    }
    return problems;
}

} // namespace zelvor
