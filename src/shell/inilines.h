#pragma once

#include <QList>
#include <QString>

namespace zelvor {

// One line of the settings file as the settings reader splits it.
struct IniLine {
    int number = 0;
    // The section the line stands in: empty for the lines before the first header and for [General].
    QString section;
    enum class Kind { Blank, Header, Value, Unreadable } kind = Kind::Blank;
    QString header; // a header line's text
    QString key;
    QString value; // as written, between the = and the end of the line
};

// The file's lines; none when it cannot be read.
QList<IniLine> scanIni(const QString& path);

const IniLine* lastValue(const QList<IniLine>& lines, const QString& section, const QString& key);

// What the settings reader would misread in a value as written; empty when it reads it as meant.
// The writer's form: plain text, or double quotes around it, with \" and \\ (and \n, \t, \xHH for
// control characters); outside quotes no comma (a list) and no semicolon (a comment).
// Not strict: only what would make the reader swallow the lines after it (an open double quote).
QString valueProblem(const QString& written, bool strict = true);

// A value as the settings reader gives it back, for a value valueProblem finds nothing in.
QString unquoted(const QString& written);

} // namespace zelvor
