/*
 * Adds a CSV export to the grids of a screen and carries it out. The action asks the picker for a
 * path, starting from a name made of the screen's title and the day; gridCsv() then turns the
 * visible columns and all rows into bytes, and exportTo() writes them. An empty path from the
 * picker ends the export without a word.
 */
#include "screens/common/gridexport.h"

#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "shop/values/csv.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace zelvor {

namespace {

void exportTo(const Grid& grid, const QString& path, Messages& messages)
{
    const QByteArray csv = gridCsv(grid);
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        messages.show(QStringLiteral("The list could not be written to %1: %2").arg(path, file.errorString()));
}

} // namespace

QString askForCsvFile(QWidget* parent, const QString& proposed)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export to CSV"), QDir::home().filePath(proposed),
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
}

QString proposedCsvName(const QString& screenTitle, const QDate& day)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]+"));
    QString name = screenTitle.trimmed();
    // Each run of other characters becomes one dash, and dashes at the ends are then cut: "Stock
    // (Low)" turns into "Stock-Low-" and then "Stock-Low". A title with nothing left is called
    // "list".
    name.replace(unsafe, QStringLiteral("-"));
    name.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    if (name.isEmpty())
        name = QStringLiteral("list");
    return QStringLiteral("%1-%2.csv").arg(name, day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString withCsvExtension(const QString& picked)
{
    // The suffix is what follows the last dot, so "stock" becomes "stock.csv" while "stock.txt"
    // stays as picked.
    return QFileInfo(picked).suffix().isEmpty() ? picked + QStringLiteral(".csv") : picked;
}

QByteArray gridCsv(const Grid& grid)
{
    // This must come before dataRows() is used below, which counts only the rows fetched so far.
    grid.fetchAllRows();
    QList<int> shown;
    for (int c = grid.hasFixedColumn() ? 1 : 0; c < grid.columns(); ++c) {
        if (!grid.isColumnHidden(c) && grid.columnWidth(c) > 0)
            shown << c;
    }
    QStringList headings;
    for (const int c : shown)
        headings << grid.text(0, c);
    QVector<QStringList> rows;
    rows.reserve(grid.dataRows());
    for (int r = 1; r <= grid.dataRows(); ++r) {
        QStringList cells;
        for (const int c : shown)
            cells << grid.text(r, c);
        rows << cells;
    }
    return csvBytes(headings, rows);
}

void offerCsvExport(QWidget* screen, Messages& messages, PickCsvFile pick)
{
    // Only grids that exist at this moment are found, so this is called after the screen has made
    // them.
    for (Grid* grid : screen->findChildren<Grid*>()) {
        auto* exportAction = new QAction(QStringLiteral("Export to CSV..."), grid);
        exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        // The key works only for the grid that has the focus. A wider context would make Ctrl+E
        // ambiguous on a screen with several grids.
        exportAction->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(exportAction);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The title and the date are read when the action runs, not now. messages is held by
        // reference and must outlive the grids.
        QObject::connect(exportAction, &QAction::triggered, grid, [screen, grid, &messages, pick] {
            const QString path = pick(grid, proposedCsvName(screen->windowTitle(), QDate::currentDate()));
            if (!path.isEmpty())
                exportTo(*grid, withCsvExtension(path), messages);
        });
    }
}

} // namespace zelvor
