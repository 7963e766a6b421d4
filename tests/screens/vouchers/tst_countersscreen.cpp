// The Sales screen at one counter while another counter works on the same server: what the clerk
// sees when the other counter has the voucher open, or changed it since this screen showed it.
#include "onscreen.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

class CountersScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recallOfAnotherCountersInvoiceChangesNothing();
    void addToAnInvoiceChangedElsewhereShowsItAsStored();
};

void CountersScreenTest::recallOfAnotherCountersInvoiceChangesNothing()
{
    OnScreen s(false);
    const auto other = s.shop.db.connect();
    LineFields line = VoucherShop::line("1", "C", "TEA", "1", "45");
    line.newVoucher = true;
    postLine(*other, salesBook(), line);
    s.type(kType, QStringLiteral("c"));
    s.recall(QStringLiteral("1"));
    QCOMPARE(s.shop.messages.take(), QStringList{"Invoice 1 is open at another counter"});
    QCOMPARE(s.grid(kLines)->dataRows(), 1);
    QVERIFY(!s.enabled(kCancel));
    QVERIFY(!s.enabled(kEndInventory));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{"Invoice 1 is open at another counter: nothing was changed."});
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 1);
}

// The screen's connection is cut while it shows invoice 1 (its claim ends with it); the other
// counter adds a line there. The screen's next Add is refused, shows the invoice as stored and
// keeps the line typed; Add then stores it.
void CountersScreenTest::addToAnInvoiceChangedElsewhereShowsItAsStored()
{
    OnScreen s(false);
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    s.shop.messages.take();
    const auto other = s.shop.db.connect();
    const QString pid = s.shop.db.store().scalar(QStringLiteral("select pg_backend_pid()")).toString();
    other->exec(QStringLiteral("select pg_terminate_backend(?::int)"), {pid});
    const VoucherKey invoice(salesBook(), "1", "C");
    QTRY_VERIFY_WITH_TIMEOUT(!recallVoucher(*other, invoice).openElsewhere, 5000);
    postLine(*other, salesBook(), VoucherShop::line("1", "C", "TEA", "1", "45"));
    moveOn(*other, salesBook());

    s.keyLine(QStringLiteral("so"), QStringLiteral("3"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{"Invoice 1 was changed at another counter since this screen showed it: "
                                                 "nothing was stored. The screen now shows it as it is stored."});
    QCOMPARE(s.grid(kLines)->dataRows(), 2);
    QCOMPARE(s.grid(kLines)->text(2, 0), QStringLiteral("TEA"));
    QCOMPARE(s.text(kTotal), QStringLiteral("70"));
    QCOMPARE(s.text(kQty), QStringLiteral("3"));
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 2);
    s.button(kAdd)->click();
    s.shop.messages.take();
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 3);
    QCOMPARE(s.text(kTotal), QStringLiteral("107.5"));
}

QTEST_MAIN(CountersScreenTest)
#include "tst_countersscreen.moc"
