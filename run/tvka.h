// The entry point of the program.
#pragma once

namespace tvka {

// Runs the whole invocation for the given command line.  Always returns 0:
// the outcome of each run is reported in its messages, log and diagnostics.
int tvkmain(int argc, char** argv);

}  // namespace tvka
