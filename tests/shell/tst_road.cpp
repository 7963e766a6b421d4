// The road of a sales invoice through the real main window and screens, by keyboard and mouse.
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "screens/reports/registercontrols.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shell/mainwindow.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QPushButton>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

class RoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void invoicePostedListedHandedBackAndRecalled();
};

void RoadTest::invoicePostedListedHandedBackAndRecalled()
{
    TestContext fixture;
    fixture.db.exec(QStringLiteral("INSERT INTO productmaster (cmpid, psrno, prodname, model, rate) VALUES ('HUL', 1, 'SOAP', 'S1', '12.5')"));
    fixture.db.exec(QStringLiteral("INSERT INTO stock (cmpid, psrno, prodname, totqty, usedqty, stk) VALUES ('HUL', 1, 'SOAP', 10, 0, 10)"));
    MainWindow window(fixture.context, allScreens());
    // The window needs the context to be built and the context needs the window as its host, so
    // the host is filled in second.
    fixture.context.host = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    Screen* sales = window.showScreen(kSalesForm);
    auto text = [](const Screen* screen, const char* name) { return control<TextBox>(screen, QString::fromLatin1(name)); };
    QTest::keyClicks(text(sales, voucherctl::kType), QStringLiteral("c"));
    // No invoice is stored yet, so entering the type is enough to bring up number 1.
    QCOMPARE(text(sales, voucherctl::kNumber)->text(), QStringLiteral("1"));
    QTest::keyClicks(text(sales, voucherctl::kParty), QStringLiteral("RAM"));
    QTest::keyClicks(text(sales, voucherctl::kItemCode), QStringLiteral("s1"));
    // Return looks the product up by its model: s1 finds the seeded S1, which brings in SOAP and
    // its rate.
    QTest::keyClick(text(sales, voucherctl::kItemCode), Qt::Key_Return);
    QCOMPARE(text(sales, voucherctl::kProduct)->text(), QStringLiteral("SOAP"));
    QTest::keyClicks(text(sales, voucherctl::kQty), QStringLiteral("2"));
    // 2 at the seeded rate of 12.5.
    QCOMPARE(text(sales, voucherctl::kAmount)->text(), QStringLiteral("25"));
    control<QPushButton>(sales, voucherctl::kAdd)->click();
    QCOMPARE(fixture.messages.take(), QStringList{QStringLiteral("Party transcation completed")});
    // rows() joins the columns with |, and the c typed above is seen to be stored as C.
    QCOMPARE(fixture.db.rows(QStringLiteral("SELECT invoice, party, trans, netamt FROM salesmain")),
             QStringList{QStringLiteral("1|RAM|C|25")});
    // 10 in stock less the 2 sold.
    QCOMPARE(fixture.db.rows(QStringLiteral("SELECT stk FROM stock")), QStringList{QStringLiteral("8")});

    // The sale is today's, so today's date-wise register lists it; a click on its amount hands it back.
    sales->closeScreen();
    // Deferred deletes wait for the event loop, which the test does not return to here. Sending
    // them by hand lets go of what the closed screen left to be deleted, before the next screen
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Screen* report = window.showScreen(kSalesDatewiseForm);
    control<QPushButton>(report, registerctl::kOk)->click();
    auto* grid = control<Grid>(report, registerctl::kVouchers);
    QCOMPARE(grid->dataRows(), 1);
    QCOMPARE(grid->text(1, 1), QStringLiteral("1"));
    clickCell(grid, 1, 5);

    Screen* reopened = window.openScreen(kSalesForm);
    QVERIFY(reopened);
    QCOMPARE(text(reopened, voucherctl::kNumber)->text(), QStringLiteral("1"));
    QCOMPARE(text(reopened, voucherctl::kType)->text(), QStringLiteral("C"));
    // The click has handed back the type and number. Return on the number then recalls the stored
    // voucher, so the total and lines can be checked only after it.
    QTest::keyClick(text(reopened, voucherctl::kNumber), Qt::Key_Return);
    QCOMPARE(text(reopened, voucherctl::kTotal)->text(), QStringLiteral("25"));
    auto* lines = control<Grid>(reopened, voucherctl::kLines);
    QCOMPARE(lines->dataRows(), 1);
}

QTEST_MAIN(RoadTest)
#include "tst_road.moc"
