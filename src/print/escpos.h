#pragma once

#include "print/codepage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zelvor {

// A receipt printer's commands: the few a bill needs.
namespace escpos {

QByteArray initialise();           // ESC @
QByteArray selectCodePage(int n);  // ESC t n
QByteArray printMode(bool bold, bool doubleHeight); // ESC ! n
QByteArray feedAndCut(int lines);  // GS V 66 n: feeds to the knife and n lines more, then cuts
QByteArray drawerPulse();          // ESC p 0: the drawer on the first connector

// The number a receipt printer selects a code page by, for a character set's usual name
// (IBM437, IBM850, windows-1252, ...); none for a set receipt printers do not carry.
std::optional<int> codePageNumber(const QString& name);
// The character sets receipt printers carry, by the names the codepage setting takes.
QStringList codePageNames();

} // namespace escpos

// One line of a receipt and how it stands out.
struct ReceiptText {
    enum class Style { Plain, Bold, Title };
    QString text;
    Style style = Style::Plain;
};

// A printout for a receipt printer: lines already laid out to its width.
struct ReceiptDocument {
    QString title;
    QVector<ReceiptText> lines;
    // Opens the cash drawer after the cut.
    bool openDrawer = false;

    QStringList texts() const;
};

// The document in the printer's commands: initialised, the code page selected, each line in it
// ended by a line feed, the title lines bold and double height, the bold lines bold, then the
// cut and, when asked for, the drawer pulse.
QByteArray escposBytes(const ReceiptDocument& document, CodePage& codePage, int codePageNumber);

} // namespace zelvor
