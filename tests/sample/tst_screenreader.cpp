// A screen reader, or a tool that works the program, finds each control of every screen by the
// name it is read by: the caption of its label, its own caption, or for a list its screen and what
// it lists.
#include "screens/accounts/ledgercontrols.h"
#include "screens/accounts/receiptcontrols.h"
#include "screens/common/forms.h"
#include "screens/masters/partycontrols.h"
#include "screens/masters/productcontrols.h"
#include "screens/stock/stockcontrols.h"
#include "screens/vouchers/vouchercontrols.h"
#include "support/openscreen.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace zelvor;
using zelvor::test::OpenScreen;

namespace {

// The screen's own controls, hidden ones included, without the parts Qt builds inside them.
QList<QWidget*> controlsOf(const Screen* screen)
{
    QList<QWidget*> controls = screen->findChildren<QWidget*>();
    controls.removeIf([](const QWidget* widget) {
        return widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"));
    });
    return controls;
}

QString spokenName(QWidget* control)
{
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(control);
    return readable ? readable->text(QAccessible::Name) : QString();
}

// Walks the accessibility tree down from the node, as a tool does, to the node of that name and role.
// A table's cells are not walked.
QAccessibleInterface* findInTree(QAccessibleInterface* node, const QString& name, QAccessible::Role role)
{
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    if (node->role() == QAccessible::Table)
        return nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = findInTree(node->child(i), name, role))
            return found;
    }
    return nullptr;
}

// The names of what a control is labelled by.
QStringList labelsOf(QAccessibleInterface* node)
{
    QStringList captions;
    for (const auto& [label, relation] : node->relations(QAccessible::Label)) {
        Q_UNUSED(relation);
        captions << label->text(QAccessible::Name);
    }
    return captions;
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void aToolFindsControlsByTheirNames_data();
    void aToolFindsControlsByTheirNames();
};

void ScreenReaderTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("form");
    for (const ScreenEntry& entry : allScreens())
        QTest::newRow(qPrintable(entry.caption)) << entry.formName;
}

void ScreenReaderTest::everyControlHasAName()
{
    QFETCH(QString, form);
    OpenScreen open(form);
    QVERIFY(open.screen);
    const QList<QWidget*> controls = controlsOf(open.screen);
    QVERIFY(controls.size() > 3);
    QHash<QString, QString> controlByName;
    for (QWidget* control : controls) {
        const QString name = spokenName(control);
        const QString what = control->objectName() + QStringLiteral(" is read as \"") + name + QLatin1Char('"');
        QVERIFY2(!name.isEmpty(), qPrintable(what));
        QVERIFY2(name == name.trimmed() && !name.contains(QLatin1Char('&')) && !name.endsWith(QLatin1Char(':')),
                 qPrintable(what));
        // A label shares its name with the field it labels; no two other controls are read alike.
        if (qobject_cast<QLabel*>(control))
            continue;
        QVERIFY2(!controlByName.contains(name), qPrintable(what + QStringLiteral(", as ") + controlByName.value(name) + QStringLiteral(" is")));
        controlByName.insert(name, control->objectName());
    }
}

void ScreenReaderTest::aToolFindsControlsByTheirNames_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("labels"); // what it is labelled by: its label, the frame it lies in

    using R = QAccessible::Role;
    const auto row = [](const char* tag, const char* form, const char* name, R role, const char* control,
                        QStringList labels = {}) {
        QTest::newRow(tag) << QString::fromLatin1(form) << QString::fromUtf8(name) << role << QString::fromLatin1(control)
                           << labels;
    };
    // Fields by the label beside them, or over them on the Sales and Purchase screens' line.
    row("party beside", kSalesForm, "Party", R::EditableText, voucherctl::kParty, {"Party"});
    row("number beside", kSalesForm, "Invoice No", R::EditableText, voucherctl::kNumber, {"Invoice No"});
    row("qty under", kSalesForm, "Qty", R::EditableText, voucherctl::kQty, {"Qty"});
    row("item code under", kSalesForm, "item code", R::EditableText, voucherctl::kItemCode, {"item code"});
    row("purchase number", kPurchaseForm, "Purchse Order No", R::EditableText, voucherctl::kNumber,
        {"Purchse Order No"});
    row("in a frame", kStockForm, "MRP", R::EditableText, stockctl::kMrp, {"MRP", "Stock"});
    row("nearest of a row", kPartyMasterForm, "C/B/S/O", R::EditableText, partyctl::kCbso, {"C/B/S/O", "Supplier Details"});
    row("a combo", kPartyMasterForm, "Acc Type", R::ComboBox, partyctl::kAccType, {"Acc Type", "Supplier Details"});
    row("a date", kLedgerForm, "From Date", R::SpinBox, ledgerctl::kFrom, {"From Date"});
    row("nearest of two", kReceiptForm, "Name Of Account", R::EditableText, receiptctl::kName, {"Name Of Account"});
    row("in a hidden box", kProductMasterForm, "search", R::EditableText, productctl::kCompanySearch, {"search"});
    // Where the label beside a field is not its name ("%" is the discount's), the layout names it.
    row("discount amount", kSalesForm, "Discount amount", R::EditableText, voucherctl::kDiscountAmount);
    row("hidden without label", kStockForm, "Company code", R::EditableText, stockctl::kCompanyId, {"Item Wise Stock Details"});
    // Lists by their screen and what they hold; buttons and frames by their captions.
    row("lines", kSalesForm, "Sales: invoice lines", R::Table, voucherctl::kLines);
    row("hidden list", kPurchaseForm, "Purchase: party list", R::Table, voucherctl::kPartyList);
    row("ledger", kLedgerForm, "Ledger: entries", R::Table, ledgerctl::kLedger);
    row("button", kSalesForm, "Cancel", R::Button, voucherctl::kCancel);
    row("frame", kPartyMasterForm, "Supplier", R::Grouping, partyctl::kIdentityFrame);
}

void ScreenReaderTest::aToolFindsControlsByTheirNames()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, control);
    QFETCH(QStringList, labels);
    OpenScreen open(form);
    QVERIFY(open.screen);
    QAccessibleInterface* found = findInTree(QAccessible::queryAccessibleInterface(&open.window), name, role);
    QVERIFY2(found, qPrintable(QStringLiteral("nothing is read as ") + name));
    QCOMPARE(found->object()->objectName(), control);
    QCOMPARE(labelsOf(found), labels);
}

QTEST_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
