#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace zelvor {

// The shop's own name and address at the head of its bill and registers. A shop that sets
// nothing prints these placeholders.
struct ShopHeader {
    QString name = QStringLiteral("COMPANY NAME");
    QString address = QStringLiteral("ADDRESS");
};

// A printout as lines of fixed-pitch text: the heading that every page repeats, the rows that
// are split across pages, and the closing lines after the last row. A line printer prints them
// one after another; pages repeat the heading above each page's rows.
struct Printout {
    // The job's title in the spooler and the PDF document's title.
    QString title;
    QStringList heading;
    QStringList rows;
    QStringList closing;

    QStringList lines() const { return heading + rows + closing; }
};

// The printout laid out on pages of at most linesPerPage lines. Every page begins with the
// heading; the closing lines stay together on the last page. When not even the heading and one
// row fit on a page, the lines simply run on from page to page.
QVector<QStringList> paginate(const Printout& printout, int linesPerPage);

} // namespace zelvor
