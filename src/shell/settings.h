#pragma once

#include <QString>

namespace zelvor {

// The program's settings file, zelvor.ini beside the program (INI, general section).
struct Settings {
    // Kept for a database server; an SQLite file carries no password. Never logged or shown.
    QString password;
    // Empty: the system's default print queue; a path: a device or file; else a queue name.
    QString printer;
    // Empty: the system's short date pattern with a four-digit year; else a Qt date pattern.
    QString dateFormat;
};

// Reads the settings file, first creating it with the shipped values when it is missing.
// A created file is readable by its owner only.
Settings loadSettings(const QString& path);

} // namespace zelvor
