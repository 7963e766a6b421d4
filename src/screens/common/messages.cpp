#include "screens/common/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace zelvor {

namespace {

const QString kTitle = QStringLiteral("ZELVOR");

} // namespace

void BoxMessages::show(const QString& text, Icon icon)
{
    QMessageBox box(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon, kTitle, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool BoxMessages::ask(const QString& question)
{
    QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

} // namespace zelvor
