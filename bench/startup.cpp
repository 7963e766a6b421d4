/*
 * Builds a trial that times the program from its start until the Sales screen is visible, then
 * tears it down untimed.
 */
#include "actions.h"

#include "shop.h"

#include "shell/mainwindow.h"
#include "shell/program.h"
#include "store/errors.h"

#include <QApplication>
#include <memory>

namespace zelvor::bench {

Trial startUp(Shop& shop)
{
    // Both closures share this one slot, so after() destroys the program that timed() started.
    auto program = std::make_shared<std::unique_ptr<Program>>();
    Trial trial;
    trial.timed = [program, &shop] {
        *program = Program::start(ProgramFiles{shop.folder.folder}, shop.messages).program;
        if (!*program)
            throw UserError(QStringLiteral("the program did not start: ") + shop.messages.take().join(QLatin1Char(' ')));
        QCoreApplication::processEvents();
        const Screen* sales = (*program)->mainWindow().openScreen(QStringLiteral("Form11"));
        if (!sales || !sales->isVisible())
            throw UserError(QStringLiteral("the Sales screen is not shown"));
    };
    trial.after = [program, &shop] {
        program->reset();
        // Deferred deletions are sent explicitly because processEvents() alone does not carry them
        // out; leftovers would otherwise reach the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const QStringList seen = shop.messages.take();
        if (!seen.isEmpty())
            throw UserError(seen.join(QLatin1Char(' ')));
    };
    return trial;
}

} // namespace zelvor::bench
