/*
 * Shows the program's notices and questions as modal message boxes. An outcome's notices pass one
 * by one through the virtual show, so another Messages class receives them too; both kinds of
 * question share askWithDefault and differ only in the button Enter presses.
 */
#include "screens/common/messages.h"

#include "shop/outcome.h"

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
    box.exec();
}

namespace {

bool askWithDefault(const QString& question, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    // Esc or closing the box counts as No, since Qt takes the No button for the escape button
    // here.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool BoxMessages::ask(const QString& question)
{
    return askWithDefault(question, QMessageBox::Yes);
}

bool BoxMessages::askDefaultNo(const QString& question)
{
    return askWithDefault(question, QMessageBox::No);
}

} // namespace zelvor
