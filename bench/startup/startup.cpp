/*
 * Lists the start-up measurements, each a measured step paired with a baseline, and builds the
 * in-process ones. Such a step is a Trial whose timed part puts a program or a window into a slot
 * and whose after part empties it, so that the next run starts from nothing. The two parts share
 * the slot, and for a program its kept messages too, through shared pointers held by their
 * lambdas. For a program, the after part also fails the run if anything was shown or asked.
 */
#include "startup/startup.h"

#include "shop.h"
#include "startup/programtrials.h"

#include "screens/common/controls.h"
#include "screens/common/messages.h"
#include "screens/common/screen.h"
#include "screens/vouchers/variant.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "core/errors.h"
#include "screens/common/forms.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <functional>
#include <memory>

namespace zelvor::bench {

namespace {

// Messages of a measured start: kept, never shown; every question is answered Yes.
class QuietMessages final : public Messages {
public:
    // The icon is ignored, so a text of any kind counts the same in the check after the run.
    void show(const QString& text, Icon) override { m_seen << text; }
    bool ask(const QString& question, Default) override
    {
        // The question is kept although it is answered, so a start that had to ask something fails
        // in `after` instead of passing unnoticed.
        m_seen << question;
        return true;
    }
    // What was shown or asked since the last take, in order.
    QStringList take() { return std::exchange(m_seen, {}); }

private:
    QStringList m_seen;
};

// The program started on the shop's folder until the Sales screen is shown.
Trial startUp(Shop& shop)
{
    // The outer shared pointer gives both lambdas the same slot. A std::function needs a copyable
    // callable, so the lambdas could not hold the unique_ptr itself.
    auto program = std::make_shared<std::unique_ptr<Program>>();
    auto messages = std::make_shared<QuietMessages>();
    Trial trial;
    // The shop is held by reference, so it must outlive the trial.
    trial.timed = [program, messages, &shop] {
        *program = Program::start(ProgramFiles{shop.folder.folder}, *messages).program;
        if (!*program)
            throw UserError(QStringLiteral("the program did not start: ") + messages->take().join(QLatin1Char(' ')));
        // Events queued by the start are handled inside the timed part, so that their cost counts
        // as well.
        QCoreApplication::processEvents();
        const Screen* sales = (*program)->mainWindow().openScreen(kSalesForm);
        if (!sales || !sales->isVisible())
            throw UserError(QStringLiteral("the Sales screen is not shown"));
    };
    trial.after = [program, messages] {
        // The program goes before its messages are read, so that what it says while closing is
        // caught too.
        program->reset();
        // Outside a running event loop processEvents does not carry out deferred deletions, so
        // they are sent by hand; otherwise objects given to deleteLater could pile up from run to
        // run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const QStringList seen = messages->take();
        if (!seen.isEmpty())
            throw UserError(seen.join(QLatin1Char(' ')));
    };
    return trial;
}

// A QMdiArea filling the screen with one child window holding what `makeChild` makes, shown.
Trial mdiWindowShowing(std::function<QWidget*()> makeChild)
{
    auto area = std::make_shared<std::unique_ptr<QMdiArea>>();
    Trial trial;
    // makeChild is called in here, so building the child is timed along with showing it.
    trial.timed = [area, makeChild] {
        *area = std::make_unique<QMdiArea>();
        (*area)->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        (*area)->showMaximized();
        // The sub-window takes the child over, so makeChild may return a plain new and resetting
        // the area frees both.
        QMdiSubWindow* child = (*area)->addSubWindow(makeChild());
        child->resize(child->sizeHint());
        child->show();
        QCoreApplication::processEvents();
    };
    trial.after = [area] {
        area->reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    return trial;
}

// A bare Qt window: a QMdiArea filling the screen with one child window, shown (offscreen).
Trial bareMdiWindow(Shop&)
{
    // The shop is unused; the parameter is there so that the function fits TrialMaker.
    return mdiWindowShowing([] { return new QWidget; });
}

// The same window whose child is the Sales screen with its controls and nothing else: no database,
// no menu, no connections. What start-up cannot go below while it shows the same screen.
Trial salesControlsWindow(Shop& shop)
{
    return mdiWindowShowing([&shop] {
        const VoucherVariant& sales = salesVariant();
        auto* screen = new Screen(sales.formName, sales.caption);
        Controls(screen, shop.dates, sales.layout);
        return screen;
    });
}

} // namespace

// The makers are stored, not called, so building the list starts nothing. openScreen is wrapped in
// lambdas because a maker takes the shop alone. A row may have no target, as start_up, or several:
// close_changed has both 3000 milliseconds and a ratio of 3.
std::vector<Measurement> startUpMeasurements()
{
    using Kind = Target::Kind;
    const QString large = QStringLiteral("large");
    return {
        {QStringLiteral("start_process"), QStringLiteral("program started to its Sales screen, whole process"),
         QStringLiteral("bare Qt MDI program, same way"), wholeProcessStart, bareMdiProcess, {{Kind::Ratio, 1.5, large}}},
        {QStringLiteral("start_up"), QStringLiteral("start-up to the Sales screen shown, in process"),
         QStringLiteral("bare QMdiArea window"), startUp, bareMdiWindow},
        {QStringLiteral("sales_controls"), QStringLiteral("Sales screen's controls alone, shown"),
         QStringLiteral("bare QMdiArea window"), salesControlsWindow, bareMdiWindow},
        {QStringLiteral("first_keystroke"), QStringLiteral("first letter typed after a start"),
         QStringLiteral("bare QMdiArea window"), firstKeystroke, bareMdiWindow},
        {QStringLiteral("open_receipt"), QStringLiteral("Receipt screen opened"), QStringLiteral("bare QMdiArea window"),
         [](Shop& shop) { return openScreen(shop, kReceiptForm); }, bareMdiWindow},
        {QStringLiteral("open_product_master"), QStringLiteral("Product Master screen opened"),
         QStringLiteral("bare QMdiArea window"),
         [](Shop& shop) { return openScreen(shop, kProductMasterForm); }, bareMdiWindow},
        {QStringLiteral("memory_start"), QStringLiteral("peak memory, program started (MB)"),
         QStringLiteral("bare Qt MDI program (MB)"), startUpMemory, bareMdiMemory},
        {QStringLiteral("memory_scrolled"), QStringLiteral("peak memory after 100,000 rows scrolled (MB)"),
         QStringLiteral("the same process at start-up (MB)"), memoryAfterScrolling, memoryAtStartUp,
         {{Kind::Ratio, 2, large}}},
        {QStringLiteral("close_unchanged"), QStringLiteral("closing, nothing changed (backup)"),
         QStringLiteral("bare QMdiArea window"), closeUnchanged, bareMdiWindow, {{Kind::Milliseconds, 100, large}}},
        {QStringLiteral("close_changed"), QStringLiteral("closing after a change, per GB of database"),
         QStringLiteral("plain copy of the file, per GB"), closeChanged, plainCopy,
         {{Kind::Milliseconds, 3000, large}, {Kind::Ratio, 3, large}}},
    };
}

} // namespace zelvor::bench
