// The program as a whole: started as a process of its own, its memory, its closing with the
// backup, a screen opened and the first keystroke after a start.
#include "startup/programtrials.h"

#include "shop.h"
#include "startup/processes.h"

#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "shop/vouchers/lineproduct.h"
#include "core/errors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <chrono>
#include <memory>

namespace zelvor::bench {

namespace {

// Messages of a measured run: kept, never shown; every question is answered Yes.
class KeptMessages final : public Messages {
public:
    // The texts are kept so that startProgram can say in its error why a start failed.
    void show(const QString& text, Icon) override { seen << text; }
    bool ask(const QString& question, Default) override
    {
        seen << question;
        return true;
    }
    QStringList seen;
};

// The program's own executable in the shop's folder, so that it finds the shop there as it finds
// the files beside itself.
QString programInShop(const Shop& shop)
{
    const QString copy = shop.folder.folder + QStringLiteral("/zelvor");
    const QFileInfo built(QStringLiteral(ZELVOR_PROGRAM));
    const QFileInfo present(copy);
    // The copy is made again when it is missing, differs in size or is older than the built
    // program; otherwise it is reused.
    if (!present.exists() || present.size() != built.size() || present.lastModified() < built.lastModified()) {
        // QFile::copy does not overwrite, so the old copy has to go first.
        QFile::remove(copy);
        if (!QFile::copy(built.filePath(), copy))
            throw UserError(QStringLiteral("The program cannot be copied into %1.").arg(shop.folder.folder));
    }
    return copy;
}

// A program started on the shop, with the messages it showed; fails when it did not start.
struct Started {
    // Declared before the program, and so destroyed after it: the program was started with a
    // reference to these messages.
    std::unique_ptr<KeptMessages> messages = std::make_unique<KeptMessages>();
    std::unique_ptr<Program> program;
};

std::unique_ptr<Started> startProgram(const Shop& shop)
{
    auto started = std::make_unique<Started>();
    started->program = Program::start(ProgramFiles{shop.folder.folder}, *started->messages).program;
    if (!started->program)
        throw UserError(QStringLiteral("the program did not start: ") + started->messages->seen.join(QLatin1Char(' ')));
    // Handles the events the start left queued, so that they belong to the start and not to the
    // step that follows.
    QCoreApplication::processEvents();
    return started;
}

// The program goes before its messages. Objects left to deleteLater are then deleted explicitly,
// because processEvents alone does not promise that outside a running event loop. An empty pointer
// is accepted, so a trial whose program never started can still be ended.
void endProgram(std::unique_ptr<Started>& started)
{
    if (started)
        started->program.reset();
    started.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void removeBackups(const Shop& shop)
{
    QDir(shop.folder.folder + QStringLiteral("/backups")).removeRecursively();
}

// Wraps a process run as a trial. The timed step leaves its result in a shared ProcessRun, from
// which the figure reads the peak afterwards; any exit code but 0 fails the step.
Trial processTrial(std::function<ProcessRun()> run, bool recordMemory)
{
    auto last = std::make_shared<ProcessRun>();
    Trial trial;
    trial.timed = [run, last] {
        *last = run();
        if (last->exitCode != 0)
            throw UserError(QStringLiteral("the process ended with %1").arg(last->exitCode));
    };
    // Without a figure of its own the trial offers only its timed step.
    if (recordMemory)
        trial.figure = [last] { return last->peakMegabytes; };
    return trial;
}

Trial wholeProgram(Shop& shop, bool recordMemory)
{
    // Copied while the trial is set up, so that the copying stays out of the timed step.
    const QString program = programInShop(shop);
    const QString folder = shop.folder.folder;
    const WatchMemory watch = recordMemory ? WatchMemory::Yes : WatchMemory::No;
    return processTrial(
        [program, folder, watch] { return runProcess(program, {QStringLiteral("--quit-when-shown")}, folder, watch); },
        recordMemory);
}

Trial bareProgram(Shop& shop, bool recordMemory)
{
    const QString folder = shop.folder.folder;
    const WatchMemory watch = recordMemory ? WatchMemory::Yes : WatchMemory::No;
    return processTrial([folder, watch] { return runProcess(QStringLiteral(ZELVOR_BARE_MDI), {}, folder, watch); },
                        recordMemory);
}

// The memory probe's two figures, run in a process of its own: at start-up, and after scrolling.
struct ProbeFigures {
    double startUp = 0;
    double scrolled = 0;
};

// Runs this same executable again with --memory-probe, which leads to runMemoryProbe in the new
// process. The probe measures both figures in every run; scrolled only chooses which one the trial
// reports.
Trial probeTrial(Shop& shop, bool scrolled)
{
    const QString folder = shop.folder.folder;
    auto figures = std::make_shared<ProbeFigures>();
    Trial trial;
    trial.timed = [folder, figures] {
        const QString out = folder + QStringLiteral("/memory.txt");
        const ProcessRun run = runProcess(QCoreApplication::applicationFilePath(),
                                          {QStringLiteral("--memory-probe=") + folder, QStringLiteral("--memory-out=") + out},
                                          folder);
        QFile result(out);
        // The exit code is looked at first, so a file left by an earlier run is not read after a
        // failed probe.
        if (run.exitCode != 0 || !result.open(QIODevice::ReadOnly))
            throw UserError(QStringLiteral("the memory probe failed (%1)").arg(run.exitCode));
        // The probe writes two numbers with one space between them, the start-up peak first.
        const QList<QByteArray> values = result.readAll().split(' ');
        if (values.size() != 2)
            throw UserError(QStringLiteral("the memory probe wrote nothing"));
        *figures = {values.at(0).toDouble(), values.at(1).toDouble()};
    };
    trial.figure = [figures, scrolled] { return scrolled ? figures->scrolled : figures->startUp; };
    return trial;
}

// The size of the main database file alone, in units of 1024³ bytes; a journal beside it is not
// counted.
double databaseGigabytes(const Shop& shop)
{
    return double(QFileInfo(shop.folder.database()).size()) / (1024.0 * 1024.0 * 1024.0);
}

} // namespace

Trial wholeProcessStart(Shop& shop)
{
    return wholeProgram(shop, false);
}

Trial bareMdiProcess(Shop& shop)
{
    return bareProgram(shop, false);
}

Trial startUpMemory(Shop& shop)
{
    return wholeProgram(shop, true);
}

Trial bareMdiMemory(Shop& shop)
{
    return bareProgram(shop, true);
}

Trial memoryAfterScrolling(Shop& shop)
{
    return probeTrial(shop, true);
}

Trial memoryAtStartUp(Shop& shop)
{
    return probeTrial(shop, false);
}

// Starts the program on the folder, notes the peak, scrolls the product list, notes the peak again
// and writes both to out. Each failure has its own exit code, which probeTrial puts into its
// error: 2 no program, 3 no product list, 4 too few rows, 5 no output file, 6 a UserError.
int runMemoryProbe(const QString& folder, const QString& out)
{
    try {
        KeptMessages messages;
        auto program = Program::start(ProgramFiles{folder}, messages).program;
        if (!program)
            return 2;
        QCoreApplication::processEvents();
        // A peak never falls, so the start-up figure must be read before the list is filled.
        const double startUp = peakMegabytesSoFar();
        // The list a counter scrolls longest: every product, as the Sales screen lists them after an Add.
        Screen* sales = program->mainWindow().openScreen(kSalesForm);
        Grid* list = sales ? sales->findChild<Grid*>(QLatin1String(voucherctl::kProductList)) : nullptr;
        if (!list)
            return 3;
        list->bindPaged(program->store(), productRefill(program->store()));
        // Asks for a cell far down the paged list; the text itself is not used. The check below
        // makes sure that the rows really arrived.
        list->text(kScrolledRows, 0);
        QCoreApplication::processEvents();
        // A small shop cannot reach kScrolledRows: with 300 products, 300 rows are enough if
        // kScrolledRows is larger.
        if (list->dataRows() < std::min(kScrolledRows, int(program->store().scalar(
                                                           QStringLiteral("select count(*) from productmaster")).toInt())))
            return 4;
        const double scrolled = peakMegabytesSoFar();
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 5;
        file.write(QByteArray::number(startUp) + ' ' + QByteArray::number(scrolled));
        return 0;
    } catch (const UserError&) {
        return 6;
    }
}

Trial closeUnchanged(Shop& shop)
{
    // The steps of a trial are separate functions that hand one program on to each other. The
    // outer shared_ptr lets them be copied while they all see the same Started.
    auto started = std::make_shared<std::unique_ptr<Started>>();
    // As a shop's day ends after the last one did: a backup of the database as it is was taken then.
    // The journal this process's own connection keeps is emptied first, as the program finds it
    // when it is the database's only user.
    shop.store->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    *started = startProgram(shop);
    (*started)->program->backUp();
    // Ended before the trial begins, leaving its backup in place for the timed closings to find.
    endProgram(*started);
    Trial trial;
    // The timed step ends the program, so each one needs a fresh start before it. The shop is held
    // by reference and must outlive the trial.
    trial.before = [started, &shop] { *started = startProgram(shop); };
    trial.timed = [started] {
        (*started)->program->backUp();
        endProgram(*started);
    };
    // Left to the finish: removing the backups between closings would take away the one that an
    // unchanged database is compared with.
    trial.finish = [&shop] { removeBackups(shop); };
    return trial;
}

// Times a closing after a change. The row inserted before each closing makes the database differ,
// and the clean-up afterwards restores the table and removes the backups, so that the next round
// starts from the same state.
Trial closeChanged(Shop& shop)
{
    auto started = std::make_shared<std::unique_ptr<Started>>();
    auto took = std::make_shared<double>(0);
    const double gigabytes = databaseGigabytes(shop);
    Trial trial;
    trial.before = [started, &shop] {
        *started = startProgram(shop);
        (*started)->program->store().exec(
            QStringLiteral("insert into companymaster (companyname, cmpid) values ('CLOSING TRIAL', 'ZZZ')"));
    };
    trial.timed = [started, took] {
        const auto start = std::chrono::steady_clock::now();
        (*started)->program->backUp();
        endProgram(*started);
        *took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // Milliseconds per gigabyte, so that shops of different size can be compared: 500 ms for 0.25
    // GB gives 2000. The lower bound keeps an empty or missing file from dividing by zero.
    trial.figure = [took, gigabytes] { return *took / std::max(gigabytes, 1e-9); };
    trial.after = [&shop] {
        // Goes through the shop's own connection, since the program that inserted the row has
        // ended by now.
        shop.store->exec(QStringLiteral("delete from companymaster where cmpid = 'ZZZ'"));
        removeBackups(shop);
    };
    return trial;
}

// The reference for closeChanged: the same figure per gigabyte, for a bare file copy.
Trial plainCopy(Shop& shop)
{
    auto took = std::make_shared<double>(0);
    const double gigabytes = databaseGigabytes(shop);
    const QString copy = shop.folder.folder + QStringLiteral("/plain-copy.db");
    Trial trial;
    // The file as it lies on the disk, its journal folded in, as the closing program leaves it.
    trial.before = [&shop, copy] {
        shop.store->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // A copy left behind would make QFile::copy fail in the child.
        QFile::remove(copy);
    };
    trial.timed = [&shop, copy, took] {
        QProcess copier;
        copier.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--plain-copy"), shop.folder.database(), copy});
        bool timed = false;
        // The child times only the copying and prints the milliseconds, so the cost of starting it
        // stays out of the figure. The wait has no time limit, as a large shop may take long.
        if (copier.waitForFinished(-1) && copier.exitCode() == 0)
            *took = QString::fromLatin1(copier.readAllStandardOutput()).trimmed().toDouble(&timed);
        // Still false when the child did not start, ended with an error or printed no number, so
        // an old time is not reported again.
        if (!timed)
            throw UserError(QStringLiteral("The database cannot be copied to %1.").arg(copy));
    };
    trial.figure = [took, gigabytes] { return *took / std::max(gigabytes, 1e-9); };
    trial.after = [copy] { QFile::remove(copy); };
    return trial;
}

// Measures the screen alone: one program is started at the first round and kept for all of them,
// and only finish ends it.
Trial openScreen(Shop& shop, const QString& formName)
{
    auto started = std::make_shared<std::unique_ptr<Started>>();
    Trial trial;
    trial.before = [started, &shop] {
        if (!*started)
            *started = startProgram(shop);
    };
    trial.timed = [started, formName] {
        (*started)->program->mainWindow().showScreen(formName);
        // Pending events, such as the first painting, count as part of the opening.
        QCoreApplication::processEvents();
    };
    trial.after = [started, formName] {
        if (Screen* screen = (*started)->program->mainWindow().openScreen(formName))
            screen->closeScreen();
        // Carries out the closed screen's deferred deletion now, outside the timed step, so that
        // it does not fall into the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    trial.finish = [started] { endProgram(*started); };
    return trial;
}

// Starts a new program for every round, because only the first key after a start meets caches that
// are still empty. Opening the Sales screen is part of the timed step.
Trial firstKeystroke(Shop& shop)
{
    auto started = std::make_shared<std::unique_ptr<Started>>();
    Trial trial;
    trial.before = [started, &shop] { *started = startProgram(shop); };
    trial.timed = [started] {
        Screen* sales = (*started)->program->mainWindow().openScreen(kSalesForm);
        TextBox* product = sales ? sales->findChild<TextBox*>(QLatin1String(voucherctl::kProduct)) : nullptr;
        if (!product)
            throw UserError(QStringLiteral("the Sales screen has no product field"));
        product->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
        // sendEvent calls the field's handlers directly and returns when they are done;
        // processEvents below then runs whatever they queued.
        QCoreApplication::sendEvent(product, &press);
        QCoreApplication::sendEvent(product, &release);
        QCoreApplication::processEvents();
        const Grid* list = sales->findChild<Grid*>(QLatin1String(voucherctl::kProductList));
        // Without rows the key has not reached the list, and the time would describe a search that
        // did not happen.
        if (!list || list->dataRows() == 0)
            throw UserError(QStringLiteral("the product list received no rows"));
    };
    trial.after = [started] { endProgram(*started); };
    return trial;
}

} // namespace zelvor::bench
