/*
 * Turns a grid's rows into CSV and writes them to a file the user picks. offerCsvExport hooks an
 * action onto the grids of a screen; triggering it asks for a path, and exportTo then builds the
 * bytes with gridCsv and saves them, showing a message on failure.
 */
#include "screens/common/gridexport.h"

#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "shop/csv.h"

#include <QAction>
#include <QFileDialog>
#include <QSaveFile>

namespace zelvor {

namespace {

void exportTo(const Grid& grid, const QString& path, Messages& messages)
{
    const QByteArray csv = gridCsv(grid);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        messages.show(QStringLiteral("The list could not be written to %1: %2").arg(path, file.errorString()));
}

} // namespace

QString askForCsvFile(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export to CSV"), QString(),
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
}

QByteArray gridCsv(const Grid& grid)
{
    // Has to come before dataRows(), which counts only the rows fetched so far.
    grid.fetchAllRows();
    const int first = grid.hasFixedColumn() ? 1 : 0;
    QStringList headings;
    for (int c = first; c < grid.columns(); ++c)
        headings << grid.text(0, c);
    QVector<QStringList> rows;
    rows.reserve(grid.dataRows());
    for (int r = 1; r <= grid.dataRows(); ++r) {
        QStringList cells;
        for (int c = first; c < grid.columns(); ++c)
            cells << grid.text(r, c);
        rows << cells;
    }
    return csvBytes(headings, rows);
}

void offerCsvExport(QWidget* screen, Messages& messages, PickCsvFile pick)
{
    for (Grid* grid : screen->findChildren<Grid*>()) {
        auto* exportAction = new QAction(QStringLiteral("Export to CSV..."), grid);
        exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        // The key works only in the grid that has the focus, so several grids on one screen don't
        // compete for Ctrl+E.
        exportAction->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(exportAction);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        QObject::connect(exportAction, &QAction::triggered, grid, [grid, &messages, pick] {
            const QString path = pick(grid);
            if (!path.isEmpty())
                exportTo(*grid, path, messages);
        });
    }
}

} // namespace zelvor
