#pragma once

#include "store/engine.h"

#include <QString>
#include <QVariant>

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
    // lineprinter, receipt80 or receipt58.
    QString printProfile;
    // A cash sale's receipt opens the drawer of the receipt printer.
    bool cashDrawer = false;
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
// A file that names a server, or has a section that looks like [server], is read strictly, so that
// it never leads to the SQLite file by a misreading: a [server] header spelt otherwise, a line of
// that section that is no key=value, a value the settings reader would take apart (a ", a comma, a
// semicolon or a backslash outside the writer's form: double quotes with \" and \\), or a missing
// database, user or password is named (never a password's value) and throws UserError.
Settings loadSettings(const QString& path);

// Creates the settings file with the shipped values when it is missing, readable by its owner
// only: once the start has a database to work on, so that a refused start leaves no file.
void keepShippedSettings(const QString& path);

// Writes one key of the settings file (an "a/b" key lands in section [a]), leaving the others as they
// are, and leaves the file readable and writable by its owner only, whatever it was before. A file
// with lines the settings reader cannot read is left untouched (a rewrite would lose them): throws
// UserError naming the line.
void writeSetting(const QString& path, const QString& key, const QVariant& value);

// Stores the server's password in the settings file, in the form the settings reader reads back
// exactly, the file owner-only (writeSetting); creates the file with the shipped values first
// when it is missing. Throws UserError when the file cannot be written or reads back otherwise.
void storeServerPassword(const QString& path, const QString& password);

} // namespace zelvor
