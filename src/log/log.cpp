/*
 * Defines the logging categories once, under the names that filter rules match.
 */
#include "log/log.h"

Q_LOGGING_CATEGORY(logStart, "zelvor.start")
Q_LOGGING_CATEGORY(logMessage, "zelvor.message")
Q_LOGGING_CATEGORY(logDatabase, "zelvor.database")
Q_LOGGING_CATEGORY(logBackup, "zelvor.backup")
Q_LOGGING_CATEGORY(logPrint, "zelvor.print")
