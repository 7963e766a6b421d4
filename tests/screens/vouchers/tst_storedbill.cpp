// The bill of a stored voucher is the voucher as stored, whatever the screen shows when Print is
// pressed: each case leaves the screen disagreeing with the store in its own way, and its bill
// must be, byte for byte, the bill printed right after keying the same voucher.
#include "onscreen.h"

#include "screens/vouchers/vouchercontrols.h"
#include "support/pdftext.h"

#include <QTemporaryDir>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

const QString kKeyedOn = QStringLiteral("03/14/2026");

// How the screen comes to show voucher C 1 again before it is printed.
enum class Way {
    // Right after keying, the party, date, total and discount boxes typed over, the lines grid emptied.
    BoxesTypedOver,
    // Another screen in between (the date box back to today), a new voucher started, then Enter on the number.
    Recall,
    // The same, then the party picked from its list by a click or by Enter.
    PickByClick,
    PickByEnter,
    // Keyed with its first line only; recalled, the party box typed over, and the second line added.
    AddToTheRecalled,
};

struct Keyed {
    QStringList products;
    QString discount;
};

void keyLines(const OnScreen& s, const QStringList& products)
{
    for (const QString& product : products) {
        s.keyLine(product, QStringLiteral("2"));
        s.button(kAdd)->click();
    }
}

void applyDiscount(const OnScreen& s, const QString& percent)
{
    if (percent.isEmpty())
        return;
    s.box(kDiscount)->clear();
    s.type(kDiscount, percent);
    s.box(kParty)->setFocus();
}

// Starts voucher C 1 for RAVI on the keyed date and adds the products' lines, two of each.
void keyVoucher(const OnScreen& s, const Keyed& keyed)
{
    s.shop.db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (1, 'RAVI'), (2, 'MOHAN')"));
    s.type(kType, QStringLiteral("c"));
    s.box(kParty)->setText(QStringLiteral("RAVI"));
    s.box(kDate)->setText(kKeyedOn);
    keyLines(s, keyed.products);
    applyDiscount(s, keyed.discount);
}

QByteArray printed(OnScreen& s)
{
    s.shop.messages.take();
    if (!s.enabled(kPrint))
        return "Print is disabled";
    s.button(kPrint)->click();
    const QByteArray bytes = s.shop.printed();
    const QStringList shown = s.shop.messages.take();
    return shown.isEmpty() ? bytes : shown.join(QLatin1Char('\n')).toUtf8();
}

// Back from another screen, with a new voucher started over the old one.
void comeBack(const OnScreen& s)
{
    s.screen->activate();
    s.box(kType)->clear();
    s.type(kType, QStringLiteral("c"));
    QCOMPARE(s.text(kNumber), QStringLiteral("2"));
}

void showAgain(OnScreen& s, Way way, const Keyed& keyed)
{
    switch (way) {
    case Way::BoxesTypedOver:
        keyVoucher(s, keyed);
        s.box(kParty)->setText(QStringLiteral("MOHAN"));
        s.box(kDate)->setText(QStringLiteral("01/01/2027"));
        s.box(kTotal)->setText(QStringLiteral("1"));
        if (s.variant.book.hasDiscount) {
            for (const char* box : {kDiscount, kDiscountAmount, kGrandTotal})
                s.box(box)->setText(QStringLiteral("9"));
        }
        s.grid(kLines)->clear();
        return;
    case Way::Recall:
        keyVoucher(s, keyed);
        comeBack(s);
        s.recall(QStringLiteral("1"));
        return;
    case Way::PickByClick:
    case Way::PickByEnter:
        keyVoucher(s, keyed);
        comeBack(s);
        s.type(kParty, QStringLiteral("ra"));
        if (way == Way::PickByClick) {
            clickCell(s.grid(kPartyList), 1, 0);
        } else {
            s.grid(kPartyList)->setFocus();
            QTest::keyClick(s.grid(kPartyList), Qt::Key_Return);
        }
        QCOMPARE(s.text(kNumber), QStringLiteral("1"));
        return;
    case Way::AddToTheRecalled:
        keyVoucher(s, {keyed.products.mid(0, 1), keyed.discount});
        comeBack(s);
        s.recall(QStringLiteral("1"));
        s.box(kParty)->setText(QStringLiteral("MOHAN"));
        keyLines(s, keyed.products.mid(1));
        return;
    }
}

} // namespace

class StoredBillTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void billIsTheStoredVoucher_data();
    void billIsTheStoredVoucher();
    void pagesCarryTheStoredVoucher();
    void printFollowsTheVoucherShown_data() { screens(); }
    void printFollowsTheVoucherShown();
};

void StoredBillTest::billIsTheStoredVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("discount");
    const QList<std::pair<const char*, Way>> ways = {
        {"boxes typed over", Way::BoxesTypedOver}, {"recall", Way::Recall},
        {"party pick by click", Way::PickByClick}, {"party pick by Enter", Way::PickByEnter},
        {"line added to the recalled", Way::AddToTheRecalled}};
    for (const auto& [name, way] : ways) {
        QTest::addRow("sales, %s", name) << false << int(way) << QString();
        QTest::addRow("sales with a discount, %s", name) << false << int(way) << QStringLiteral("5");
        QTest::addRow("purchase, %s", name) << true << int(way) << QString();
    }
}

void StoredBillTest::billIsTheStoredVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(int, way);
    QFETCH(QString, discount);
    const Keyed keyed{{QStringLiteral("so"), QStringLiteral("te")}, discount};
    OnScreen justKeyed(purchase);
    keyVoucher(justKeyed, keyed);
    const QByteArray expected = printed(justKeyed);
    QVERIFY2(expected.contains(kKeyedOn.toLatin1()) && expected.contains("Party:   RAVI\r\n"), expected.constData());
    QCOMPARE(expected.contains("GRAND TOTAL"), !discount.isEmpty());

    OnScreen s(purchase);
    showAgain(s, Way(way), keyed);
    QCOMPARE(printed(s), expected);
}

// Pages are made from the same stored voucher as the lines of text.
void StoredBillTest::pagesCarryTheStoredVoucher()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    PrintSetup pages(pdf);
    pages.mode = QStringLiteral("pages");
    OnScreen s(false, pages);
    keyVoucher(s, {{QStringLiteral("so"), QStringLiteral("te")}, QStringLiteral("5")});
    comeBack(s);
    s.type(kParty, QStringLiteral("ra"));
    clickCell(s.grid(kPartyList), 1, 0);
    s.shop.messages.take();
    s.button(kPrint)->click();
    s.desk->waitForPrintouts();
    QCOMPARE(s.shop.messages.shown, QStringList());
    OnScreen justKeyed(false);
    keyVoucher(justKeyed, {{QStringLiteral("so"), QStringLiteral("te")}, QStringLiteral("5")});
    const QStringList lines = QString::fromLatin1(printed(justKeyed)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(pdfFileText(pdf), QVector<QStringList>{withoutBlanks(lines)});
}

// Print is there while a stored voucher is on view, and only then.
void StoredBillTest::printFollowsTheVoucherShown()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    keyVoucher(s, {{QStringLiteral("so")}, QString()});
    QVERIFY(s.enabled(kPrint));
    comeBack(s);
    s.shop.messages.take();
    QVERIFY(!s.enabled(kPrint));
    s.recall(QStringLiteral("7"));
    QCOMPARE(s.shop.messages.take(), QStringList{purchase ? "No purchase order 7" : "No invoice 7"});
    QVERIFY(!s.enabled(kPrint));
    s.recall(QStringLiteral("1"));
    QVERIFY(s.enabled(kPrint));
    s.type(kParty, QStringLiteral("mo"));
    clickCell(s.grid(kPartyList), 1, 0);
    QCOMPARE(s.text(kParty), QStringLiteral("MOHAN"));
    QVERIFY(!s.enabled(kPrint));
    s.box(kParty)->clear();
    s.type(kParty, QStringLiteral("ra"));
    clickCell(s.grid(kPartyList), 1, 0);
    QVERIFY(s.enabled(kPrint));
    s.shop.messages.answer({true});
    s.button(kCancel)->click();
    QVERIFY(!s.enabled(kPrint));
    QCOMPARE(s.shop.db.count(s.variant.book.headerTable), 0);
}

QTEST_MAIN(StoredBillTest)
#include "tst_storedbill.moc"
