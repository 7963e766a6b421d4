/*
 * Splits a printout into pages by filling one page at a time and starting the next with the
 * heading, or cuts the lines into plain blocks when that layout cannot fit.
 */
#include "print/printout.h"

namespace zelvor {

namespace {

QVector<QStringList> runOn(const QStringList& lines, int linesPerPage)
{
    QVector<QStringList> pages;
    for (qsizetype first = 0; first < lines.size(); first += linesPerPage)
        pages << lines.mid(first, linesPerPage);
    if (pages.isEmpty())
        pages << QStringList();
    return pages;
}

} // namespace

QVector<QStringList> paginate(const Printout& printout, int linesPerPage)
{
    // A step of zero would keep the loop in runOn() from ever advancing.
    linesPerPage = std::max(linesPerPage, 1);
    const qsizetype room = linesPerPage - printout.heading.size();
    if (room < 1 || printout.closing.size() > room)
        return runOn(printout.lines(), linesPerPage);
    QVector<QStringList> pages;
    QStringList page = printout.heading;
    const auto full = [&](qsizetype more) { return page.size() + more > linesPerPage; };
    for (const QString& row : printout.rows) {
        if (full(1)) {
            pages << page;
            page = printout.heading;
        }
        page << row;
    }
    // With 10 lines, 3 of heading and 7 rows, two closing lines move to a new page under the
    // heading.
    if (full(printout.closing.size())) {
        pages << page;
        page = printout.heading;
    }
    page << printout.closing;
    pages << page;
    return pages;
}

} // namespace zelvor
