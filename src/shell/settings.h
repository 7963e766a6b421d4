#pragma once

#include <QString>

namespace zelvor {

// The program's settings file, zelvor.ini beside the program (INI, general section).
struct Settings {
    // Kept for a database server; an SQLite file carries no password. Never logged or shown.
    QString password;
    // Empty: the system's default print queue; a path: a device or file; else a queue name.
    QString printer;
    // raw, pages or preview: lines for a line printer, pages for any printer or a PDF file, or
    // the preview first.
    QString printMode;
    // The character set of a raw device or queue; empty: Latin-1 for a device, UTF-8 for a queue.
    QString codePage;
    // The head of the bill and registers.
    QString shopName;
    QString shopAddress;
    // Empty: the system's short date pattern with a four-digit year; else a Qt date pattern.
    QString dateFormat;
};

// Reads the settings file, first creating it with the shipped values when it is missing.
// A created file is readable by its owner only.
Settings loadSettings(const QString& path);

} // namespace zelvor
