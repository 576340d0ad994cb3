// Fuzz target: a whole spec file, read in input-check mode (tvka t -v).
// The input is the spec file as it stands; the data files of the tests and
// the examples lie beside it, so file= arguments can name them.
#include <cstddef>
#include <cstdint>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvka::fuzz::fzinit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tvka::fuzz::fzfile("t.spc", reinterpret_cast<const char*>(data), size);
  tvka::fuzz::fzrun({"t", "-v"});
  return 0;
}
