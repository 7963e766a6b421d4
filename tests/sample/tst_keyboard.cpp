// Every screen can be worked from the keyboard: Tab walks its tab order through every control
// that takes input.
#include "screens/common/forms.h"
#include "screens/accounts/ledgercontrols.h"
#include "screens/accounts/receiptcontrols.h"
#include "screens/common/screen.h"
#include "screens/masters/companycontrols.h"
#include "screens/masters/partycontrols.h"
#include "screens/masters/productcontrols.h"
#include "screens/reports/registercontrols.h"
#include "screens/vouchers/vouchercontrols.h"
#include "support/openscreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace zelvor;
using zelvor::test::OpenScreen;

namespace {

// The named control a focused widget belongs to (a date picker's or a combo's inner field).
QString controlName(const QWidget* widget, const Screen* screen)
{
    // Qt names its own inner parts with a qt_ prefix, so the climb passes over them: from
    // qt_spinbox_lineedit inside a date edit it goes on to the date edit's own name.
    for (; widget && widget != screen; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            return widget->objectName();
    }
    // Stopping at the screen itself gives its class name in angle brackets; running out of
    // parents, or having no focus at all, gives a bracketed none. namedStops() tells these from
    // real controls by the leading bracket.
    return widget ? QStringLiteral("<%1>").arg(QLatin1String(widget->metaObject()->className())) : QStringLiteral("<none>");
}

// The screen's controls a user can put the focus in now.
QStringList workingControls(const Screen* screen)
{
    QStringList names;
    for (const QWidget* widget : screen->findChildren<QWidget*>()) {
        // The grid is matched by class name through the meta-object, which also accepts classes
        // derived from it.
        const bool control = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                             qobject_cast<const QComboBox*>(widget) || qobject_cast<const QDateEdit*>(widget) ||
                             widget->inherits("zelvor::Grid");
        // isVisibleTo() asks whether the control would show once the screen does, so the state of
        // the windows above has no part in it. The TabFocus bit leaves out controls that take the
        // focus by click only.
        if (control && !widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")) &&
            widget->isVisibleTo(screen) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            names << widget->objectName();
    }
    names.sort();
    return names;
}

// The controls Tab visits from the focus the screen opened with, once round. A date picker takes
// several presses, one for each part of its date.
QStringList tabWalk(const Screen* screen)
{
    QStringList walk;
    // The limit of 80 presses ends a walk that never comes back to its first stop.
    for (int press = 0; press < 80; ++press) {
        const QString current = controlName(QApplication::focusWidget(), screen);
        // The size check matters when the screen opens on a date picker: its second part gives the
        // same name while it is still the only stop, and the walk must go on. The return to the
        // first stop is not recorded.
        if (walk.size() > 1 && current == walk.first())
            break;
        // Presses that stay within one control fold into one stop, so a focus on A, D, D, D, B and
        // then A gives A, D, B. A control met again after another one is listed twice.
        if (walk.isEmpty() || walk.last() != current)
            walk << current;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return walk;
}

// The walk's controls in their order, without the stops on the screen itself.
QStringList namedStops(QStringList walk)
{
    walk.removeIf([](const QString& name) { return name.startsWith(QLatin1Char('<')); });
    return walk;
}

// The controls a walk reached.
QStringList controlsOf(const QStringList& walk)
{
    QStringList names = namedStops(walk);
    names.sort();
    names.removeDuplicates();
    return names;
}

// The walk turned round to begin where the expected order begins.
QStringList startingAt(QStringList walk, const QString& first)
{
    const qsizetype at = walk.indexOf(first);
    // Only the cyclic order counts, not where the screen puts its focus: C, A, B with first A has
    // at = 1 and becomes A, B, C. If first is missing, at is -1 and the walk stays as it is, so
    // the caller's comparison fails and shows it.
    if (at > 0)
        walk = walk.mid(at) + walk.mid(0, at);
    return walk;
}

} // namespace

// Two data-driven tests, each row opening one screen: one compares the exact order on the screens
// listed, the other asks of each screen in allScreens() only that no working control is left out.
class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabWalksTheTabOrder_data();
    void tabWalksTheTabOrder();
    void tabReachesEveryWorkingControl_data();
    void tabReachesEveryWorkingControl();
};

void KeyboardTest::tabWalksTheTabOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order"); // the controls shown when the screen opens, in tab order
    // Each list must hold the full round, as a missing, extra or swapped name fails the
    // comparison. Its first entry must be a control Tab reaches, since the walk is turned to begin
    // there.
    QTest::newRow("Receipt") << kReceiptForm
                             << QStringList{receiptctl::kAccount, receiptctl::kName,  receiptctl::kAmount,
                                            receiptctl::kAdd,     receiptctl::kTotal, receiptctl::kReceipts,
                                            receiptctl::kNumber};
    QTest::newRow("Ledger") << kLedgerForm
                            << QStringList{ledgerctl::kAccount, ledgerctl::kFrom, ledgerctl::kTo, ledgerctl::kLedger,
                                           ledgerctl::kClose};
    QTest::newRow("Company Master") << kCompanyMasterForm
                                    << QStringList{companyctl::kCode,    companyctl::kName,   companyctl::kShortName,
                                                   companyctl::kAddress, companyctl::kPin,    companyctl::kSave,
                                                   companyctl::kClose,   companyctl::kDelete, companyctl::kEdit};
    QTest::newRow("Product Master")
        << kProductMasterForm
        << QStringList{productctl::kCompanyCode,   productctl::kCompanyShortName,
                       productctl::kSerial,        productctl::kMfgName,
                       productctl::kName,          productctl::kShortName,
                       productctl::kItemCode,      productctl::kMrp,
                       productctl::kWholesaleRate, productctl::kSalesRate,
                       productctl::kBoxNo,         productctl::kClose,
                       productctl::kAdd,           productctl::kCancel}; // Save, Update and Delete wait for a product
    QTest::newRow("Suppliermaster") << kPartyMasterForm
                                    << QStringList{partyctl::kName,   partyctl::kShortName, partyctl::kCity,
                                                   partyctl::kMobile, partyctl::kPhone,     partyctl::kAddress,
                                                   partyctl::kPin,    partyctl::kCbso,      partyctl::kAccType,
                                                   partyctl::kSave,   partyctl::kId,        partyctl::kDelete,
                                                   partyctl::kUpdate, partyctl::kCancel,    partyctl::kClose};
    QTest::newRow("Sales") << kSalesForm
                           << QStringList{voucherctl::kType,           voucherctl::kParty,
                                          voucherctl::kProduct,        voucherctl::kQty,
                                          voucherctl::kItemCode,       voucherctl::kRate,
                                          voucherctl::kAmount,         voucherctl::kNumber,
                                          voucherctl::kDate,           voucherctl::kLines,
                                          voucherctl::kTotal,          voucherctl::kDiscount,
                                          voucherctl::kDiscountAmount, voucherctl::kGrandTotal,
                                          voucherctl::kClose}; // Add and Print wait for a voucher to be started
    QTest::newRow("Sales Datewise Report")
        << kSalesDatewiseForm
        << QStringList{registerctl::kTo,    registerctl::kFrom,  registerctl::kOk,   registerctl::kVouchers,
                       registerctl::kTotal, registerctl::kClose, registerctl::kPrint};
    // The two register forms share control names but not their order: here the party comes between
    // To and From, and Print comes before Close.
    QTest::newRow("Partywise Sales Report")
        << kSalesPartywiseForm
        << QStringList{registerctl::kTo,       registerctl::kParty, registerctl::kFrom,  registerctl::kOk,
                       registerctl::kVouchers, registerctl::kTotal, registerctl::kPrint, registerctl::kClose};
}

void KeyboardTest::tabWalksTheTabOrder()
{
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    OpenScreen open(form);
    QVERIFY(open.screen);
    // Stops on the screen itself are dropped first, so they cannot come between the names. Repeats
    // are kept, so a control visited twice in one round fails the comparison.
    const QStringList walk = startingAt(namedStops(tabWalk(open.screen)), order.first());
    QCOMPARE(walk, order);
}

void KeyboardTest::tabReachesEveryWorkingControl_data()
{
    QTest::addColumn<QString>("form");
    // The rows come from the program's own list of screens, so a screen added there is covered
    // without a change here.
    for (const ScreenEntry& entry : allScreens())
        QTest::newRow(qPrintable(entry.caption)) << entry.formName;
}

void KeyboardTest::tabReachesEveryWorkingControl()
{
    QFETCH(QString, form);
    OpenScreen open(form);
    QVERIFY(open.screen);
    // Taken before the walk: leaving some fields enables further buttons, which Tab then reaches too.
    const QStringList working = workingControls(open.screen);
    // With no working controls the loop below would pass without checking anything.
    QVERIFY(!working.isEmpty());
    const QStringList reached = controlsOf(tabWalk(open.screen));
    // Checked one way only: the walk may reach more controls than were working at the start.
    for (const QString& name : working)
        QVERIFY2(reached.contains(name), qPrintable(name + QStringLiteral(" is never reached by Tab")));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
