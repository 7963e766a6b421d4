#pragma once

#include "shop/values/dates.h"
#include "store/engine.h"
#include "store/store.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace zelvor::test {

// The engine the tests of this run use: the SQLite file, or (ZELVOR_TEST_ENGINE=server) the
// throwaway server that scripts/test-server started and described in the file named by
// ZELVOR_TEST_SERVER. A run that asks for the server and cannot reach it fails.
Engine testEngine();
// Where the test server is, connected to its maintenance database.
ServerAddress testServer();

// A fresh shop database, removed afterwards: a file in a temporary folder of its own, or a
// database of its own on the test server.
class TestDb {
public:
    // Empty: no tables yet, as a server database made for a new shop, or an SQLite file that
    // gets an older schema.
    enum class Start { WithSchema, Empty };
    explicit TestDb(Start start = Start::WithSchema);
    // On the engine named, whichever the run uses: for comparing the two engines in one test.
    explicit TestDb(Engine engine, Start start = Start::WithSchema);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    const Store& store() const { return *m_store; }
    Engine engine() const { return m_store->engine(); }
    // A temporary folder of the test's own, on either engine.
    QString folder() const { return m_dir.path(); }
    // The database file (SQLite only).
    QString path() const;
    // Where the database is on the test server, as a counter's settings name it (server only).
    const ServerAddress& server() const { return m_server; }
    // Another connection to the same database, as a second counter has.
    std::unique_ptr<Store> connect() const;
    // Another connection opened as the program opens a shop: its schema checked and brought up to date.
    std::unique_ptr<Store> reopen() const;
    // The names of the database's tables, in order.
    QStringList tables() const;
    // Whether the engine answers sql from indexes rather than by reading a whole table; with
    // column, whether every index search is by that column too.
    bool usesIndex(const QString& sql, const QVariantList& values = {}, const QString& column = {}) const;

    // Whether the engine sorts the rows sql finds to give them in its order, instead of reading
    // them off an index in that order.
    bool sortsRows(const QString& sql, const QVariantList& values = {}) const;

    // Runs a statement of the test's own (a fixture row, say); fails the test when the engine refuses it.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    int count(const QString& table) const;
    // The rows of a query as texts, one "a|b|c" line per row: easy to compare in a test.
    QStringList rows(const QString& sql, const QVariantList& values = {}) const;
    // Makes every insert into table fail, as a full disk or a broken file would.
    void failInserts(const QString& table) const;
    void failUpdates(const QString& table) const;

private:
    // How the server runs sql with values, as a shop's upkeep would have its statistics.
    QString serverPlan(const QString& sql, const QVariantList& values) const;

    QTemporaryDir m_dir;
    ServerAddress m_server;
    std::unique_ptr<Store> m_store;
};

// A database and the date pattern MM/dd/yyyy: what the shop's actions need, for tests.
class TestShop {
public:
    TestDb db;
    DateFormat dates{QStringLiteral("MM/dd/yyyy")};
};

} // namespace zelvor::test
