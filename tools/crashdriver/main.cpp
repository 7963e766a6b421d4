// Posts random actions on a shop database until it is killed, recording each in a journal:
// announced before it runs, marked done once it has committed.
//   zelvor-crashdriver <database> <journal> <seed>
// Creates the database with its masters when it does not exist; prints "ready" once its first
// action has committed.
//   zelvor-crashdriver --backups <database>
// Backs the database up into the backups folder beside it, copy after copy, until it is killed;
// prints "ready" once the first copy is written.

#include "driver.h"

#include "shop/values/dates.h"
#include "store/backup.h"
#include "store/database.h"
#include "core/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace zelvor;

namespace {

int backUpUntilKilled(const QString& database)
{
    const QString backups = QFileInfo(database).absolutePath() + QStringLiteral("/backups");
    const Store store(database, Store::Access::ReadOnly);
    backupDatabase(store, backups, QDateTime::currentDateTime());
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        backupDatabase(store, backups, QDateTime::currentDateTime());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--backups")) {
        try {
            return backUpUntilKilled(args.at(2));
        } catch (const UserError& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.text()));
            return 1;
        }
    }
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zelvor-crashdriver <database> <journal> <seed> | --backups <database>\n");
        return 2;
    }
    const QString database = args.at(1);
    try {
        std::unique_ptr<Store> store =
            QFile::exists(database) ? openDatabase(database, QFileInfo(database).absolutePath() + QStringLiteral("/backups"))
                                    : createDatabase(database);
        const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
        crash::JournalWriter journal(args.at(2));
        int number = int(crash::readJournal(args.at(2)).size());
        const auto run = [&](const crash::CrashAction& action) {
            journal.intent(++number, action);
            crash::perform(*store, dates, action);
            journal.done(number);
        };
        if (store->scalar(QStringLiteral("select count(*) from productmaster")).toInt() == 0) {
            for (const crash::CrashAction& action : crash::seedActions())
                run(action);
            crash::seedProducts(*store);
        }
        QRandomGenerator random(args.at(3).toUInt());
        // Posting has begun: the kill that follows lands amid the actions, however slow the disk.
        run(crash::nextAction(*store, dates, random));
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;)
            run(crash::nextAction(*store, dates, random));
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
