// Every statement the screens run, looked at by the engine's planner on a generated shop: none may
// read a large table through. A list that is read a page at a time may walk an index in its order,
// but may not sort all its matching rows to give one page.
#include "generator.h"
#include "screens/common/forms.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shopsize.h"

#include "screens/common/context.h"
#include "shop/values/dates.h"
#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "screens/common/textbox.h"
#include "shell/mainwindow.h"
#include "store/database.h"
#include "store/store.h"
#include "support/gui.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

using namespace zelvor;
using namespace zelvor::bench;
using namespace zelvor::test;

namespace {

// The tables that grow with the shop's trade; the company master and the ledger's totals stay small.
const QStringList kLargeTables = {QStringLiteral("productmaster"), QStringLiteral("suppliermaster"),
                                  QStringLiteral("salesmain"),     QStringLiteral("sales"),
                                  QStringLiteral("purchasemain"),  QStringLiteral("purchase"),
                                  QStringLiteral("stock"),         QStringLiteral("ledger"),
                                  QStringLiteral("receipt"),       QStringLiteral("productsales")};

// A user who answers Yes to every question.
class YesMessages final : public Messages {
public:
    void show(const QString&, Icon) override {}
    bool ask(const QString&, Default) override { return true; }
};

// The table a name in a plan stands for: itself, or the table the statement gave that alias.
QString tableNamed(const QString& sql, const QString& name)
{
    if (kLargeTables.contains(name, Qt::CaseInsensitive))
        return name.toLower();
    for (const QString& table : kLargeTables) {
        const QRegularExpression alias(QStringLiteral("\\b%1\\s+(as\\s+)?%2\\b").arg(table, QRegularExpression::escape(name)),
                                       QRegularExpression::CaseInsensitiveOption);
        if (alias.match(sql).hasMatch())
            return table;
    }
    return {};
}

bool isPlanned(const QString& sql)
{
    static const QRegularExpression planned(QStringLiteral("^\\s*(select|insert|update|delete|with)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return planned.match(sql).hasMatch();
}

// What is wrong with how the engine runs the statement; empty when every large table is found by an index.
QStringList planProblems(const Store& store, const QString& sql, const QVariantList& values)
{
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    static const QRegularExpression limited(QStringLiteral("\\blimit\\b"), QRegularExpression::CaseInsensitiveOption);
    // The largest few of sums grouped as an index gives them: only the sums are ranked, which no
    // index can hold in their order.
    static const QRegularExpression ranking(QStringLiteral("\\bgroup by\\b.*\\border by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const bool paged = limited.match(sql).hasMatch();
    QSqlQuery plan = store.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    QStringList problems;
    QStringList sorts;
    while (plan.next()) {
        const QString detail = plan.value(QStringLiteral("detail")).toString();
        const QRegularExpressionMatch scanned = scan.match(detail);
        const QString table = scanned.hasMatch() ? tableNamed(sql, scanned.captured(1)) : QString();
        if (!paged && !table.isEmpty())
            problems << QStringLiteral("reads %1 through (%2)").arg(table, detail);
        if (paged && detail.startsWith(QLatin1String("USE TEMP B-TREE")))
            sorts << detail;
    }
    const bool rankedSums = ranking.match(sql).hasMatch() && sorts == QStringList{QStringLiteral("USE TEMP B-TREE FOR ORDER BY")};
    for (const QString& sort : sorts) {
        if (!rankedSums)
            problems << QStringLiteral("sorts every matching row for one page (%1)").arg(sort);
    }
    return problems;
}

QString described(const QString& sql, const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values)
        texts << value.toString();
    return sql + QStringLiteral(" [") + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Works every screen the way a user goes through it: each field typed into, each list clicked
// and scrolled to its next page, each button pressed but Close, twice over so that what the
// first round loaded (a product, a party, a voucher) is worked on in the second.
class Walk {
public:
    explicit Walk(MainWindow& window) : m_window(window) {}

    void screen(const QString& formName)
    {
        for (int round = 0; round < 2; ++round) {
            if (formName == kSalesForm || formName == kPurchaseForm)
                keyVoucherLine(formName);
            Screen* screen = m_window.showScreen(formName);
            for (TextBox* box : screen->findChildren<TextBox*>()) {
                // Letters first (names), then a number (amounts, numbers of vouchers and receipts).
                if (round == 1 && usable<TextBox>(formName, box->objectName()))
                    box->clear();
                typeInto(formName, box->objectName(), round == 0 ? QStringLiteral("S") : QStringLiteral("1"));
            }
            for (Grid* grid : screen->findChildren<Grid*>())
                workList(formName, grid->objectName());
            for (QPushButton* button : screen->findChildren<QPushButton*>())
                press(formName, button->objectName());
        }
    }

private:
    template <class T>
    T* usable(const QString& formName, const QString& name) const
    {
        Screen* screen = m_window.openScreen(formName);
        T* control = screen ? screen->findChild<T*>(name) : nullptr;
        return control && control->isVisible() && control->isEnabled() ? control : nullptr;
    }

    void typeInto(const QString& formName, const QString& name, const QString& text = QStringLiteral("S"))
    {
        for (const QChar c : text) {
            if (TextBox* box = usable<TextBox>(formName, name)) {
                box->setFocus();
                QTest::keyClick(box, c.toLatin1());
            }
        }
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            if (TextBox* box = usable<TextBox>(formName, name))
                QTest::keyClick(box, key);
        }
        settle();
    }

    void workList(const QString& formName, const QString& name)
    {
        Screen* screen = m_window.openScreen(formName);
        if (Grid* grid = screen ? screen->findChild<Grid*>(name) : nullptr; grid && grid->dataRows() > 0)
            grid->text(grid->dataRows() + 1, 0); // the next page, as scrolling to the end fetches it
        for (const int column : {1, 0}) {
            if (Grid* grid = usable<Grid>(formName, name); grid && grid->dataRows() > 0 && grid->columns() > column)
                clickCell(grid, 1, column);
            settle();
        }
        if (Grid* grid = usable<Grid>(formName, name); grid && grid->dataRows() > 0) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        }
        settle();
    }

    void press(const QString& formName, const QString& name)
    {
        QPushButton* button = usable<QPushButton>(formName, name);
        if (button && !button->text().contains(QLatin1String("Close")))
            button->click();
        settle();
    }

    // A line of a voucher keyed as the counter keys it: type, party, product, quantity, Add.
    void keyVoucherLine(const QString& formName)
    {
        m_window.showScreen(formName);
        typeInto(formName, voucherctl::kType, QStringLiteral("D"));
        typeInto(formName, voucherctl::kParty, QStringLiteral("S"));
        workList(formName, voucherctl::kPartyList);
        typeInto(formName, voucherctl::kProduct, QStringLiteral("S"));
        workList(formName, voucherctl::kProductList);
        typeInto(formName, voucherctl::kQty, QStringLiteral("2"));
        press(formName, voucherctl::kAdd);
    }

    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    MainWindow& m_window;
};

} // namespace

class PlansTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noScreenReadsALargeTableThrough();
};

void PlansTest::noScreenReadsALargeTableThrough()
{
    QTemporaryDir data;
    const ShopFolder shop = prepareShop(data.path(), *findShopSize(QStringLiteral("small")), false,
                                        [](const QString&, qint64, qint64) {});
    auto store = openDatabase(shop.database(), shop.folder + QStringLiteral("/backups"));
    std::map<QString, std::pair<QString, QVariantList>> statements; // by their text and values
    store->setObserver([&statements](const QString& sql, const QVariantList& values) {
        if (isPlanned(sql))
            statements.try_emplace(described(sql, values), sql, values);
    });
    YesMessages messages;
    const DateFormat dates(generatedDatePattern());
    PrintDesk printer(PrintSetup(shop.folder + QStringLiteral("/printer.txt")), messages);
    AppContext context{*store, messages, dates, printer, nullptr};
    {
        MainWindow window(context, allScreens());
        context.host = &window;
        showActive(&window);
        Walk walk(window);
        for (const ScreenEntry& entry : allScreens())
            walk.screen(entry.formName);
    }
    store->setObserver({});

    QStringList problems;
    QSet<QString> texts;
    for (const auto& [key, statement] : statements) {
        texts.insert(statement.first);
        for (const QString& problem : planProblems(*store, statement.first, statement.second))
            problems << key + QStringLiteral("\n    ") + problem;
    }
    qInfo("%d statements looked at, %d of them different texts", int(statements.size()), int(texts.size()));
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(PlansTest)
#include "tst_plans.moc"
