#include "onscreen.h"
#include "screens/common/forms.h"

#include "screens/common/controls.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/entries.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/voucherscreen.h"
#include "support/gui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

class VoucherScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesMakeBothScreens();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void discountFieldsOnSalesOnly();
    void tabOrderStartsWithTheHeader();
    void keyingTheTypeStartsAVoucher_data();
    void keyingTheTypeStartsAVoucher();
    void wrongTypeIsOnlyWarned();
    void activationResetsDateAndButtonsKeepsLines();
    void productListShowsStockAndRefusesOtherColumns();
    void productPickFillsTheLine_data();
    void productPickFillsTheLine();
    void otherKeysInTheProductList_data() { screens(); }
    void otherKeysInTheProductList();
    void itemCodeLookup();
    void amountIsQtyTimesRate_data();
    void amountIsQtyTimesRate();
    void addShowsTheLinesAndResets_data();
    void addShowsTheLinesAndResets();
    void failedAddKeepsTheLine();
};

void VoucherScreenTest::entriesMakeBothScreens()
{
    ScreenVoucherShop shop;
    const std::vector<ScreenEntry> entries = voucherScreens();
    QCOMPARE(entries.size(), size_t(2));
    for (const ScreenEntry& entry : entries) {
        std::unique_ptr<Screen> screen(entry.make(shop.context));
        QCOMPARE(screen->objectName(), entry.formName);
        QCOMPARE(screen->windowTitle(), entry.caption);
        QVERIFY(control<TextBox>(screen.get(), QStringLiteral("txtpono")));
    }
    QCOMPARE(entries.at(0).formName, kSalesForm);
    QCOMPARE(entries.at(1).caption, QStringLiteral("Purchase"));
}

void VoucherScreenTest::controlsAtTheirPlaces_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::newRow("sales C/D") << false << "Text23" << QRect(3600, 240, 615, 375) << "";
    QTest::newRow("sales number label") << false << "Label1" << QRect(4320, 240, 0, 0) << "Invoice No :";
    QTest::newRow("sales number") << false << "txtpono" << QRect(5280, 240, 1275, 375) << "";
    QTest::newRow("sales party list") << false << "MSHFlexGrid4" << QRect(3600, 1080, 4335, 1695) << "";
    QTest::newRow("sales item code label") << false << "Label20" << QRect(4920, 1920, 0, 0) << "item code";
    QTest::newRow("sales product name") << false << "Text9" << QRect(2640, 2280, 2175, 465) << "";
    QTest::newRow("sales add") << false << "cmdadd" << QRect(9120, 2160, 705, 465) << "&Add";
    QTest::newRow("sales product list") << false << "Picture1" << QRect(2640, 2760, 7935, 3375) << "";
    QTest::newRow("sales lines") << false << "MSHFlexGrid1" << QRect(2640, 2880, 7215, 4095) << "";
    QTest::newRow("sales cancel") << false << "Command4" << QRect(7200, 9120, 1095, 495) << "C&ancel";
    QTest::newRow("purchase C/D label") << true << "Label27" << QRect(2520, 240, 0, 0) << "C/D";
    QTest::newRow("purchase number label") << true << "Label1" << QRect(4440, 240, 0, 0) << "Purchse Order No :";
    QTest::newRow("purchase number") << true << "txtpono" << QRect(6840, 240, 1275, 375) << "";
    QTest::newRow("purchase party list") << true << "MSHFlexGrid4" << QRect(10320, 1080, 3855, 2055) << "";
    QTest::newRow("purchase item code label") << true << "Label20" << QRect(5760, 1920, 0, 0) << "Item code";
    QTest::newRow("purchase qty") << true << "Text15" << QRect(7200, 2280, 495, 465) << "";
    QTest::newRow("purchase list grid") << true << "MSHFlexGrid2" << QRect(0, 0, 7095, 3135) << "";
    QTest::newRow("purchase total") << true << "Text6" << QRect(7080, 7080, 2175, 495) << "";
    QTest::newRow("purchase close") << true << "cmdclose" << QRect(3600, 7800, 1185, 465) << "&Close";
}

void VoucherScreenTest::controlsAtTheirPlaces()
{
    QFETCH(bool, purchase);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    OnScreen s(purchase);
    QWidget* widget = control<QWidget>(s.screen.get(), name);
    QVERIFY(widget);
    QCOMPARE(widget->pos(), QPoint(pixelsFromTwips(twips.x()), pixelsFromTwips(twips.y())));
    if (twips.width() > 0)
        QCOMPARE(widget->size(), QSize(pixelsFromTwips(twips.width()), pixelsFromTwips(twips.height())));
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
}

void VoucherScreenTest::discountFieldsOnSalesOnly()
{
    OnScreen sales(false);
    OnScreen purchase(true);
    for (const char* name : {"Text5", "Text8", "Text7", "Label10"}) {
        QVERIFY(sales.screen->findChild<QWidget*>(QLatin1String(name)));
        QVERIFY(!purchase.screen->findChild<QWidget*>(QLatin1String(name)));
    }
    QCOMPARE(sales.button("cmdclose")->toolTip(), QStringLiteral("Close this form"));
    QVERIFY(sales.widget("Text17")->isHidden());
    QVERIFY(sales.widget("Label22")->isHidden());
    QVERIFY(sales.widget("Picture1")->isHidden());
    QVERIFY(purchase.widget("MSHFlexGrid4")->isHidden());
}

void VoucherScreenTest::tabOrderStartsWithTheHeader()
{
    OnScreen s(false);
    QVERIFY(s.hasFocus("Text23"));
    QStringList order;
    for (QWidget* w = s.widget("Text23"); order.size() < 6; w = w->nextInFocusChain()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"Text23", "Text20", "Text9", "MSHFlexGrid2", "Text15", "cmdadd"}));
}

void VoucherScreenTest::keyingTheTypeStartsAVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sales") << false << "2";
    QTest::newRow("purchase") << true << "6";
}

void VoucherScreenTest::keyingTheTypeStartsAVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(QString, expected);
    OnScreen s(purchase);
    s.shop.db.exec(QStringLiteral("insert into salesmain (invoice, trans) values (1, 'D'), (9, 'C')"));
    s.shop.db.exec(QStringLiteral("insert into purchasemain (pono, trans) values (5, 'D')"));
    for (const char* name : {"Text20", "Text9", "Text15", "Text14", "Text6", "Text16", "Text17"})
        s.box(name)->setText(QStringLiteral("OLD"));
    s.grid("MSHFlexGrid1")->setRows(TextRows{{QStringLiteral("Item")}, {{QStringLiteral("OLD")}}});
    s.type("Text23", QStringLiteral("d"));
    QCOMPARE(s.text("Text23"), QStringLiteral("D"));
    QVERIFY(s.shop.messages.shown.isEmpty());
    QVERIFY(s.hasFocus("Text20"));
    QCOMPARE(s.text("txtpono"), expected);
    for (const char* name : {"Text20", "Text9", "Text15", "Text14", "Text1", "Text6"})
        QCOMPARE(s.text(name), QString());
    QCOMPARE(s.text("Text16"), QStringLiteral("OLD"));
    QCOMPARE(s.text("Text17"), QStringLiteral("OLD"));
    QVERIFY(s.enabled("cmdadd") && s.enabled("Command3"));
    QVERIFY(!s.enabled("Command2") && !s.enabled("Command4"));
    QCOMPARE(s.grid("MSHFlexGrid1")->columns(), 0);
    s.type("Text23", QString());
    QTest::keyClick(s.box("Text23"), Qt::Key_Backspace);
    QCOMPARE(s.text("txtpono"), QStringLiteral("1"));
}

void VoucherScreenTest::wrongTypeIsOnlyWarned()
{
    OnScreen s(false);
    s.type("Text23", QStringLiteral("x"));
    QCOMPARE(s.shop.messages.shown, QStringList{QStringLiteral("Enter C/D only")});
    QCOMPARE(s.text("Text23"), QStringLiteral("X"));
    QCOMPARE(s.text("txtpono"), QStringLiteral("1"));
}

void VoucherScreenTest::activationResetsDateAndButtonsKeepsLines()
{
    OnScreen s(true);
    QCOMPARE(s.text("txtdate"), s.shop.dates.today());
    for (const char* name : {"cmdadd", "Command2", "Command3", "Command4"})
        QVERIFY(!s.enabled(name));
    QCOMPARE(s.grid("MSHFlexGrid1")->columnWidthTwips(0), 3000);
    s.type("Text23", QStringLiteral("c"));
    s.keyLine(QStringLiteral("te"), QStringLiteral("2"));
    s.button("cmdadd")->click();
    s.box("txtdate")->setText(QStringLiteral("01/01/2000"));
    s.screen->activate();
    QCOMPARE(s.text("txtdate"), s.shop.dates.today());
    for (const char* name : {"cmdadd", "Command2", "Command3", "Command4"})
        QVERIFY(!s.enabled(name));
    QCOMPARE(s.grid("MSHFlexGrid1")->dataRows(), 1);
    QCOMPARE(s.text("Text6"), QStringLiteral("90"));
    QCOMPARE(s.text("Text23"), QStringLiteral("C"));
    QVERIFY(s.hasFocus("Text23"));
}

void VoucherScreenTest::productListShowsStockAndRefusesOtherColumns()
{
    OnScreen s(false);
    s.type("Text9", QStringLiteral("so"));
    QVERIFY(!s.widget("Picture1")->isHidden());
    Grid* list = s.grid("MSHFlexGrid2");
    QCOMPARE(list->columnWidthTwips(0), 3000);
    QStringList headers;
    for (int c = 0; c < list->columns(); ++c)
        headers << list->text(0, c);
    QCOMPARE(headers, (QStringList{"prodname", "stk", "boxno", "cmpid", "psrno"}));
    QCOMPARE(list->dataRows(), 2);
    QStringList stock;
    for (int r = 1; r <= 2; ++r)
        stock << list->text(r, 0) + QLatin1Char('=') + list->text(r, 1);
    stock.sort();
    QCOMPARE(stock, (QStringList{"SOAP=10", "SODA="}));
    clickCell(list, 1, 1);
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Wrong Selection")});
    QVERIFY(!s.widget("Picture1")->isHidden());
    QCOMPARE(s.text("Text9"), QStringLiteral("SO"));
    QCOMPARE(s.text("Text14"), QString());
}

void VoucherScreenTest::productPickFillsTheLine_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("sales click") << false << false;
    QTest::newRow("sales enter") << false << true;
    QTest::newRow("purchase click") << true << false;
    QTest::newRow("purchase enter") << true << true;
}

void VoucherScreenTest::productPickFillsTheLine()
{
    QFETCH(bool, purchase);
    QFETCH(bool, byEnter);
    OnScreen s(purchase);
    s.type("Text15", QStringLiteral("3"));
    s.type("Text9", QStringLiteral("tea"));
    Grid* list = s.grid("MSHFlexGrid2");
    if (byEnter) {
        list->setFocus();
        list->setCurrent(1, 0);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        clickCell(list, 1, 0);
    }
    QVERIFY(s.shop.messages.shown.isEmpty());
    QVERIFY(s.widget("Picture1")->isHidden());
    QCOMPARE(s.text("Text9"), QStringLiteral("TEA"));
    QCOMPARE(s.text("Text16"), QStringLiteral("T1"));
    QCOMPARE(s.text("Text17"), QStringLiteral("TAT"));
    QCOMPARE(s.text("Text18"), QStringLiteral("1"));
    QCOMPARE(s.text("Text14"), QStringLiteral("45"));
    // The quantity typed before the pick is priced at the picked product's rate.
    QCOMPARE(s.text("Text15"), QStringLiteral("3"));
    QCOMPARE(s.text("Text1"), QStringLiteral("135"));
    // The hidden list hands the focus on to "Qty" in tab order on both screens.
    QVERIFY(s.hasFocus("Text15"));
}

void VoucherScreenTest::otherKeysInTheProductList()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    s.type("Text9", QStringLiteral("s"));
    Grid* list = s.grid("MSHFlexGrid2");
    list->setFocus();
    list->setCurrent(1, 1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Wrong Selection")});
    QVERIFY(s.hasFocus("MSHFlexGrid2"));
    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(s.hasFocus("Text15"), purchase);
    QCOMPARE(s.hasFocus("MSHFlexGrid2"), !purchase);
    QVERIFY(!s.widget("Picture1")->isHidden());
    QCOMPARE(s.text("Text9"), QStringLiteral("S"));
}

void VoucherScreenTest::itemCodeLookup()
{
    OnScreen s(false);
    s.type("Text16", QStringLiteral("zz"));
    QTest::keyClick(s.box("Text16"), Qt::Key_Return);
    QVERIFY(s.hasFocus("Text16"));
    QCOMPARE(s.text("Text9"), QString());
    s.box("Text16")->clear();
    s.type("Text16", QStringLiteral("s2"));
    QTest::keyClick(s.box("Text16"), Qt::Key_Return);
    QVERIFY(s.hasFocus("Text15"));
    QCOMPARE(s.text("Text9"), QStringLiteral("SODA"));
    QCOMPARE(s.text("Text17"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text18"), QStringLiteral("2"));
    QCOMPARE(s.text("Text14"), QStringLiteral("10"));
    QVERIFY(s.widget("Picture1")->isHidden());
    QVERIFY(s.shop.messages.shown.isEmpty());
}

void VoucherScreenTest::amountIsQtyTimesRate_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("at75");
    QTest::newRow("fraction") << "12.5" << "3" << "37.5" << "225";
    QTest::newRow("half quantity") << "10" << "2.5" << "25" << "187.5";
    QTest::newRow("no rate") << "" << "3" << "0" << "225";
    QTest::newRow("letters after number") << "10" << "4kg" << "40" << "300";
    QTest::newRow("no quantity") << "10" << "" << "0" << "0";
}

void VoucherScreenTest::amountIsQtyTimesRate()
{
    QFETCH(QString, rate);
    QFETCH(QString, qty);
    QFETCH(QString, amount);
    QFETCH(QString, at75);
    OnScreen s(false);
    s.type("Text14", rate);
    s.type("Text15", qty);
    QCOMPARE(s.text("Text1"), amount);
    // The amount follows the rate as it follows the quantity: a changed rate posts no stale amount.
    s.box("Text14")->selectAll();
    QTest::keyClicks(s.box("Text14"), QStringLiteral("75"));
    QCOMPARE(s.text("Text1"), at75);
}

void VoucherScreenTest::addShowsTheLinesAndResets_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("sales") << false << "Item" << QStringList{"balance counted", "Party transcation completed"};
    QTest::newRow("first purchase") << true << "prodname"
                                    << QStringList{" stock added successfully", "Party transcation completed"};
}

void VoucherScreenTest::addShowsTheLinesAndResets()
{
    QFETCH(bool, purchase);
    QFETCH(QString, heading);
    QFETCH(QStringList, messages);
    OnScreen s(purchase);
    s.type("Text23", QStringLiteral("d"));
    s.type("Text20", QStringLiteral("ravi"));
    s.keyLine(QStringLiteral("te"), QStringLiteral("2"));
    QCOMPARE(s.text("Text1"), QStringLiteral("90"));
    s.button("cmdadd")->click();
    QCOMPARE(s.shop.messages.take(), messages);
    Grid* lines = s.grid("MSHFlexGrid1");
    QCOMPARE(lines->text(0, 0), heading);
    QCOMPARE(lines->text(1, 0), QStringLiteral("TEA"));
    QCOMPARE(lines->text(1, 3), QStringLiteral("90"));
    QCOMPARE(lines->columnWidthTwips(0), 2800);
    QCOMPARE(s.text("Text6"), QStringLiteral("90"));
    for (const char* name : {"Text9", "Text15", "Text14", "Text16", "Text1"})
        QCOMPARE(s.text(name), QString());
    QCOMPARE(s.text("Text17"), QStringLiteral("TAT"));
    QCOMPARE(s.text("Text20"), QStringLiteral("RAVI"));
    QVERIFY(s.hasFocus("Text9"));
    for (const char* name : {"cmdadd", "Command2", "Command3", "Command4"})
        QVERIFY(s.enabled(name));
    // The refilled product list: every product, four columns.
    QCOMPARE(s.grid("MSHFlexGrid2")->dataRows(), 3);
    QCOMPARE(s.grid("MSHFlexGrid2")->columns(), 4);
    QCOMPARE(s.shop.db.rows(QStringLiteral("select party, trans from %1 order by rowid").arg(s.variant.book.headerTable)),
             QStringList{QStringLiteral("RAVI|D")});
    // The date's key is kept beside its text, so the period reports find the voucher by an index.
    const QStringList today{QString::number(dateKey(QDate::currentDate()))};
    QCOMPARE(s.shop.db.rows(QStringLiteral("select datkey from %1").arg(s.variant.book.headerTable)), today);
    QCOMPARE(s.shop.db.rows(QStringLiteral("select datkey from ledger")), purchase ? QStringList() : today);
}

void VoucherScreenTest::failedAddKeepsTheLine()
{
    OnScreen s(false);
    s.shop.db.failInserts(QStringLiteral("salesmain"));
    s.type("Text23", QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button("cmdadd")->click();
    const QStringList shown = s.shop.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QLatin1String("Database error")), qPrintable(shown.first()));
    QCOMPARE(s.text("Text9"), QStringLiteral("SOAP"));
    QCOMPARE(s.text("Text15"), QStringLiteral("2"));
    QCOMPARE(s.text("Text1"), QStringLiteral("25"));
    QCOMPARE(s.grid("MSHFlexGrid1")->columns(), 0);
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 0);
    QCOMPARE(s.shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|NULL|10"));
    s.box("Text15")->setText(QStringLiteral("two"));
    s.button("cmdadd")->click();
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Qty must be a number")});
}

QTEST_MAIN(VoucherScreenTest)
#include "tst_voucherscreen.moc"
