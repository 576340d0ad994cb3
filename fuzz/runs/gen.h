// The case generator of the whole-run fuzzer: from a seed and a case
// number, the files of one invocation of the program (spec files, data
// files, model files, metafiles) and its command line.  A case depends on
// nothing but the two numbers and the sample series, so any case can be
// made again to replay a finding.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tvka::runfuzz {

// A sample series as read from its file.
struct sample {
  std::string name;        // file name, e.g. "gas.dat"
  int period = 12;         // 12 or 4
  int year = 0, per = 1;   // first observation
  std::vector<double> v;   // the values
};

// Reads the sample series of the directory (the files listed in samples()
// with their periods and starts); false with a message in err when one is
// missing or empty.
bool ldsmpl(const std::string& dir, std::vector<sample>& out, std::string& err);

// An input that is not a regular file, made in place of a data file a spec
// names: a FIFO with no writer ('p'), a directory ('d'), a link to
// /dev/zero ('z'), or a sparse file of `size` NULs ('0').
struct oddin {
  std::string name;
  char kind = 'p';
  long long size = 0;
};

// One invocation: the files to write into an empty directory, the
// directories to make, the inputs that are not regular files, the
// arguments after the program name, and a short description of what the
// case combines (for the finding reports).
// A case may hold a second invocation (solo, when its args are not
// empty): one entry of the case's metafile run alone, in the directory
// solo.dir inside the case's, which holds the case's files, directories and
// odd inputs again; the files its output base solo.base leaves there must be
// the ones the entry left in the metafile's run (judge.h, jsolo).
struct gsolo {
  std::string dir;
  std::vector<std::string> args;
  std::string base;
};
struct gcase {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> dirs;
  std::vector<oddin> odds;
  std::vector<std::string> args;
  std::string desc;
  gsolo solo;
};

// Generation switches.
struct gopts {
  // Avoid the combinations of the known faults that are being mended
  // elsewhere (the exclusion list in gen.cpp, marked there).
  bool exclude = true;
};

// The case number of the seed.
gcase mkcase(std::uint64_t seed, std::uint64_t num, const std::vector<sample>& pool,
             const gopts& o);

}  // namespace tvka::runfuzz
