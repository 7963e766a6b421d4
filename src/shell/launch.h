#pragma once

namespace zelvor {

// The whole run of the program from its command line to its end; returns the exit code.
int launch(int argc, char* argv[]);

} // namespace zelvor
