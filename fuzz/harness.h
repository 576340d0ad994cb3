// What every fuzz target shares: a private working directory holding the
// sample files its inputs may name, a bound on the size of every file the
// program writes, and the whole program run in-process on the command line
// the target builds.
//
// Faults a target turns into crashes, besides those of the sanitizers:
// - an internal error (intfail: an index out of bounds and the like);
// - a file written past fzfsiz bytes, endless output above all (the
//   process limit RLIMIT_FSIZE raises SIGXFSZ, which libFuzzer reports);
// - a run that does not end (libFuzzer's -timeout).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvka::fuzz {

// The most bytes any file of a run may hold.
constexpr long fzfsiz = 16L << 20;

// Makes the working directory (under $TVKA_FUZZ_DIR, else /tmp), copies the
// sample files into it, makes it the current directory, sets the file-size
// bound and the internal-error hook.  Called once, from
// LLVMFuzzerInitialize.
void fzinit();

// Writes text into the file name of the working directory.
void fzfile(const char* name, const char* text, std::size_t n);
inline void fzfile(const char* name, const std::string& text) {
  fzfile(name, text.data(), text.size());
}

// Runs the program on the arguments (without the program name) with the
// screen sent to a file of the working directory, rewritten for each run.
void fzrun(const std::vector<const char*>& args);

}  // namespace tvka::fuzz
