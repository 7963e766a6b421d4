// Two counters on one server, each on a connection of its own: a voucher shown for change is one
// counter's, a change to a voucher changed meanwhile elsewhere is refused, and waits end at their bound.
#include "shop/fixture.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/discount.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"
#include "core/errors.h"

#include <QElapsedTimer>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kParty = QStringLiteral("RAVI");

// What a change at counter B said, and whether it was refused.
QString refusal(const std::function<void()>& change)
{
    try {
        change();
        return {};
    } catch (const UserError& error) {
        return error.text();
    }
}

struct TwoCounters {
    TwoCounters() : a(shop.db.connect()), b(shop.db.connect()) {}

    QStringList lines() const
    {
        return shop.db.rows(QStringLiteral("select invoice, prodname, qty from sales order by rowid"));
    }

    VoucherShop shop;
    std::unique_ptr<Store> a;
    std::unique_ptr<Store> b;
};

// Cuts a counter's connection as a server restart or a network failure would, without it knowing.
void cutConnection(const TestDb& db, const Store& counter)
{
    const QString pid = counter.scalar(QStringLiteral("select pg_backend_pid()")).toString();
    db.exec(QStringLiteral("select pg_terminate_backend(?::int)"), {pid});
}

} // namespace

class CountersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCounterNeverChangesTheFirstsVoucher();
    void claimEndsWithTheConnection();
    void changeOfAVoucherChangedElsewhereIsRefused_data();
    void changeOfAVoucherChangedElsewhereIsRefused();
    void addCutOffAtItsCommitIsCheckedNotDoubled();
    void serverThatStaysAwayIsToldOnce();
    void waitForAnotherCounterEndsAtItsBound_data();
    void waitForAnotherCounterEndsAtItsBound();
};

void CountersTest::secondCounterNeverChangesTheFirstsVoucher()
{
    TwoCounters counters;
    const VoucherBook& book = salesBook();
    LineFields first = VoucherShop::line("1", "C", "SOAP", "2", "12.5");
    first.newVoucher = true;
    postLine(*counters.a, book, first);

    // B picks the same party: its open invoice is A's, so B gets a new one and is told why.
    const PartyVoucher found = partyVoucher(*counters.b, kParty, VoucherKey(book, "", "C"), PickedLines::BookColumns);
    QVERIFY(!found.open);
    QCOMPARE(found.number, QStringLiteral("2"));
    QCOMPARE(found.notice, QStringLiteral("Invoice 1 is open at another counter; this is a new invoice, number 2."));
    LineFields second = VoucherShop::line(found.number, "C", "TEA", "1", "45");
    second.newVoucher = true;
    QCOMPARE(postLine(*counters.b, book, second).number, QStringLiteral("2"));

    // B recalls A's invoice: it sees it, and nothing of B's reaches it.
    const VoucherKey aInvoice(book, "1", "C");
    QVERIFY(recallVoucher(*counters.b, aInvoice).openElsewhere);
    const QString inUse = QStringLiteral("Invoice 1 is open at another counter: nothing was changed.");
    QCOMPARE(refusal([&] { postLine(*counters.b, book, VoucherShop::line("1", "C", "SODA", "1", "10")); }), inUse);
    QCOMPARE(refusal([&] { cancelVoucher(*counters.b, aInvoice, counters.shop.dates); }), inUse);
    QCOMPARE(refusal([&] { settleVoucher(*counters.b, aInvoice); }), inUse);
    QCOMPARE(refusal([&] { applyDiscount(*counters.b, aInvoice, "10", "25"); }), inUse);
    QCOMPARE(counters.lines(), (QStringList{"1|SOAP|2", "2|TEA|1"}));
    QCOMPARE(counters.shop.stockOf("SOAP"), QStringLiteral("10|2|8"));

    // A goes on with its own invoice; once A moves on, B may take it up.
    postLine(*counters.a, book, VoucherShop::line("1", "C", "SODA", "3", "10"));
    moveOn(*counters.a, book);
    QVERIFY(!recallVoucher(*counters.b, aInvoice).openElsewhere);
    postLine(*counters.b, book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    QCOMPARE(counters.lines(), (QStringList{"1|SOAP|2", "2|TEA|1", "1|SODA|3", "1|TEA|1"}));
}

// A counter that crashed or lost its connection leaves no claim behind.
void CountersTest::claimEndsWithTheConnection()
{
    TwoCounters counters;
    const VoucherBook& book = salesBook();
    postLine(*counters.a, book, VoucherShop::line("1", "C", "SOAP", "1", "12.5"));
    const VoucherKey invoice(book, "1", "C");
    QVERIFY(recallVoucher(*counters.b, invoice).openElsewhere);
    counters.a.reset();
    // The server lets go of a closed connection's locks as its process ends, a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(!recallVoucher(*counters.b, invoice).openElsewhere, 5000);
    postLine(*counters.b, book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    QCOMPARE(counters.lines(), (QStringList{"1|SOAP|1", "1|TEA|1"}));
}

void CountersTest::changeOfAVoucherChangedElsewhereIsRefused_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("said");
    QTest::newRow("a line added there") << "add" << "Invoice 1 was changed at another counter since this screen showed "
                                                    "it: nothing was stored. The screen now shows it as it is stored.";
    QTest::newRow("cancelled there") << "cancel" << "Invoice 1 was cancelled at another counter: nothing was stored.";
}

// A's connection is cut while it shows invoice 1, so its claim ends; B takes the invoice up and
// changes it. A's next change finds the invoice changed since A showed it.
void CountersTest::changeOfAVoucherChangedElsewhereIsRefused()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, said);
    TwoCounters counters;
    const VoucherBook& book = salesBook();
    const VoucherKey invoice(book, "1", "C");
    postLine(*counters.a, book, VoucherShop::line("1", "C", "SOAP", "1", "12.5"));
    cutConnection(counters.shop.db, *counters.a);
    QTRY_VERIFY_WITH_TIMEOUT(!recallVoucher(*counters.b, invoice).openElsewhere, 5000);
    if (elsewhere == QLatin1String("add"))
        postLine(*counters.b, book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    else
        cancelVoucher(*counters.b, invoice, counters.shop.dates);
    moveOn(*counters.b, book);
    const QStringList stored = counters.lines();
    const QString stock = counters.shop.stockOf("SOAP");

    for (const auto& change : std::vector<std::function<void()>>{
             [&] { postLine(*counters.a, book, VoucherShop::line("1", "C", "SODA", "2", "10")); },
             [&] { applyDiscount(*counters.a, invoice, "10", "57.5"); },
             [&] { settleVoucher(*counters.a, invoice); },
             [&] { cancelVoucher(*counters.a, invoice, counters.shop.dates); }}) {
        const QString text = refusal(change);
        QCOMPARE(counters.lines(), stored);
        QCOMPARE(counters.shop.stockOf("SOAP"), stock);
        // A discount, a settling or a cancelling of what is no longer stored does nothing, or says
        // so, as it always did.
        if (elsewhere == QLatin1String("cancel") && (text.isEmpty() || text.startsWith(QLatin1String("No invoice"))))
            continue;
        QCOMPARE(text, said);
    }
    QVERIFY(counters.a->reconnections() >= 1);
    // Shown again as stored, the invoice takes A's change.
    if (elsewhere == QLatin1String("add")) {
        recallVoucher(*counters.a, invoice);
        postLine(*counters.a, book, VoucherShop::line("1", "C", "SODA", "2", "10"));
        QCOMPARE(counters.lines(), (QStringList{"1|SOAP|1", "1|TEA|1", "1|SODA|2"}));
    }
}

// The connection ends while the server commits the first Add (a deferred trigger ends it there,
// once): the counter makes it again, finds the line not stored by the voucher's change count, and
// stores it once.
void CountersTest::addCutOffAtItsCommitIsCheckedNotDoubled()
{
    TwoCounters counters;
    const TestDb& db = counters.shop.db;
    db.exec(QStringLiteral("CREATE SEQUENCE cut_once"));
    db.exec(QStringLiteral("CREATE FUNCTION cut_at_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                           " IF nextval('cut_once') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF;"
                           " RETURN NULL; END $$"));
    db.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER cut_at_commit AFTER INSERT ON sales DEFERRABLE INITIALLY DEFERRED"
                           " FOR EACH ROW EXECUTE FUNCTION cut_at_commit()"));
    const PostResult posted = postLine(*counters.a, salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    QCOMPARE(posted.total, QStringLiteral("25"));
    QCOMPARE(counters.a->commitsChecked(), 1);
    QCOMPARE(counters.lines(), QStringList{"1|SOAP|2"});
    QCOMPARE(counters.shop.stockOf("SOAP"), QStringLiteral("10|2|8"));
}

// The shop's database cannot be reached for a while (renamed away under the counters): the first
// action tells it, the reads after it are not told again, a change says nothing was stored, and
// once the database is back the counter works on without a restart.
void CountersTest::serverThatStaysAwayIsToldOnce()
{
    TwoCounters counters;
    const VoucherBook& book = salesBook();
    counters.a->setBounds(10000, 1000);
    const Store& a = *counters.a;
    postLine(a, book, VoucherShop::line("1", "C", "SOAP", "1", "12.5"));
    const QString name = counters.shop.db.server().database;
    const Store admin(testServer());
    const auto cutAndRename = [&](const QString& from, const QString& to) {
        admin.scalar(QStringLiteral("select count(pg_terminate_backend(pid)) from pg_stat_activity where datname = ?"), {from});
        QTRY_VERIFY(admin.scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = ?"), {from}).toInt() == 0);
        admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(from, to));
    };
    cutAndRename(name, name + QStringLiteral("_away"));

    QString first;
    try {
        nextVoucherNumber(a, book, "C");
    } catch (const QuietError&) {
        QFAIL("the first failure must be told");
    } catch (const UserError& error) {
        first = error.text();
    }
    QVERIFY2(first.contains(QLatin1String("cannot be reached")) && first.contains(QLatin1String("with no restart")),
             qPrintable(first));
    QVERIFY_THROWS_EXCEPTION(QuietError, nextVoucherNumber(a, book, "C"));
    const QString change = refusal([&] { postLine(a, book, VoucherShop::line("1", "C", "TEA", "1", "45")); });
    QVERIFY2(change.contains(QLatin1String("nothing was stored")), qPrintable(change));

    admin.exec(QStringLiteral("ALTER DATABASE %1_away RENAME TO %1").arg(name));
    QTRY_VERIFY_WITH_TIMEOUT(refusal([&] { nextVoucherNumber(a, book, "C"); }).isEmpty(), 10000);
    postLine(a, book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    QCOMPARE(counters.lines(), (QStringList{"1|SOAP|1", "1|TEA|1"}));
}

void CountersTest::waitForAnotherCounterEndsAtItsBound_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("waited");
    QTest::addColumn<QString>("said");
    QTest::newRow("the invoice") << "invoice" << "Another counter is saving invoice 1…"
                                 << "Another counter is still saving invoice 1: nothing was stored. Try again in a moment.";
    QTest::newRow("the stock row") << "stock" << QString()
                                   << "Another counter held what this action changes for longer than 1.5 seconds: "
                                      "nothing was stored. Try again in a moment.";
}

void CountersTest::waitForAnotherCounterEndsAtItsBound()
{
    QFETCH(QString, held);
    QFETCH(QString, waited);
    QFETCH(QString, said);
    TwoCounters counters;
    const VoucherBook& book = salesBook();
    postLine(*counters.a, book, VoucherShop::line("1", "C", "SOAP", "1", "12.5"));
    moveOn(*counters.a, book);
    // A is in the middle of saving: it holds the invoice, or the soap's stock row.
    Transaction saving(*counters.a);
    if (held == QLatin1String("invoice"))
        counters.a->lock(QStringLiteral("salesmain C 1"));
    else
        counters.a->exec(QStringLiteral("update stock set stk=stk where prodname='SOAP'"));

    QStringList told;
    counters.b->setWaitWatcher([&told](const QString& text) {
        told << text;
        return true;
    });
    counters.b->setBounds(1500, 60000);
    const QStringList stored = counters.lines();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(refusal([&] { postLine(*counters.b, book, VoucherShop::line("1", "C", "SOAP", "1", "12.5")); }), said);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1400 && elapsed < 6000, qPrintable(QString::number(elapsed)));
    if (!waited.isEmpty())
        QCOMPARE(told, (QStringList{waited, QString()}));
    QCOMPARE(counters.lines(), stored);
    QCOMPARE(counters.shop.stockOf("SOAP"), QStringLiteral("10|1|9"));
}

QTEST_GUILESS_MAIN(CountersTest)
#include "tst_counters.moc"
