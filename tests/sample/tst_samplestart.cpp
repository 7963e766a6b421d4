/*
 * Starts the whole program on a temporary folder and checks when the sample shop is offered,
 * filled in or refused. Recorded messages stand in for the user: answers are queued before the
 * start, and the questions and shown texts are examined after it. The number of rows in the opened
 * database then tells whether the shop was really filled.
 */
#include "shell/program.h"
#include "store/database.h"
#include "support/recordingmessages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using zelvor::test::RecordingMessages;

namespace {

// The table name is put into the statement as text, since SQL cannot bind a table name as a value.
// Callers pass literals.
int countIn(const Program& program, const char* table)
{
    return program.store().scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

// True as soon as one of the texts contains the words, and false for an empty list.
bool mentionsSample(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (text.contains(QLatin1String("sample shop")))
            return true;
    }
    return false;
}

} // namespace

class SampleStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aNewDatabaseIsOfferedTheSampleShop_data();
    void aNewDatabaseIsOfferedTheSampleShop();
    void theOptionFillsANewDatabase();
    void theOptionIsRefusedForADatabaseWithData();
    void anExistingDatabaseIsNotOffered();
};

void SampleStartTest::aNewDatabaseIsOfferedTheSampleShop_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// One flag drives both cases: rows in the tables and a message about the sample shop must appear
// exactly when the offer was accepted.
void SampleStartTest::aNewDatabaseIsOfferedTheSampleShop()
{
    QFETCH(bool, wanted);
    QTemporaryDir dir;
    RecordingMessages messages;
    // Answers are used in the order of the questions: first the new database, then the sample
    // shop.
    messages.answer({true, wanted});
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(started.program);
    QCOMPARE(messages.questions.size(), 2);
    QVERIFY(messages.questions.at(1).contains(QLatin1String("sample shop")));
    QCOMPARE(countIn(*started.program, "productmaster") > 0, wanted);
    QCOMPARE(countIn(*started.program, "salesmain") > 0, wanted);
    QCOMPARE(mentionsSample(messages.shown), wanted);
}

void SampleStartTest::theOptionFillsANewDatabase()
{
    QTemporaryDir dir;
    RecordingMessages messages;
    // One answer is enough, because the option takes the place of the second question.
    messages.answer({true});
    auto started = Program::start({dir.path()}, messages, {.sampleShop = true});
    QVERIFY(started.program);
    QCOMPARE(messages.questions.size(), 1); // asked was the new database; the sample shop was asked for
    QCOMPARE(countIn(*started.program, "suppliermaster"), 20);
    QCOMPARE(messages.shown.size(), 1);
    // Only the beginning is compared, so the rest of the sentence can change freely.
    QVERIFY(messages.shown.first().startsWith(QLatin1String("The sample shop is in place: 5 companies, 50 products")));
}

void SampleStartTest::theOptionIsRefusedForADatabaseWithData()
{
    QTemporaryDir dir;
    // A database of this name in the folder is opened by the start without a question. The row is
    // written before the program starts, so it meets a database already in use.
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")))
        ->exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('OWN', 'OUR OWN')"));
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages, {.sampleShop = true});
    QVERIFY(started.program); // the shop's own data opens as usual
    QVERIFY(messages.questions.isEmpty());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().contains(QLatin1String("already holds data")));
    // The shop's own company is still the only one, and no sample products joined it.
    QCOMPARE(countIn(*started.program, "companymaster"), 1);
    QCOMPARE(countIn(*started.program, "productmaster"), 0);
}

void SampleStartTest::anExistingDatabaseIsNotOffered()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    // Two yes answers lie ready although no question is expected. If the offer were made by
    // mistake, it would be accepted and the product count below would show it.
    messages.answer({true, true});
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(started.program);
    QVERIFY(messages.questions.isEmpty());
    QCOMPARE(countIn(*started.program, "productmaster"), 0);
}

QTEST_MAIN(SampleStartTest)
#include "tst_samplestart.moc"
