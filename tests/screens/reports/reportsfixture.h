#pragma once

#include "screens/common/grid.h"
#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "support/gui.h"
#include "support/testcontext.h"
#include "screens/reports/registercontrols.h"

#include <QDate>
#include <memory>

namespace zelvor::test {

// One of the report screens, made the way the main window makes it.
std::unique_ptr<Screen> makeReportScreen(AppContext& context, const QString& formName);

// A database with a few headers around January 2014 and the screen under test.
struct Reports {
    explicit Reports(const QString& formName, ScreenHost* host = nullptr);

    template <class T>
    T* get(const char* name) const
    {
        return control<T>(screen.get(), QString::fromLatin1(name));
    }
    Grid* grid() const { return get<Grid>(registerctl::kVouchers); }
    Grid* partyList() const { return get<Grid>(registerctl::kPartyList); }
    TextBox* party() const { return get<TextBox>(registerctl::kParty); }
    QString total() const { return get<TextBox>(registerctl::kTotal)->text(); }

    void setPeriod(QDate from, QDate to) const;
    void january2014() const { setPeriod(QDate(2014, 1, 1), QDate(2014, 1, 31)); }
    void ok() const;
    void print() const;
    // The texts of one grid column, data rows only.
    QStringList column(int c) const;

    TestContext fixture;
    std::unique_ptr<Screen> screen;
};

} // namespace zelvor::test
