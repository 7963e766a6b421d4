/*
 * Writes an executable shell script named lp that records its arguments and input, so that print
 * jobs can be inspected without a printer.
 */
#include "support/fakelp.h"

#include <QDir>
#include <QFile>

namespace zelvor::test {

QString fakeLp(const QString& folder, const QString& received, const QByteArray& before)
{
    const QString lp = QDir(folder).filePath(QStringLiteral("lp"));
    QFile script(lp);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(lp));
    // The caller's lines come first, so an exit among them ends the script before either file is
    // written.
    script.write("#!/bin/sh\n" + before + QStringLiteral("echo \"$@\" > '%1.args'\ncat > '%1'\n").arg(received).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return lp;
}

} // namespace zelvor::test
