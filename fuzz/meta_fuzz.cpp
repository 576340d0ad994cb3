// Fuzz target: an input metafile or a data metafile.
//
// Input: byte 1 chooses the run (bit 1 a data metafile against the spec
// m.spc, else an input metafile; bit 2 -v; bit 3 -c; bit 4 -s); the rest is
// the metafile.  Every "/" of it is turned into "_", so that the names it
// gives stay in the target's own directory, where the example specs and
// the data files of the tests lie.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvka::fuzz::fzinit();
  // the spec that a data metafile's entries run: any monthly series
  tvka::fuzz::fzfile("m.spc", std::string("series{ start=1990.jan }\nlnt{ }\n"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int flags = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (char& c : text)
    if (c == '/') c = '_';
  const bool ldata = flags & 1;
  tvka::fuzz::fzfile(ldata ? "m.dta" : "m.mta", text);
  std::vector<const char*> args;
  if (ldata) {
    args = {"-i", "m", "-d", "m"};
  } else {
    args = {"-m", "m"};
  }
  if (flags & 2) args.push_back("-v");
  if (flags & 4) args.push_back("-c");
  if (flags & 8) args.push_back("-s");
  tvka::fuzz::fzrun(args);
  return 0;
}
