#pragma once

#include "shop/dates.h"
#include "store/store.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace zelvor::test {

// A fresh shop database in a temporary folder of its own, removed afterwards.
class TestDb {
public:
    TestDb();

    const Store& store() const { return *m_store; }
    QString folder() const { return m_dir.path(); }
    QString path() const;

    // Runs a statement of the test's own (a fixture row, say); fails the test when the engine refuses it.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    int count(const QString& table) const;
    // The rows of a query as texts, one "a|b|c" line per row: easy to compare in a test.
    QStringList rows(const QString& sql, const QVariantList& values = {}) const;
    // Makes every insert into table fail, as a full disk or a broken file would.
    void failInserts(const QString& table) const;
    void failUpdates(const QString& table) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
};

// A database and the date pattern MM/dd/yyyy: what the shop's actions need, for tests.
class TestShop {
public:
    TestDb db;
    DateFormat dates{QStringLiteral("MM/dd/yyyy")};
};

} // namespace zelvor::test
