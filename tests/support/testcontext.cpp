/*
 * Wires one test's database, recorded messages and file-backed printer into a context, and reads
 * the printer's output back once pending printouts are done.
 */
#include "support/testcontext.h"

#include <QFile>

namespace zelvor::test {

TestContext::TestContext()
    : printerFile(db.folder() + QStringLiteral("/printer.txt")), printer(PrintSetup(printerFile), messages),
      context{db.store(), messages, dates, printer, nullptr}
{
}

QByteArray TestContext::printed()
{
    printer.waitForPrintouts();
    QFile file(printerFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zelvor::test
