#pragma once

#include "shop/fixture.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/voucherscreen.h"
#include "support/gui.h"
#include "support/testcontext.h"
#include "screens/vouchers/vouchercontrols.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

namespace zelvor::test {

// The voucher shop with what a screen needs: messages, a printer and the screen's context.
using ScreenVoucherShop = VoucherShopOn<TestContext>;

// The rows of a test that runs on both screens: "sales" and "purchase", told by the column purchase.
inline void screens()
{
    QTest::addColumn<bool>("purchase");
    QTest::newRow("sales") << false;
    QTest::newRow("purchase") << true;
}

// A voucher screen on the shop's database, shown and activated as the main window would; its
// printouts go to the test's printer file, or where printing says.
struct OnScreen {
    explicit OnScreen(bool purchase, std::optional<PrintSetup> printing = std::nullopt)
        : variant(purchase ? purchaseVariant() : salesVariant()),
          desk(printing ? std::make_unique<PrintDesk>(*printing, shop.messages) : nullptr),
          context{shop.db.store(), shop.messages, shop.dates, desk ? *desk : shop.printer, nullptr},
          screen(std::make_unique<VoucherScreen>(context, variant))
    {
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
    }

    TextBox* box(const char* name) const { return control<TextBox>(screen.get(), QLatin1String(name)); }
    Grid* grid(const char* name) const { return control<Grid>(screen.get(), QLatin1String(name)); }
    QPushButton* button(const char* name) const { return control<QPushButton>(screen.get(), QLatin1String(name)); }
    QWidget* widget(const char* name) const { return control<QWidget>(screen.get(), QLatin1String(name)); }
    QString text(const char* name) const { return box(name)->text(); }
    bool hasFocus(const char* name) const { return QApplication::focusWidget() == widget(name); }
    bool enabled(const char* name) const { return button(name)->isEnabled(); }

    void type(const char* name, const QString& keys) const
    {
        box(name)->setFocus();
        QTest::keyClicks(box(name), keys);
    }
    // Picks a product from the list by the beginning of its name and types its quantity.
    void keyLine(const QString& product, const QString& qty) const
    {
        type(voucherctl::kProduct, product);
        clickCell(grid(voucherctl::kProductList), 1, 0);
        type(voucherctl::kQty, qty);
    }
    // Recalls a voucher as Enter in the number box does.
    void recall(const QString& number) const
    {
        box(voucherctl::kNumber)->setText(number);
        box(voucherctl::kNumber)->setFocus();
        QTest::keyClick(box(voucherctl::kNumber), Qt::Key_Return);
    }
    QStringList headings(const char* name) const
    {
        QStringList texts;
        for (int c = 0; c < grid(name)->columns(); ++c)
            texts << grid(name)->text(0, c);
        return texts;
    }

    ScreenVoucherShop shop;
    const VoucherVariant& variant;
    std::unique_ptr<PrintDesk> desk;
    AppContext context;
    std::unique_ptr<VoucherScreen> screen;
};

} // namespace zelvor::test
