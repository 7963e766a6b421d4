/*
 * Shows messages and questions as modal boxes over the active window. tell() passes each notice to
 * the virtual show(), so every implementation of Messages receives them the same way.
 */
#include "screens/common/messages.h"

#include "core/outcome.h"

#include <QApplication>
#include <QMessageBox>

namespace zelvor {

namespace {

const QString kTitle = QStringLiteral("ZELVOR");

} // namespace

void Messages::tell(const Outcome& outcome)
{
    for (const Notice& notice : outcome.notices())
        show(notice.text, notice.kind == Notice::Kind::Information ? Icon::Information : Icon::None);
}

void BoxMessages::show(const QString& text, Icon icon)
{
    QMessageBox box(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon, kTitle, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    // Blocks until the box is closed, so the notices of one outcome appear one after another.
    box.exec();
}

bool BoxMessages::ask(const QString& question, Default defaultButton)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton == Default::No ? QMessageBox::No : QMessageBox::Yes);
    // Closing the box with Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

} // namespace zelvor
