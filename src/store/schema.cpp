#include "store/schema.h"

#include "store/errors.h"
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

// Each step brings the schema from its position in this list to the next version.
const std::vector<std::vector<const char*>> kUpgrades = {
    // 1 -> 2: the ledger's two totals, kept in step with its rows, so that the running balance
    // does not have to add up the whole ledger on every posting.
    {
        "CREATE TABLE ledgertotals (receipts REAL NOT NULL, payments REAL NOT NULL) STRICT",
        "INSERT INTO ledgertotals (receipts, payments) VALUES ("
        " coalesce((SELECT sum(credit) FROM ledger WHERE type = 'receipt'), 0),"
        " coalesce((SELECT sum(debit) FROM ledger WHERE type = 'payment'), 0))",
        "CREATE TRIGGER ledgertotals_insert AFTER INSERT ON ledger BEGIN"
        " UPDATE ledgertotals SET"
        "  receipts = receipts + CASE WHEN NEW.type = 'receipt' COLLATE NOCASE THEN coalesce(NEW.credit, 0) ELSE 0 END,"
        "  payments = payments + CASE WHEN NEW.type = 'payment' COLLATE NOCASE THEN coalesce(NEW.debit, 0) ELSE 0 END;"
        " END",
        "CREATE TRIGGER ledgertotals_delete AFTER DELETE ON ledger BEGIN"
        " UPDATE ledgertotals SET"
        "  receipts = receipts - CASE WHEN OLD.type = 'receipt' COLLATE NOCASE THEN coalesce(OLD.credit, 0) ELSE 0 END,"
        "  payments = payments - CASE WHEN OLD.type = 'payment' COLLATE NOCASE THEN coalesce(OLD.debit, 0) ELSE 0 END;"
        " END",
        "CREATE TRIGGER ledgertotals_update AFTER UPDATE OF type, credit, debit ON ledger BEGIN"
        " UPDATE ledgertotals SET"
        "  receipts = receipts - CASE WHEN OLD.type = 'receipt' COLLATE NOCASE THEN coalesce(OLD.credit, 0) ELSE 0 END"
        "                      + CASE WHEN NEW.type = 'receipt' COLLATE NOCASE THEN coalesce(NEW.credit, 0) ELSE 0 END,"
        "  payments = payments - CASE WHEN OLD.type = 'payment' COLLATE NOCASE THEN coalesce(OLD.debit, 0) ELSE 0 END"
        "                      + CASE WHEN NEW.type = 'payment' COLLATE NOCASE THEN coalesce(NEW.debit, 0) ELSE 0 END;"
        " END",
    },
    // 2 -> 3: a sortable key of each date (yyyymmdd) beside its text, so that a period is found by an
    // index instead of reading every row back. The keys of existing rows are filled in by
    // fillDateKeys, which knows the date pattern the texts were written with.
    {
        "ALTER TABLE salesmain ADD COLUMN datkey INTEGER",
        "ALTER TABLE purchasemain ADD COLUMN datkey INTEGER",
        "ALTER TABLE ledger ADD COLUMN datkey INTEGER",
        "CREATE INDEX salesmain_datkey ON salesmain(datkey)",
        "CREATE INDEX purchasemain_datkey ON purchasemain(datkey)",
        "DROP INDEX salesmain_party",
        "CREATE INDEX salesmain_party ON salesmain(party, datkey)",
        "DROP INDEX purchasemain_party",
        "CREATE INDEX purchasemain_party ON purchasemain(party, datkey)",
        "DROP INDEX ledger_account",
        "CREATE INDEX ledger_account ON ledger(ac, datkey)",
        // Rows still without a key are found without reading the whole ledger.
        "CREATE INDEX ledger_undated ON ledger(datkey) WHERE datkey IS NULL",
    },
    // 3 -> 4: the Receipt screen lists an account's receipts from the ledger and from the receipt
    // table on every pick and Add; without these it reads either table through.
    {
        "CREATE INDEX ledger_receipts ON ledger(accnm, type)",
        "CREATE INDEX receipt_accnm ON receipt(accnm)",
    },
};

int storedVersion(const Store& store)
{
    return store.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void runUpgrades(const Store& store, int from, int to)
{
    for (int version = from; version < to; ++version) {
        for (const char* statement : kUpgrades.at(std::size_t(version - 1)))
            store.exec(QLatin1String(statement));
    }
    store.exec(QStringLiteral("PRAGMA user_version = %1").arg(to));
}

QString createStatement(const Table& table)
{
    QStringList columns;
    for (const Column& column : table.columns) {
        QString definition = QStringLiteral("%1 %2").arg(QLatin1String(column.name), QLatin1String(column.type));
        if (QLatin1String(column.type) == QLatin1String("TEXT"))
            definition += QStringLiteral(" COLLATE NOCASE");
        columns << definition;
    }
    // STRICT: the engine itself refuses a text in a number column.
    return QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

} // namespace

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
    for (const Table& table : schemaTables())
        store.exec(createStatement(table));
    for (const char* index : kIndexes)
        store.exec(QLatin1String(index));
    runUpgrades(store, 1, version);
    transaction.commit();
}

bool needsUpgrade(const Store& store)
{
    const int version = storedVersion(store);
    if (version > schemaVersion())
        throw UserError(QStringLiteral("The database was written by a newer ZELVOR (schema %1; this program knows %2).")
                            .arg(version)
                            .arg(schemaVersion()));
    return version < schemaVersion();
}

void upgradeSchema(const Store& store)
{
    Transaction transaction(store);
    runUpgrades(store, std::max(storedVersion(store), 1), schemaVersion());
    transaction.commit();
}

QStringList schemaProblems(const Store& store)
{
    // One statement for every table's columns: opening a shop is on the way to its first screen.
    QSqlQuery info = store.query(QStringLiteral("SELECT lower(t.name) AS tablename, lower(c.name) AS columnname"
                                                " FROM sqlite_schema AS t JOIN pragma_table_info(t.name) AS c"
                                                " WHERE t.type = 'table'"));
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
