// Another counter on a shop file, as a process of its own: it begins saving (a company), says
// "saving" on its standard output, holds the file for the milliseconds given, then commits and ends.
#include "store/store.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

using namespace zelvor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s <shop file> <milliseconds held>\n", argv[0]);
        return 2;
    }
    try {
        const Store store(args.at(1));
        // Its commit waits for no disk, so that how long it holds the file is the time given, also under load.
        store.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        Transaction saving(store);
        store.exec(QStringLiteral("insert into companymaster (companyname, cmpid) values (?, ?)"),
                   {QStringLiteral("OTHER COUNTER"), QStringLiteral("OTH")});
        std::puts("saving");
        std::fflush(stdout);
        QThread::msleep(args.at(2).toULong());
        saving.commit();
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
