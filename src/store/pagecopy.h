#pragma once

#include <QString>

namespace zelvor {

class Store;

// Copies the SQLite file store has open into the empty file at path, page for page, as one
// moment of it (the rows still in its journal included), without rebuilding it: a copy costs
// about what copying the file costs. Throws UserError (DbError from the engine), saying why,
// when it cannot.
void copyPages(const Store& store, const QString& path);

// What the engine finds wrong with the finished copy at path; empty when it is sound. Every
// table is checked with its indexes (their pages, records and order), several at once, and the
// list of free pages is walked; nothing is written beside the copy.
QString copyFindings(const QString& path);

} // namespace zelvor
