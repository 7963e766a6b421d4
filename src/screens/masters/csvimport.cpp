#include "screens/masters/csvimport.h"

#include "screens/common/context.h"
#include "screens/common/grid.h"
#include "screens/common/guard.h"
#include "screens/common/ownergate.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>

namespace zelvor {

namespace {

// Reads the whole file into memory. It throws when the file cannot be opened, so call it inside
// guarded.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

// How far the work on a long file has come, in a progress window over parent, whose Cancel stops
// it (throwing stopped, so that the import's transaction writes nothing); nothing for a short file.
ImportProgress progressWindow(const QString& doing, const QString& stopped, QWidget* parent)
{
    // A file of 999 rows shows no window; one of 1000 does.
    constexpr qsizetype kLongFile = 1000;
    // A std::function must be copyable, which a captured unique_ptr would prevent. Through the
    // shared pointer all copies of the callback use one window, and it is destroyed with the last
    // of them.
    auto shown = std::make_shared<std::unique_ptr<QProgressDialog>>();
    return [doing, stopped, parent, shown](qsizetype done, qsizetype rows) {
        if (rows < kLongFile)
            return;
        // Made on the first call, when the number of rows is known. Auto-reset is off so that
        // reaching the last row does not reset and hide the window while the import is still
        // finishing.
        if (!*shown) {
            *shown = std::make_unique<QProgressDialog>(doing, QStringLiteral("Cancel"), 0, int(rows), parent);
            (*shown)->setWindowModality(Qt::WindowModal);
            (*shown)->setMinimumDuration(0);
            (*shown)->setAutoReset(false);
        }
        // Now and then: each step lets the window draw itself and its Cancel be pressed.
        if (done % 100 == 0 || done == rows)
            (*shown)->setValue(int(done));
        // Looked at on every call, not just every hundredth: a Cancel pressed while setValue
        // handled events at row 300 stops the work in that same call.
        if ((*shown)->wasCanceled())
            throw UserError(stopped);
    };
}

ImportProgress checkProgress(const QString& path, QWidget* parent)
{
    return progressWindow(QStringLiteral("Checking the rows of %1").arg(path),
                          QStringLiteral("The check of %1 was stopped; nothing was imported.").arg(path), parent);
}

ImportProgress importProgress(const QString& path, QWidget* parent)
{
    return progressWindow(QStringLiteral("Importing the rows of %1").arg(path),
                          QStringLiteral("The import of %1 was stopped; nothing was written.").arg(path), parent);
}

// Refusals come first: with 3 rows refused and 40 good ones it says that nothing can be imported,
// and gives the 40 only as what would be added.
QString summary(const ImportReport& report, const QString& name)
{
    if (!report.refused.isEmpty())
        return QStringLiteral("%1 rows are refused, so nothing can be imported; %2 %3 would be added once they are "
                              "mended.")
            .arg(report.refused.size())
            .arg(report.added.size())
            .arg(name);
    if (report.added.isEmpty())
        return QStringLiteral("The file holds no rows to add.");
    return QStringLiteral("%1 %2 will be added.").arg(report.added.size()).arg(name);
}

QString refusals(const ImportReport& report)
{
    QStringList lines;
    for (const RefusedRow& row : report.refused)
        lines << QStringLiteral("line %1: %2").arg(row.line).arg(row.reason);
    // Gives an empty text when no row was refused.
    return lines.join(QLatin1Char('\n'));
}

void import(AppContext& context, Master master, const QString& path, QDialog* dialog)
{
    guarded(context.messages, [&] {
        const ImportReport report = importMaster(context.store, master, fileBytes(path), true, importProgress(path, dialog));
        // Thrown inside guarded, this also skips the accept below, so the preview stays open.
        if (!report.written)
            throw UserError(QStringLiteral("Nothing was imported: the file has changed since the preview. ")
                            + summary(report, masterName(master)));
        dialog->accept();
        context.messages.show(QStringLiteral("%1 %2 added.").arg(report.added.size()).arg(masterName(master)));
    });
}

} // namespace

QString askForCsvToImport(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import from CSV"), QString(),
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
}

QDialog* previewImport(AppContext& context, Master master, const QString& path, QWidget* parent)
{
    ImportReport report;
    // The dialog does not exist yet, so the progress window lies over parent. An unreadable file
    // or a stopped check returns null and opens no preview.
    if (!guarded(context.messages,
                 [&] { report = importMaster(context.store, master, fileBytes(path), false, checkProgress(path, parent)); }))
        return nullptr;
    auto* dialog = new QDialog(parent);
    // The dialog deletes itself when closed, so a caller must neither delete it nor keep the
    // pointer beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Import %1 from %2").arg(masterName(master), path));
    auto* layout = new QVBoxLayout(dialog);
    auto* said = new QLabel(summary(report, masterName(master)), dialog);
    said->setObjectName(QStringLiteral("summary"));
    auto* added = new Grid(dialog);
    added->setObjectName(QStringLiteral("added"));
    added->setRows(TextRows{masterColumns(master), report.added});
    auto* refused = new QPlainTextEdit(refusals(report), dialog);
    refused->setObjectName(QStringLiteral("refused"));
    refused->setReadOnly(true);
    refused->setVisible(!report.refused.isEmpty());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    QPushButton* importButton = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    importButton->setObjectName(QStringLiteral("import"));
    // A file with no refusals but no rows to add leaves Import disabled too.
    importButton->setEnabled(report.refused.isEmpty() && !report.added.isEmpty());
    layout->addWidget(said);
    layout->addWidget(added, 3);
    layout->addWidget(refused, 1);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The button is not wired to accept: import() closes the dialog itself once the rows are
    // written. The dialog outlives this function, so path is captured by value, while context must
    // outlive the dialog.
    QObject::connect(importButton, &QPushButton::clicked, dialog,
                     [&context, master, path, dialog] { import(context, master, path, dialog); });
    dialog->resize(900, 500);
    dialog->open();
    return dialog;
}

void offerCsvImport(QWidget* screen, AppContext& context, Master master, PickCsvToImport pick)
{
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), screen);
    // The key works only while the focus is in this screen or a control on it, so several open
    // screens can each have their own Ctrl+I.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, screen, [screen, &context, master, pick] {
        if (!ownerAllows(context, OwnerDeed::Import))
            return;
        const QString path = pick(screen);
        if (!path.isEmpty())
            previewImport(context, master, path, screen);
    });
}

} // namespace zelvor
