#pragma once

#include "trial.h"

#include <QString>

namespace zelvor::bench {

class Shop;

// How many rows of a list the memory probe scrolls through.
constexpr int kScrolledRows = 100'000;

// The program started as a process of its own on the shop's folder until its Sales screen is shown
// (its --quit-when-shown), and a bare Qt program of the same kind started the same way: their
// times, and their largest resident memory.
Trial wholeProcessStart(Shop& shop);
Trial bareMdiProcess(Shop& shop);
Trial startUpMemory(Shop& shop);
Trial bareMdiMemory(Shop& shop);

// The largest resident memory of a program started on the shop, once started and after its
// longest list (every product) is scrolled through kScrolledRows rows: a process of its own each run.
Trial memoryAfterScrolling(Shop& shop);
Trial memoryAtStartUp(Shop& shop);
// That process: writes "<start-up MB> <scrolled MB>" to `out`; returns its exit code.
int runMemoryProbe(const QString& folder, const QString& out);

// Closing the program with its backup, after nothing was changed, and after a change (the figure
// then in milliseconds per gigabyte of database).
Trial closeUnchanged(Shop& shop);
Trial closeChanged(Shop& shop);
// A plain copy of the database file, which closing after a change is measured against (the figure
// in milliseconds per gigabyte).
Trial plainCopy(Shop& shop);

// A screen opened from the menu of a started program.
Trial openScreen(Shop& shop, const QString& formName);
// The first letter typed into the Sales screen's product field right after a start, its list filled.
Trial firstKeystroke(Shop& shop);

} // namespace zelvor::bench
