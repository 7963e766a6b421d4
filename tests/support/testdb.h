#pragma once

#include "screens/common/context.h"
#include "screens/common/dates.h"
#include "store/store.h"
#include "support/recordingmessages.h"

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

// A database, recorded messages, the date pattern MM/dd/yyyy and a printer writing to a file:
// what a screen needs, for tests.
class TestContext {
public:
    TestContext();

    TestDb db;
    RecordingMessages messages;
    DateFormat dates{QStringLiteral("MM/dd/yyyy")};
    QString printerFile;
    PrintDesk printer;
    AppContext context;

    // What the printer wrote, as bytes, once every printout given so far is out.
    QByteArray printed();
};

} // namespace zelvor::test
