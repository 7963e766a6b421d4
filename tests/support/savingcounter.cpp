/*
 * Starts the helper program and blocks until its first line tells whether it is saving.
 */
#include "support/savingcounter.h"

namespace zelvor::test {

std::unique_ptr<QProcess> otherCounterSaving(const QString& path, int holdMs)
{
    auto other = std::make_unique<QProcess>();
    other->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other->start(QStringLiteral(ZELVOR_OTHER_COUNTER), {path, QString::number(holdMs)});
    // Output may arrive in pieces, so it waits for a whole line, up to 20 seconds for each piece.
    while (!other->canReadLine()) {
        if (!other->waitForReadyRead(20000))
            return nullptr;
    }
    return other->readLine().trimmed() == "saving" ? std::move(other) : nullptr;
}

} // namespace zelvor::test
