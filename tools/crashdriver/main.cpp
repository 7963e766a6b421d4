// Posts random actions on a shop database until it is killed, recording each in a journal:
// announced before it runs, marked done once it has committed.
//   zelvor-crashdriver <database> <journal> <seed>
// Creates the database with its masters when it does not exist; prints "ready" once its first
// action has committed.

#include "driver.h"

#include "shop/dates.h"
#include "store/database.h"
#include "store/errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace zelvor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zelvor-crashdriver <database> <journal> <seed>\n");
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
