#pragma once

#include "screens/common/context.h"
#include "screens/common/printdesk.h"
#include "shell/lockfile.h"
#include "shell/opening.h"
#include "shell/settings.h"
#include "shell/signingin.h"
#include "shop/values/dates.h"
#include "store/store.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zelvor {

class MainWindow;
class Messages;
class LaterCheck;
struct DatabaseLock;

// Where the program keeps its files, all in one folder (shell/paths.h chooses it).
struct ProgramFiles {
    QString folder;

    QString database() const { return folder + QStringLiteral("/zelvor.db"); }
    QString settings() const { return folder + QStringLiteral("/zelvor.ini"); }
    QString lock() const { return folder + QStringLiteral("/zelvor.db.lock"); }
    QString backups() const { return folder + QStringLiteral("/backups"); }
    QString log() const { return folder + QStringLiteral("/zelvor.log"); }
};

// How the program was asked to start.
struct StartOptions {
    // Fill the database with the sample shop (refused when it already holds data).
    bool sampleShop = false;
    // End once the Sales screen is shown (the program's main loop reads it).
    bool quitWhenShown = false;
    // A database file up to this size is checked for damage within the start; a larger one on a
    // worker right after it.
    qint64 checkedWithinStartBytes = kCheckedWithinStartBytes;
    // Waits for the system's font setup read ahead, if it is, before the first screen's text is
    // measured: text measured before it is there would have it read a second time.
    std::function<void()> awaitFonts = [] {};
};

// A running program: its settings, its one database connection and its main window.
class Program {
public:
    struct Started;
    // Starts on the files in folder. No program when the user declined a new database or the
    // start failed (the reason was shown); exitCode tells which.
    // A database it creates is offered the sample shop.
    static Started start(const ProgramFiles& files, Messages& messages, StartOptions options = {});
    ~Program();

    // On closing: waits for the printouts still on their way, or names those the user gave up.
    void finishPrintouts() { m_printer.finishPrintouts(); }
    // On closing: keeps a copy of the database in the backups folder unless the newest copy already
    // holds it; tells the user when it cannot. A full check still running is stopped first.
    void backUp();
    // Puts the sample shop into the database and says so, or says why not.
    void addSampleShop();

    MainWindow& mainWindow() const { return *m_mainWindow; }
    // Once the shop has an owner: asks who works at the counter (false when no one signed in),
    // and names them in the title bar.
    bool signIn();
    // File -> Sign Out: the screens close, and the next user signs in (or the program ends).
    void signOut();
    const Store& store() const { return *m_store; }

private:
    Program(ProgramFiles files, Settings settings, DatabaseLock lock, OpenedDatabase opened, Messages& messages);

    // Begins the full check of a file too large to be checked within the start, a moment after it.
    void beginFullCheckSoon();
    // The full check begun right after the start has found damage (or not): shown, logged, and the
    // newest good backup offered, to be put in place once the program has closed the file.
    void onLaterCheck(const QString& damage);

    ProgramFiles m_files;
    Settings m_settings;
    std::unique_ptr<LockFile> m_lock;
    std::unique_ptr<Store> m_store;
    bool m_backupCurrent = false;
    // Counted from the opening of the database, the date keys filled at start included.
    qint64 m_changesBackedUp = 0;
    DateFormat m_dates;
    PrintDesk m_printer;
    std::unique_ptr<SignIn> m_signIn;
    Permissions m_permissions;
    std::unique_ptr<CounterGate> m_gate;
    AppContext m_context;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<LaterCheck> m_laterCheck;
    // backUp has begun: no full check is begun any more.
    bool m_closing = false;
    // The file was found damaged after the start: it is not backed up over the good copies.
    bool m_damaged = false;
    std::optional<Replacement> m_replacement;
};

struct Program::Started {
    std::unique_ptr<Program> program;
    int exitCode = 0;
};

} // namespace zelvor
