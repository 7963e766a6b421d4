/*
 * Presents the day's figures and closes, as table rows for the screen and as a receipt document
 * for paper. Both forms take their lines from kTallies and cashLines, so captions and order stay
 * alike in the two. Nothing is read from the store here: the caller passes in the figures and the
 * closes, and the closes have to come newest first.
 */
#include "shop/reports/daycloseprint.h"

#include "print/receiptlayout.h"
#include "shop/values/dates.h"

namespace zelvor {

namespace {

// Pairs a caption with the member of DayFigures it stands for, so that one loop can print every
// tally.
struct TallyLine {
    const char* caption;
    Tally DayFigures::*tally;
};

// The order here is the order on screen and on paper. A tally added to DayFigures shows up in
// neither until it has an entry here.
const TallyLine kTallies[] = {
    {"Cash sales", &DayFigures::cashSales},       {"Credit sales", &DayFigures::creditSales},
    {"Receipts", &DayFigures::receipts},          {"Cancellations", &DayFigures::cancellations},
    {"Purchases", &DayFigures::purchases},
};

// A line of the cash reckoning, which has no count; dayFigureRows leaves that cell empty.
struct CashLine {
    QString caption;
    Decimal figure;
};

// How the cash expected is made up.
QVector<CashLine> cashLines(const DayFigures& figures)
{
    // The signs stand only in the captions. Cash purchases and refunds are passed on as they are,
    // not negated, and the last line is the result already worked out in dayFigures.
    return {{QStringLiteral("Cash sales"), figures.cashSales.amount},
            {QStringLiteral("+ Receipts"), figures.receipts.amount},
            {QStringLiteral("- Cash purchases"), figures.cashPurchases},
            {QStringLiteral("- Refunds"), figures.refunds},
            {QStringLiteral("Cash expected"), figures.expected}};
}

// Gives each text its own line in the same style, so a caption that wraps to several lines keeps
// its look throughout.
void add(ReceiptDocument& document, const QStringList& texts, ReceiptText::Style style = ReceiptText::Style::Plain)
{
    for (const QString& text : texts)
        document.lines.append({text, style});
}

} // namespace

TextRows dayFigureRows(const DayFigures& figures)
{
    TextRows rows{{QStringLiteral("Day"), QStringLiteral("Count"), QStringLiteral("Amount")}, {}};
    for (const TallyLine& line : kTallies) {
        // Reads as figures.*(line.tally), since the plain dot binds tighter than the
        // pointer-to-member operator.
        const Tally& tally = figures.*line.tally;
        rows.rows << QStringList{QLatin1String(line.caption), QString::number(tally.count), tally.amount.text()};
    }
    for (const CashLine& line : cashLines(figures))
        rows.rows << QStringList{line.caption, QString(), line.figure.text()};
    return rows;
}

TextRows dayCloseRows(const QVector<DayClose>& closes)
{
    TextRows rows{{QStringLiteral("Closed at"), QStringLiteral("By"), QStringLiteral("Expected"),
                   QStringLiteral("Counted"), QStringLiteral("Difference")},
                  {}};
    for (const DayClose& close : closes)
        rows.rows << QStringList{close.closedAt, close.closedBy, close.expected.text(), close.counted.text(),
                                 close.difference().text()};
    return rows;
}

ReceiptDocument dayClosePrintout(const DayFigures& figures, const QVector<DayClose>& closes, const ShopHeader& shop,
                                 const DateFormat& dates, int width)
{
    // Only texts passed through wrapped or captionAndFigure are laid out to the width. The fixed
    // texts, such as the date line and "Earlier closes", go in as they are and have to fit by
    // themselves.
    const ReceiptLayout layout(width);
    ReceiptDocument printout;
    printout.title = QStringLiteral("Day close %1").arg(dates.text(figures.day));
    add(printout, layout.wrapped(shop.name), ReceiptText::Style::Title);
    add(printout, layout.wrapped(shop.address));
    add(printout, {QStringLiteral("DAY CLOSE")}, ReceiptText::Style::Bold);
    add(printout, {QStringLiteral("Date : ") + dates.text(figures.day), layout.rule(QLatin1Char('='))});
    for (const TallyLine& line : kTallies) {
        const Tally& tally = figures.*line.tally;
        // The count goes into the caption, as in "Receipts (3)", which leaves the figure column to
        // the amount.
        add(printout, layout.captionAndFigure(QStringLiteral("%1 (%2)").arg(QLatin1String(line.caption)).arg(tally.count),
                                              tally.amount.text()));
    }
    add(printout, {layout.rule(QLatin1Char('-'))});
    for (const CashLine& line : cashLines(figures))
        add(printout, layout.captionAndFigure(line.caption, line.figure.text()));
    if (closes.isEmpty()) {
        add(printout, {QStringLiteral("Not closed")}, ReceiptText::Style::Bold);
    } else {
        // The difference printed below comes from this close's own expected cash, not from the
        // figures above. A close that expected 500 and counted 480 prints -20, even if the day's
        // figures have since changed.
        const DayClose& standing = closes.first();
        add(printout, layout.captionAndFigure(QStringLiteral("Cash counted"), standing.counted.text()),
            ReceiptText::Style::Bold);
        add(printout, layout.captionAndFigure(QStringLiteral("Difference"), standing.difference().text()),
            ReceiptText::Style::Bold);
        add(printout, layout.wrapped(QStringLiteral("Closed by %1 at %2").arg(standing.closedBy, standing.closedAt)));
        // The heading appears only when there is something to put under it.
        if (closes.size() > 1)
            add(printout, {layout.rule(QLatin1Char('-')), QStringLiteral("Earlier closes")});
        // Starts at 1 because close 0, the one that stands, is printed above.
        for (qsizetype older = 1; older < closes.size(); ++older) {
            const DayClose& close = closes.at(older);
            add(printout, layout.wrapped(QStringLiteral("%1 %2").arg(close.closedAt, close.closedBy)));
            add(printout, layout.wrapped(QStringLiteral("Expected %1, counted %2")
                                             .arg(close.expected.text(), close.counted.text())));
            // Each earlier close is likewise measured against the cash expected when it was made.
            add(printout, layout.captionAndFigure(QStringLiteral("Difference"), close.difference().text()));
        }
    }
    add(printout, {layout.rule(QLatin1Char('='))});
    return printout;
}

} // namespace zelvor
