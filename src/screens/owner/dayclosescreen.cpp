/*
 * Shows the figures and closes of the day picked, stores a new close with the cash counted, and
 * prints or previews the day. Each action takes the day from the date picker and reads the store
 * when it runs, so no figure is carried from one action to the next. Work on the store runs inside
 * guarded(), which turns a failure into a false result.
 */
#include "screens/owner/dayclosescreen.h"

#include "screens/common/context.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/previewkey.h"
#include "screens/common/textbox.h"
#include "screens/owner/dayclosecontrols.h"
#include "shop/reports/daycloseprint.h"
#include "store/store.h"

#include <QDateTime>
#include <QDir>
#include <QPushButton>

namespace zelvor {

using namespace dayclosectl;

namespace {

using K = ControlKind;

// Two buttons are easily confused: kCloseDay stores a close of the day, while kClose only leaves
// the screen.
const ControlSpec kLayout[] = {
    {.kind = K::Label, .name = kDayLabel, .left = 360, .top = 420, .caption = "Date"},
    {.kind = K::Date, .name = kDay, .left = 1080, .top = 360, .width = 2175, .height = 375},
    {.kind = K::Button, .name = kShow, .left = 3480, .top = 360, .width = 1095, .height = 375, .caption = "&Show"},
    {.kind = K::Grid, .name = kFigures, .left = 360, .top = 960, .width = 5655, .height = 3255, .purpose = "the day's figures"},
    {.kind = K::Label, .name = kCountedLabel, .left = 360, .top = 4500, .caption = "Cash counted"},
    {.kind = K::Text, .name = kCounted, .left = 1800, .top = 4440, .width = 1815, .height = 375},
    {.kind = K::Button, .name = kCloseDay, .left = 3840, .top = 4440, .width = 1455, .height = 375, .caption = "C&lose Day"},
    {.kind = K::Label, .name = kClosesLabel, .left = 360, .top = 5040, .caption = "Closes of the day, the newest first"},
    {.kind = K::Grid, .name = kCloses, .left = 360, .top = 5340, .width = 8175, .height = 1455, .purpose = "the day's closes"},
    {.kind = K::Button, .name = kClose, .left = 360, .top = 7020, .width = 1335, .height = 375, .caption = "Close"},
    {.kind = K::Button, .name = kPrint, .left = 1920, .top = 7020, .width = 1335, .height = 375, .caption = "&Print"},
};

// One width for each list's first column, kept apart so that either can change alone. The figures
// list is 5655 wide, so 3255 remains for its values.
constexpr int kCaptionColumnTwips = 2400;
constexpr int kClosedAtColumnTwips = 2400;

// Who closes the day: the one signed in at the counter, whom the store names as the journal does;
// in a shop without users, the user the program runs as (a service's environment may name none).
QString closingUser(const Store& store)
{
    if (!store.user().isEmpty())
        return store.user();
    // The first variable that is set and not empty wins: with USER unset and LOGNAME "counter" the
    // result is "counter". With neither, the last part of the home folder serves, so "/home/shop"
    // gives "shop".
    for (const char* variable : {"USER", "LOGNAME"})
        if (const QString user = qEnvironmentVariable(variable); !user.isEmpty())
            return user;
    return QDir::home().dirName();
}

} // namespace

DayCloseScreen::DayCloseScreen(AppContext& context)
    : Screen(kDayCloseForm, QStringLiteral("Day Close"), nullptr), m_context(context),
      m_controls(this, context.dates, kLayout)
{
    m_controls.setTabOrder({kDay, kShow, kFigures, kCounted, kCloseDay, kCloses, kPrint, kClose});
    // Tab goes on to the next control: the arrows walk a list's cells.
    for (const char* list : {kFigures, kCloses})
        m_controls.grid(list)->setTabKeyNavigation(false);
    connect(m_controls.button(kShow), &QPushButton::clicked, this, &DayCloseScreen::showDay);
    connect(m_controls.button(kCloseDay), &QPushButton::clicked, this, &DayCloseScreen::closeDay);
    connect(m_controls.button(kPrint), &QPushButton::clicked, this, &DayCloseScreen::printDay);
    connect(m_controls.button(kClose), &QPushButton::clicked, this, &Screen::closeScreen);
    onPreviewKey(this, [this] { previewDay(); });
    // The picker must hold a day before the first showDay(), which reads the day from it.
    m_controls.date(kDay)->setToday();
    showDay();
}

// Sets widths only. The figures stay as last read until Show or Close Day is pressed.
void DayCloseScreen::onActivated()
{
    m_controls.grid(kFigures)->setColumnWidthTwips(0, kCaptionColumnTwips);
    m_controls.grid(kCloses)->setColumnWidthTwips(0, kClosedAtColumnTwips);
}

// Each grid is filled as soon as its own read succeeds, figures first. If reading the closes
// fails, the figures are already those of the new day.
void DayCloseScreen::showDay()
{
    const QDate day = m_controls.date(kDay)->date();
    guarded(m_context.messages, [&] {
        m_controls.grid(kFigures)->setRows(dayFigureRows(dayFigures(m_context.store, m_context.dates, day)));
        m_controls.grid(kCloses)->setRows(dayCloseRows(dayCloses(m_context.store, day)));
    });
}

void DayCloseScreen::closeDay()
{
    const QDate day = m_controls.date(kDay)->date();
    const bool closed = guarded(m_context.messages, [&] {
        // The namespace is spelled out because the member closeDay hides the free function of the
        // same name. The time passed is the moment of the press, not the day picked, so a day
        // closed the next morning carries the morning's time.
        const DayClose close =
            zelvor::closeDay(m_context.store, m_context.dates, day, m_controls.textOf(kCounted), closingUser(m_context.store),
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        m_context.messages.show(QStringLiteral("Day %1 closed: cash expected %2, counted %3, difference %4")
                                    .arg(m_context.dates.text(day), close.expected.text(), close.counted.text(),
                                         close.difference().text()));
    });
    // After a failure the typed amount stays in the box, ready for another try.
    if (closed)
        m_controls.empty({kCounted});
    // Runs after a failure as well; after a success it brings the new close into the list.
    showDay();
}

// Reads the store again instead of the grids, so paper can show sales made since the last Show.
// Failures pass to the caller, so call it inside guarded().
ReceiptDocument DayCloseScreen::printout() const
{
    const QDate day = m_controls.date(kDay)->date();
    return dayClosePrintout(dayFigures(m_context.store, m_context.dates, day), dayCloses(m_context.store, day),
                            m_context.printer.shop(), m_context.dates, m_context.printer.lineWidth());
}

// The document is built before the printer is called, so a failed read prints nothing.
void DayCloseScreen::printDay()
{
    guarded(m_context.messages, [&] { m_context.printer.printReport(printout(), this); });
}

void DayCloseScreen::previewDay()
{
    guarded(m_context.messages, [&] { m_context.printer.previewReport(printout(), this); });
}

} // namespace zelvor
