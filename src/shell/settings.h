#pragma once

#include "store/engine.h"

#include <QString>

namespace zelvor {

// The program's settings file, zelvor.ini beside the program (INI, general section, and the
// [server] section for a shop kept on a database server).
struct Settings {
    // The database server's password; an SQLite file carries none. Never logged or shown.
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
    // [server] host, port, database and user, with the password above. An empty host keeps the
    // SQLite file beside the program.
    ServerAddress server;

    bool onServer() const { return !server.host.trimmed().isEmpty(); }
};

// Reads the settings file; a missing file reads as the shipped values, and is not created.
Settings loadSettings(const QString& path);

// Creates the settings file with the shipped values when it is missing, readable by its owner
// only: once the start has a database to work on, so that a refused start leaves no file.
void keepShippedSettings(const QString& path);

} // namespace zelvor
