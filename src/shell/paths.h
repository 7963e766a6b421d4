#pragma once

#include "shell/program.h"

#include <QString>

namespace zelvor {

// Where a run of the program was started from, and where it could keep its files instead.
struct ProgramPlace {
    QString programFolder;
    // The running user's own data folder (~/.local/share/zelvor).
    QString userDataFolder;
    // The folder the program is installed under (/usr for the package, /usr/local by default).
    QString installPrefix;
};

// An installed program lies under the install prefix, in a folder of the system's programs, or in
// a bin/ folder beside the share/ files the install puts there (its desktop entry, its icon),
// whatever prefix it was installed to; any other folder is the program's own, a portable copy.
bool isInstalled(const ProgramPlace& place);

// An installed program keeps its files in the user's data folder, whoever runs it, so that no run
// (not even one as root) leaves files in a system folder; a portable copy keeps them beside itself.
// The folder is created when missing; one that cannot be written is a UserError saying what to do.
ProgramFiles chooseProgramFiles(const ProgramPlace& place);

// The place of this run.
ProgramPlace thisProgramPlace();

} // namespace zelvor
