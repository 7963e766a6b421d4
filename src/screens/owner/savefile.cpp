/*
 * Puts up a save dialog without blocking and passes the chosen path to a callback.
 */
#include "screens/owner/savefile.h"

#include <QFileDialog>

namespace zelvor {

void askWhereToSave(QWidget* parent, const QString& title, const QString& filter,
                    std::function<void(const QString&)> save)
{
    auto* dialog = new QFileDialog(parent, title, QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // open() returns at once, so the dialog lives on the heap and frees itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [save = std::move(save)](const QString& path) {
        if (!path.isEmpty())
            save(path);
    });
    dialog->open();
}

} // namespace zelvor
