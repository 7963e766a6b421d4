#pragma once

#include "print/escpos.h"
#include "print/printout.h"
#include "shop/reports/dayclose.h"
#include "shop/values/textrows.h"

namespace zelvor {

class DateFormat;

// The day's figures as the screen lists them: what, how many, worth how much; then the cash.
TextRows dayFigureRows(const DayFigures& figures);
// The day's closes, the newest (the one that stands) first.
TextRows dayCloseRows(const QVector<DayClose>& closes);

// The day close on paper, laid out to width characters: the figures, the cash expected and, when
// the day was closed, the cash counted and the difference of the close that stands, then the
// earlier closes.
ReceiptDocument dayClosePrintout(const DayFigures& figures, const QVector<DayClose>& closes, const ShopHeader& shop,
                                 const DateFormat& dates, int width);

} // namespace zelvor
