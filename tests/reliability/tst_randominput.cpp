/*
 * Drives the main window with random user events and fails when the stored data has faults or a
 * database error was shown. Monkey picks each event and sends it to the active screen, while
 * RandomMessages answers the questions that follow; both draw from one generator, so one seed
 * governs events and answers alike. A Watchdog thread is told of each event before it runs and
 * ends the process when one goes on too long. Faults are looked for every 300 events and once more
 * at the end, and a failure names the seed.
 */
#include "invariants.h"
#include "screens/common/forms.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shop.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "screens/common/textbox.h"
#include "shell/mainwindow.h"
#include "shop/values/dates.h"
#include "support/gui.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

// ./test drives 4,000 events; ZELVOR_FUZZ_EVENTS asks for more, ZELVOR_FUZZ_SEED replays a run,
// ZELVOR_FUZZ_VERBOSE lists every message the run showed.
int eventsWanted()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("ZELVOR_FUZZ_EVENTS", &ok);
    return ok && events > 0 ? events : 4000;
}

quint32 seedWanted()
{
    bool ok = false;
    // Zero is a valid seed, so only ok decides. A drawn seed lies between 0 and 999999, so the
    // printed number fits the int it is read back through.
    const quint32 seed = quint32(qEnvironmentVariableIntValue("ZELVOR_FUZZ_SEED", &ok));
    return ok ? seed : QRandomGenerator::global()->generate() % 1000000;
}

// A user who answers every question at random and presses OK on every message.
class RandomMessages final : public Messages {
public:
    // Keeps a reference to the run's generator, which must outlive this object. Each question
    // takes one draw from it, so an answer shifts the events picked afterwards.
    explicit RandomMessages(QRandomGenerator& random) : m_random(random) {}
    void show(const QString& text, Icon) override
    {
        ++shown;
        // The engine refused a statement: a fault of the program, whatever was typed.
        if (text.startsWith(QLatin1String("Database error")))
            databaseErrors << text;
        if (qEnvironmentVariableIsSet("ZELVOR_FUZZ_VERBOSE"))
            qInfo("message: %s", qPrintable(text.left(80)));
    }
    bool ask(const QString&, Default) override
    {
        ++asked;
        return m_random.bounded(2) == 1;
    }
    int shown = 0;
    int asked = 0;
    QStringList databaseErrors;

private:
    QRandomGenerator& m_random;
};

// Ends the run, naming the seed, when one event takes longer than a user would wait.
class Watchdog {
public:
    Watchdog(quint32 seed, std::chrono::seconds limit)
        : m_thread([this, seed, limit] {
              // Polls ten times a second, so a hang is noticed about 0.1 s past the limit at
              // worst, and the destructor may wait as long for the thread to see m_stop.
              while (!m_stop) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (std::chrono::steady_clock::now() - std::chrono::steady_clock::time_point(
                                                             std::chrono::steady_clock::duration(m_beat.load())) > limit) {
                      std::fprintf(stderr, "HANG: seed %u (ZELVOR_FUZZ_SEED), event %d took more than %lld s\n", seed,
                                   m_event.load(), static_cast<long long>(limit.count()));
                      // _Exit skips destructors and exit handlers: the main thread is still stuck
                      // in its event, and an orderly exit could wait on it.
                      std::_Exit(3);
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        // Must be set before the join, or the loop would never end and join() would never return.
        m_stop = true;
        m_thread.join();
    }
    void beat(int event)
    {
        m_event = event;
        m_beat = std::chrono::steady_clock::now().time_since_epoch().count();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_event{0};
    std::atomic<std::chrono::steady_clock::rep> m_beat{std::chrono::steady_clock::now().time_since_epoch().count()};
    // Declared after the atomics so that it is built last: the thread starts in the initializer
    // and reads them at once.
    std::thread m_thread;
};

// Besides letters and digits it holds the quote, % and _, which have a meaning in SQL text and
// LIKE patterns, and a letter outside ASCII.
const QString kAlphabet = QStringLiteral("abcCdDpsSTo0123456789..-  '%_é\"");
const QStringList kWords = {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("C"), QStringLiteral("1"),
                            QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2.5"), QStringLiteral("10"),
                            QStringLiteral("b"), QStringLiteral("bo"), QStringLiteral("p"), QStringLiteral("ram"),
                            QStringLiteral("d'"), QStringLiteral("50"), QStringLiteral("b10"), QStringLiteral("c1"),
                            QStringLiteral("é"), QStringLiteral("12/18/2026"), QStringLiteral("7 5"), QStringLiteral("1x")};
const Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Backspace,
                         Qt::Key_Delete, Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,   Qt::Key_Home};

class Monkey {
public:
    static constexpr int kEventsPerFlush = 50;

    Monkey(MainWindow& window, QRandomGenerator& random) : m_window(window), m_random(random)
    {
        // Gathered once, from the finished window. Only named actions without a submenu count, and
        // act() needs at least one, since it picks without looking at the list's size.
        for (QAction* action : window.findChildren<QAction*>()) {
            if (!action->objectName().isEmpty() && !action->menu())
                m_commands << action;
        }
    }

    // One user event: a menu command, typing, a key, or a click on a button, a grid cell or a field.
    void act()
    {
        Screen* screen = activeScreen();
        const int roll = m_random.bounded(100);
        // Rolls run from 0 to 99 and the bounds are cumulative: 4% commands, 8% voucher lines, 28%
        // typing, 20% buttons, 15% grid cells, 15% keys and 10% mouse clicks. Without an active
        // screen a command is the only choice, as the other events need a screen to act on.
        if (!screen || roll < 4) {
            m_commands.at(m_random.bounded(int(m_commands.size())))->trigger();
            return;
        }
        if (roll < 12) {
            keyVoucherLine(m_window.showScreen(m_random.bounded(2) ? kSalesForm : kPurchaseForm));
        } else if (roll < 40) {
            if (TextBox* box = pick<TextBox>(screen))
                type(box, kWords.at(m_random.bounded(int(kWords.size()))));
        } else if (roll < 60) {
            if (QPushButton* button = pick<QPushButton>(screen))
                button->click();
        } else if (roll < 75) {
            // Grids without data are left out because bounded() needs a positive limit. Rows are
            // counted from 1: with three data rows the draw gives 0 to 2 and the click goes to row
            // 1, 2 or 3.
            Grid* grid = pick<Grid>(screen, [](const Grid* g) { return g->dataRows() > 0; });
            if (grid)
                clickCell(grid, 1 + m_random.bounded(grid->dataRows()), m_random.bounded(std::max(1, grid->columns())));
        } else if (roll < 90) {
            if (QWidget* target = pick<QWidget>(screen))
                pressKey(target);
        } else if (QWidget* target = pick<QWidget>(screen)) {
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        }
        // A Close asks for the screen's deletion; it happens before the next event, as in the event loop.
        // The other posted events (layouts, repaints) are handled every few events: left alone they pile
        // up and Qt scans all of them for each new one, and repainting after every event would cost more
        // than the run itself.
        if (++m_events % kEventsPerFlush == 0)
            QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    Screen* activeScreen() const
    {
        // A screen that is closing can still exist until its deferred deletion runs, so it counts
        // as no screen and act() turns to a menu command.
        QMdiSubWindow* sub = m_window.area()->activeSubWindow();
        auto* screen = sub ? qobject_cast<Screen*>(sub->widget()) : nullptr;
        return screen && !screen->isClosing() ? screen : nullptr;
    }

    // A random visible, enabled control of the kind on the screen, or none.
    template <class T>
    T* pick(Screen* screen, const std::function<bool(const T*)>& usable = {})
    {
        QList<T*> controls;
        for (T* w : screen->findChildren<T*>()) {
            // For T = QWidget the search returns every descendant, labels and inner parts
            // included, so only these five kinds are kept. Requiring an object name also drops
            // unnamed parts.
            const bool control = qobject_cast<TextBox*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<Grid*>(w) ||
                                 qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w);
            if (control && w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() && (!usable || usable(w)))
                controls << w;
        }
        return controls.isEmpty() ? nullptr : controls.at(m_random.bounded(int(controls.size())));
    }

    // Now the word, now keys at random.
    void type(TextBox* box, QString text)
    {
        box->setFocus();
        if (m_random.bounded(3) == 0) {
            text.clear();
            for (int i = 1 + m_random.bounded(6); i > 0; --i)
                text += kAlphabet.at(m_random.bounded(int(kAlphabet.size())));
        }
        // A key can close the screen and so delete the box, which sets this pointer to null; the
        // release and the remaining characters are then dropped.
        QPointer<TextBox> alive(box);
        for (const QChar c : text) {
            // Qt's key codes for ASCII letters are those of the capitals: a gives 65, Key_A, while
            // the text keeps the small letter. The é is above 127 and is carried by its text
            // alone.
            const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, box, key, QString(c), Qt::NoModifier);
            if (alive)
                QTest::sendKeyEvent(QTest::Release, box, key, QString(c), Qt::NoModifier);
            if (!alive)
                return;
        }
    }

    // On a voucher screen, a whole line keyed the way a user does it, each step at random:
    // the type, a party, a product from the list, the quantity, then Add or another button.
    void keyVoucherLine(Screen* screen)
    {
        QPointer<Screen> alive(screen);
        // Looks the box up afresh at each step and returns null once the screen is gone, so the
        // steps after a close do nothing.
        const auto box = [&](const char* name) { return alive ? screen->findChild<TextBox*>(QLatin1String(name)) : nullptr; };
        const auto any = [&](std::initializer_list<const char*> words) {
            return QString::fromUtf8(*(words.begin() + m_random.bounded(int(words.size()))));
        };
        if (TextBox* type = box(kType); type && m_random.bounded(3) > 0)
            this->type(type, any({"c", "d", "C", "D"}));
        if (TextBox* party = box(kParty); party && m_random.bounded(2) > 0)
            this->type(party, any({"r", "d'", "5", "m"}));
        if (TextBox* product = box(kProduct))
            this->type(product, any({"b", "o", "p", "t", "é", "n"}));
        Grid* list = alive ? screen->findChild<Grid*>(kProductList) : nullptr;
        // Comes after the product is typed, since the list is used only if it is visible and has
        // rows by then. Column 0 is clicked three times in four, column 1 otherwise.
        if (list && list->isVisible() && list->dataRows() > 0)
            clickCell(list, 1 + m_random.bounded(list->dataRows()), m_random.bounded(4) == 0 ? 1 : 0);
        if (TextBox* qty = box(kQty))
            this->type(qty, any({"1", "2", "2.5", "3", "10", "x"}));
        // kAdd stands three times among six, so half of the draws choose it and each other button
        // gets one in six.
        const QString button = any({kAdd, kAdd, kAdd, kEndInventory, kCancel, kPrint});
        QPushButton* press = alive ? screen->findChild<QPushButton*>(button) : nullptr;
        if (press && press->isEnabled())
            press->click();
    }

    void pressKey(QWidget* target)
    {
        QPointer<QWidget> alive(target);
        target->setFocus();
        const Qt::Key key = kKeys[m_random.bounded(int(std::size(kKeys)))];
        // Return and Enter carry a carriage return and Escape its control character 27; the other
        // keys go with empty text and work by key code alone.
        const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                           : key == Qt::Key_Escape                       ? QString(QChar(27))
                                                                         : QString();
        QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::NoModifier);
        if (alive)
            QTest::sendKeyEvent(QTest::Release, target, key, text, Qt::NoModifier);
    }

    MainWindow& m_window;
    QRandomGenerator& m_random;
    QList<QAction*> m_commands;
    int m_events = 0;
};

} // namespace

class RandomInputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyScreenSurvivesRandomUse();

private:
    // With the default 4000 events the checks fall at 300, 600 and so on to 3900; the check after
    // the loop covers the last 100.
    static constexpr int kEventsPerCheck = 300;
    static QStringList faultsAt(int event, const Store& store, RandomMessages& messages);
};

void RandomInputTest::everyScreenSurvivesRandomUse()
{
    const quint32 seed = seedWanted();
    const int events = eventsWanted();
    qInfo("seed %u (replay with ZELVOR_FUZZ_SEED=%u)", seed, seed);
    QRandomGenerator random(seed);
    TestDb db;
    RandomMessages messages(random);
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    PrintDesk printer(PrintSetup(db.folder() + QStringLiteral("/printer.txt")), messages);
    // The window takes the context and the context names the window as its host, so host starts
    // null and is set as soon as the window exists, before it is shown.
    AppContext context{db.store(), messages, dates, printer, nullptr};
    stockShop(db.store(), dates);

    MainWindow window(context, allScreens());
    context.host = &window;
    showActive(&window);
    Monkey monkey(window, random);
    {
        // The end of this scope joins the watchdog's thread before the final check, which is
        // therefore not timed. The checks inside the loop count towards the 20 seconds of their
        // event.
        Watchdog watchdog(seed, std::chrono::seconds(20));
        for (int event = 1; event <= events; ++event) {
            watchdog.beat(event);
            monkey.act();
            if (event % kEventsPerCheck != 0)
                continue;
            const QStringList faults = faultsAt(event, db.store(), messages);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1 (ZELVOR_FUZZ_SEED): %2")
                                                      .arg(seed)
                                                      .arg(faults.join(QLatin1Char('\n')))));
        }
    }
    const QStringList problems = faultsAt(events, db.store(), messages);
    // Printed before the verification, so the totals appear for a failed final check too.
    qInfo("%d events driven: %d messages shown, %d questions answered; %d sales and %d purchase lines stored", events,
          messages.shown, messages.asked, db.count(QStringLiteral("sales")), db.count(QStringLiteral("purchase")));
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("seed %1 (ZELVOR_FUZZ_SEED): %2").arg(seed).arg(problems.join(QLatin1Char('\n')))));
}

// What is wrong after the event: the stored data's faults, and every database error shown so far.
QStringList RandomInputTest::faultsAt(int event, const Store& store, RandomMessages& messages)
{
    QStringList faults = storedProblems(store, StockRule::AnythingTyped);
    faults << messages.databaseErrors;
    // Emptied so that an error is reported by one check only.
    messages.databaseErrors.clear();
    if (!faults.isEmpty())
        faults.prepend(QStringLiteral("after event %1:").arg(event));
    return faults;
}

QTEST_MAIN(RandomInputTest)
#include "tst_randominput.moc"
