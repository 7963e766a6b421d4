/*
 * Builds a report screen on a small stocked database and works its period, Ok and Print controls
 * for the tests. The constructor inserts the vouchers, then makes the screen by its form name; a
 * test then sets a period, presses Ok and reads the grid.
 */
#include "reportsfixture.h"

#include "screens/common/datepicker.h"
#include "screens/reports/entries.h"
#include "screens/reports/registercontrols.h"

#include <QPushButton>

namespace zelvor::test {

std::unique_ptr<Screen> makeReportScreen(AppContext& context, const QString& formName)
{
    for (const ScreenEntry& entry : reportScreens()) {
        if (entry.formName == formName)
            return std::unique_ptr<Screen>(entry.make(context));
    }
    // Null means that no entry has this form name. The Reports constructor uses the result at
    // once, so it must be given a registered name.
    return nullptr;
}

Reports::Reports(const QString& formName, ScreenHost* host)
{
    fixture.context.host = host;
    // For January 2014, invoice 2 is outside the period, 4 has an unreadable date and 3 is too
    // long for the printed party column.
    fixture.db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt) VALUES "
                                   "(1, '01/05/2014', 'RAMESH TRADERS', 'C', 1250),"
                                   "(2, '01/15/2013', 'RAMESH TRADERS', 'D', 99),"
                                   "(3, '01/31/2014', 'ABCDEFGHIJKLMNOPQRST', 'D', 123456789),"
                                   "(4, 'someday', 'RAMESH TRADERS', 'C', 5)"));
    fixture.db.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, party, trans, netamt) VALUES "
                                   "(7, '01/10/2014', 'SUPPLIER ONE', 'D', 300.75)"));
    fixture.db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES "
                                   "(1, 'RAMESH TRADERS'), (2, 'Ramu'), (3, 'GANESH')"));
    screen = makeReportScreen(fixture.context, formName);
    screen->resize(screen->sizeHint());
}

void Reports::setPeriod(QDate from, QDate to) const
{
    get<DatePicker>(registerctl::kFrom)->setDate(from);
    get<DatePicker>(registerctl::kTo)->setDate(to);
}

void Reports::ok() const
{
    get<QPushButton>(registerctl::kOk)->click();
}

void Reports::print() const
{
    get<QPushButton>(registerctl::kPrint)->click();
}

QStringList Reports::column(int c) const
{
    QStringList cells;
    // Row 0 is the heading, so data starts at 1.
    for (int r = 1; r <= grid()->dataRows(); ++r)
        cells << grid()->text(r, c);
    return cells;
}

} // namespace zelvor::test
