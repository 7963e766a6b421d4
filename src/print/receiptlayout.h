#pragma once

#include "print/escpos.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zelvor {

// Which printer the bill is laid out for, by the printprofile setting.
enum class PrintProfile { LinePrinter, Receipt80, Receipt58 };

// lineprinter, receipt80 or receipt58 (an empty setting is the line printer); none for another text.
std::optional<PrintProfile> printProfileNamed(const QString& setting);
// Characters to a line: 48 on 80 mm paper, 32 on 58 mm; 40 for reports on the line printer.
int lineWidth(PrintProfile profile);

// Lays texts out to a receipt's width. A text is never cut: what does not fit on its line goes on
// to the next, broken between words where it can be; a figure is always printed whole.
class ReceiptLayout {
public:
    explicit ReceiptLayout(int width) : m_width(width) {}

    int width() const { return m_width; }
    // The text on as many lines as it needs.
    QStringList wrapped(const QString& text) const;
    QString rule(QChar character) const { return QString(m_width, character); }
    // The caption at the left, the figure at the right of one line, or, when both do not fit,
    // the caption's lines and then the figure at the right of a line of its own.
    QStringList captionAndFigure(const QString& caption, const QString& figure) const;
    // An item: its name's lines, the figures (quantity, rate, amount) at the right of the first
    // of them when they fit beside it, else on a line of their own under the name.
    QStringList item(const QString& name, const QString& qty, const QString& rate, const QString& amount) const;
    // The headings of the item lines, in the columns item() puts its figures in.
    QString itemHeadings(const QString& name, const QString& qty, const QString& rate, const QString& amount) const;

private:
    struct Columns {
        int qty;
        int rate;
        int amount;
    };
    Columns columns() const;
    QString figures(const QString& qty, const QString& rate, const QString& amount) const;
    QStringList wrapped(const QString& text, int width) const;

    int m_width;
};

// The bill as a receipt shows it: the stored voucher's texts, ready to be laid out.
struct ReceiptBill {
    struct Line {
        QString name;
        QString qty;
        QString rate;
        QString amount;
    };
    struct Figure {
        QString caption;
        QString figure;
    };
    QString shopName;
    QString shopAddress;
    QStringList voucher;  // the voucher's number, date and party, a line each
    QStringList headings; // the item lines' four headings
    QVector<Line> lines;
    QVector<Figure> totals;
    QString title;
    // A cash sale, which opens the drawer where one is connected.
    bool cash = false;
};

// The bill on a receipt of the layout's width. A reprint says "DUPLICATE" under the shop's heading.
ReceiptDocument billReceipt(const ReceiptBill& bill, const ReceiptLayout& layout, bool reprint, bool openDrawer);

} // namespace zelvor
