/*
 * Lays a bill out as styled lines of fixed-pitch text for a given paper width. billReceipt() goes
 * through the bill from the shop's name to the totals, has the layout wrap or pad each piece, and
 * collects the lines with their styles. Names and captions give way by wrapping, while figures are
 * padded but not shortened, so a figure wider than its column makes the text around it move or the
 * line grow. The width usually starts as a setting, read by printProfileNamed() and turned into
 * characters by lineWidth().
 */
#include "print/receiptlayout.h"

#include <algorithm>

namespace zelvor {

namespace {

constexpr int kReportWidth = 40;
// A name is not squeezed into fewer characters to a line than this beside its figures.
constexpr int kNarrowestName = 8;

// A text as wide as the field or wider comes back whole, so a long figure loses no digits.
QString rightAligned(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

void add(ReceiptDocument& document, const QStringList& texts, ReceiptText::Style style = ReceiptText::Style::Plain)
{
    for (const QString& text : texts)
        document.lines.append({text, style});
}

} // namespace

// Case and surrounding spaces do not matter. An unknown text gives nothing rather than a default,
// so the caller can tell a mistyped setting from an empty one.
std::optional<PrintProfile> printProfileNamed(const QString& setting)
{
    const QString name = setting.trimmed().toLower();
    if (name.isEmpty() || name == QLatin1String("lineprinter"))
        return PrintProfile::LinePrinter;
    if (name == QLatin1String("receipt80"))
        return PrintProfile::Receipt80;
    if (name == QLatin1String("receipt58"))
        return PrintProfile::Receipt58;
    return std::nullopt;
}

int lineWidth(PrintProfile profile)
{
    switch (profile) {
    case PrintProfile::Receipt80:
        return 48;
    case PrintProfile::Receipt58:
        return 32;
    case PrintProfile::LinePrinter:
        break;
    }
    return kReportWidth;
}

QStringList ReceiptLayout::wrapped(const QString& text) const
{
    return wrapped(text, m_width);
}

// Broken after the last space that fits, or, for a word longer than the line, inside it.
QStringList ReceiptLayout::wrapped(const QString& text, int width) const
{
    QStringList lines;
    QString rest = text.trimmed();
    // The width must be at least 1: at 0 a pass would cut nothing off and the loop would not end.
    while (rest.size() > width) {
        // One character more than the width is searched, so a space right after a full line
        // counts. At width 6, "COPPER WIRE" has its space at 6 and splits into "COPPER" and
        // "WIRE".
        int cut = int(rest.left(width + 1).lastIndexOf(QLatin1Char(' ')));
        if (cut <= 0)
            cut = width;
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    // There is at least one line, an empty one for an empty text; item() relies on that when it
    // writes to the first.
    lines << rest;
    return lines;
}

QStringList ReceiptLayout::captionAndFigure(const QString& caption, const QString& figure) const
{
    // The 1 keeps a space between the two. At width 32, "TOTAL" and "1250.00" need 13, so the
    // figure is padded to the remaining 27.
    if (caption.size() + 1 + figure.size() <= m_width)
        return {caption + rightAligned(figure, m_width - int(caption.size()))};
    QStringList lines = wrapped(caption);
    lines << rightAligned(figure, m_width);
    return lines;
}

ReceiptLayout::Columns ReceiptLayout::columns() const
{
    // With the two spaces between them the columns take 28 or 22 characters. Beside them and one
    // more space, a name has 19 at width 48, 17 at width 40 and 9 at width 32.
    return m_width >= 48 ? Columns{6, 9, 11} : Columns{4, 7, 9};
}

QString ReceiptLayout::figures(const QString& qty, const QString& rate, const QString& amount) const
{
    const Columns widths = columns();
    return rightAligned(qty, widths.qty) + QLatin1Char(' ') + rightAligned(rate, widths.rate) + QLatin1Char(' ')
           + rightAligned(amount, widths.amount);
}

QStringList ReceiptLayout::item(const QString& name, const QString& qty, const QString& rate,
                                const QString& amount) const
{
    const QString numbers = figures(qty, rate, amount);
    // Measured from the actual figures, since one that overflows its column leaves the name less
    // room.
    const int nameWidth = m_width - int(numbers.size()) - 1;
    QStringList lines;
    // A short name needs only its own length. If 6 characters are left, "FUSE" stays beside its
    // figures but a ten-letter name goes above them. The second test covers an empty name, for
    // which the first would accept a width of 0.
    if (nameWidth >= std::min(int(name.size()), kNarrowestName) && nameWidth >= 1) {
        lines = wrapped(name, nameWidth);
        // Padding to one more than the name's width puts the figures against the right edge;
        // further lines of the name follow below without figures.
        lines[0] = lines[0].leftJustified(nameWidth + 1, QLatin1Char(' ')) + numbers;
        return lines;
    }
    lines = wrapped(name);
    if (numbers.size() <= m_width) {
        lines << rightAligned(numbers, m_width);
    } else {
        // Figures too wide for one line of their own: the quantity and rate, then the amount.
        lines << rightAligned(qty + QStringLiteral(" x ") + rate, m_width) << rightAligned(amount, m_width);
    }
    return lines;
}

QString ReceiptLayout::itemHeadings(const QString& name, const QString& qty, const QString& rate,
                                    const QString& amount) const
{
    const QString numbers = figures(qty, rate, amount);
    // The name's heading is cut if need be, because the headings have to stay on one line.
    return name.leftJustified(m_width - int(numbers.size()), QLatin1Char(' '), true) + numbers;
}

ReceiptDocument billReceipt(const ReceiptBill& bill, const ReceiptLayout& layout, bool reprint, bool openDrawer)
{
    ReceiptDocument receipt;
    receipt.title = bill.title;
    // Asking for the drawer is not enough: the bill must also be a cash sale.
    receipt.openDrawer = openDrawer && bill.cash;
    // Double height takes a line's width as it is: the name is wrapped as any other text.
    add(receipt, layout.wrapped(bill.shopName), ReceiptText::Style::Title);
    add(receipt, layout.wrapped(bill.shopAddress));
    if (reprint)
        add(receipt, {QStringLiteral("DUPLICATE")}, ReceiptText::Style::Bold);
    add(receipt, {layout.rule(QLatin1Char('='))});
    for (const QString& line : bill.voucher)
        add(receipt, layout.wrapped(line));
    // value() gives an empty text for a heading that is not in the list, so a short list leaves a
    // blank column.
    add(receipt, {layout.rule(QLatin1Char('=')),
                  layout.itemHeadings(bill.headings.value(0), bill.headings.value(1), bill.headings.value(2),
                                      bill.headings.value(3)),
                  layout.rule(QLatin1Char('-'))});
    for (const ReceiptBill::Line& line : bill.lines)
        add(receipt, layout.item(line.name, line.qty, line.rate, line.amount));
    add(receipt, {layout.rule(QLatin1Char('-'))});
    for (const ReceiptBill::Figure& total : bill.totals)
        add(receipt, layout.captionAndFigure(total.caption, total.figure), ReceiptText::Style::Bold);
    add(receipt, {layout.rule(QLatin1Char('='))});
    return receipt;
}

} // namespace zelvor
