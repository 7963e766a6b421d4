#pragma once

#include <QLoggingCategory>

// What the program writes to its log, one category per subject, so support can filter by it
// (QT_LOGGING_RULES="zelvor.print=false", say).
Q_DECLARE_LOGGING_CATEGORY(logStart)    // zelvor.start: the program's start and end
Q_DECLARE_LOGGING_CATEGORY(logMessage)  // zelvor.message: every message and question shown
Q_DECLARE_LOGGING_CATEGORY(logDatabase) // zelvor.database: statements the engine refused
Q_DECLARE_LOGGING_CATEGORY(logBackup)   // zelvor.backup: copies of the database
Q_DECLARE_LOGGING_CATEGORY(logPrint)    // zelvor.print: printouts
