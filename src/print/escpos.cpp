/*
 * Turns a laid-out receipt into the bytes a receipt printer obeys. Small builders each return one
 * command, and escposBytes() strings them together around the encoded text, sending a print mode
 * only where the style changes. The code page number and the CodePage it is given have to mean the
 * same set, or the printer shows other characters than the ones encoded.
 */
#include "print/escpos.h"

#include <utility>

namespace zelvor {

namespace escpos {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr char kBoldBit = 0x08;
constexpr char kDoubleHeightBit = 0x10;
constexpr char kFeedAndCut = 66;
// The drawer's pulse: on for 50 ms, off for 500 ms (in units of 2 ms).
constexpr char kPulseOn = 25;
// The cast keeps the byte 0xFA where char is signed and cannot hold 250.
constexpr char kPulseOff = char(250);

struct KnownCodePage {
    const char* name;
    int number;
};

// The numbers of the common receipt printer's code page table.
const KnownCodePage kCodePages[] = {
    {"IBM437", 0},  {"IBM850", 2},        {"IBM860", 3},  {"IBM863", 4},  {"IBM865", 5},
    {"windows-1252", 16}, {"IBM866", 17}, {"IBM852", 18}, {"IBM858", 19},
};

// "cp850", "CP-850", "ibm850" and "850" name the same set.
QString bareName(const QString& name)
{
    // For example, "Windows-1252" becomes "windows1252" and then "1252", so the bare number
    // matches as well.
    QString bare = name.trimmed().toLower();
    bare.remove(QLatin1Char('-'));
    for (const char* prefix : {"ibm", "cp", "windows"})
        if (bare.startsWith(QLatin1String(prefix)))
            return bare.mid(int(qstrlen(prefix)));
    return bare;
}

QByteArray bytes(std::initializer_list<char> list)
{
    // The length is passed along because a command may contain a zero byte, as the drawer pulse
    // does, which would end a C string early.
    return QByteArray(std::data(list), qsizetype(list.size()));
}

} // namespace

QByteArray initialise()
{
    return bytes({kEsc, '@'});
}

QByteArray selectCodePage(int n)
{
    return bytes({kEsc, 't', char(n)});
}

QByteArray printMode(bool bold, bool doubleHeight)
{
    // The byte sets the whole mode, not a change to it: bold with double height is 0x18, and 0
    // goes back to plain.
    return bytes({kEsc, '!', char((bold ? kBoldBit : 0) | (doubleHeight ? kDoubleHeightBit : 0))});
}

QByteArray feedAndCut(int lines)
{
    return bytes({kGs, 'V', kFeedAndCut, char(lines)});
}

QByteArray drawerPulse()
{
    return bytes({kEsc, 'p', 0, kPulseOn, kPulseOff});
}

std::optional<int> codePageNumber(const QString& name)
{
    const QString bare = bareName(name);
    // Both sides are reduced to the bare name, so the table can keep the usual spellings.
    for (const KnownCodePage& known : kCodePages)
        if (bareName(QLatin1String(known.name)) == bare)
            return known.number;
    return std::nullopt;
}

QStringList codePageNames()
{
    QStringList names;
    for (const KnownCodePage& known : kCodePages)
        names << QLatin1String(known.name);
    return names;
}

} // namespace escpos

QStringList ReceiptDocument::texts() const
{
    QStringList texts;
    for (const ReceiptText& line : lines)
        texts << line.text;
    return texts;
}

QByteArray escposBytes(const ReceiptDocument& document, CodePage& codePage, int codePageNumber)
{
    constexpr int kLinesPastTheKnife = 3;
    QByteArray out = escpos::initialise() + escpos::selectCodePage(codePageNumber);
    // Matches the printer's state after initialising, so a receipt that starts with plain lines
    // sends no mode command for them.
    ReceiptText::Style current = ReceiptText::Style::Plain;
    for (const ReceiptText& line : document.lines) {
        if (line.style != current) {
            // Title takes both bits and Bold only the first: the styles Title, Bold, Plain in turn
            // send 0x18, 0x08 and 0.
            out += escpos::printMode(line.style != ReceiptText::Style::Plain, line.style == ReceiptText::Style::Title);
            current = line.style;
        }
        out += codePage.encode(line.text);
        out += '\n';
    }
    // A receipt may end on bold totals; the mode is put back so that it does not outlast the
    // document.
    if (current != ReceiptText::Style::Plain)
        out += escpos::printMode(false, false);
    out += escpos::feedAndCut(kLinesPastTheKnife);
    if (document.openDrawer)
        out += escpos::drawerPulse();
    return out;
}

} // namespace zelvor
