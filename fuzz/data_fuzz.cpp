// Fuzz target: a series data file in each layout, read through a series
// spec in input-check mode.
//
// Input: byte 1 chooses the layout (its value mod 16: 0 a record format,
// 1 to 15 the named layouts in the order of their codes); byte 2 chooses
// the series spec's other arguments (bits 1-2 the period: none, 12, 4, 1;
// bit 3 a start date; bits 4-5 trimzero: not given, yes, span, no; bit 6
// precision=2; bit 7 name="ABC", the label of the card fixtures; bit 8
// yr2000=no).  For a record format the text up to the first line end is
// the format; the rest of the input is the data file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness.h"

namespace {

const char* const layouts[16] = {
    nullptr, "1r",      "2r",  "1l",      "2l",  "cansim",    "datevalue",      "tvksave",
    "cs",    "tramo",   "cansim2", "cs2", "2l2", "freecomma", "datevaluecomma", "free"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvka::fuzz::fzinit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int layout = data[0] % 16;
  const int flags = data[1];
  const char* p = reinterpret_cast<const char*>(data) + 2;
  std::size_t n = size - 2;
  std::string fmt;
  if (layout == 0) {
    std::size_t k = 0;
    while (k < n && p[k] != '\n') ++k;
    // the format stands between double quotes on one spec line
    for (std::size_t j = 0; j < k && fmt.size() < 120; ++j)
      if (p[j] != '"' && p[j] != '\r' && p[j] != '#') fmt.push_back(p[j]);
    if (fmt.empty()) fmt = "(f8.0)";
    p += k < n ? k + 1 : k;
    n -= k < n ? k + 1 : k;
  } else {
    fmt = layouts[layout];
  }
  tvka::fuzz::fzfile("d.dat", p, n);

  static const char* const periods[4] = {"", " period=12", " period=4", " period=1"};
  static const char* const starts[4] = {" start=1990.jan", " start=1990.jan", " start=1990.1",
                                        " start=1990"};
  static const char* const spans[4] = {" span=(1990.jan,1995.dec)", " span=(1990.jan,1995.dec)",
                                       " span=(1990.1,1995.4)", " span=(1990,1995)"};
  static const char* const trims[4] = {"", " trimzero=yes", " trimzero=span", " trimzero=no"};
  const int per = flags & 3;
  const int trim = (flags >> 3) & 3;
  std::string spec = "series{ file=\"d.dat\" format=\"" + fmt + "\"\n ";
  spec += periods[per];
  if (flags & 4) spec += starts[per];
  spec += trims[trim];
  if (trim == 2) spec += spans[per];
  if (flags & 32) spec += " precision=2";
  if (flags & 64) spec += " name=\"ABC\"";
  if (flags & 128) spec += " yr2000=no";
  spec += "\n}\n";
  tvka::fuzz::fzfile("t.spc", spec);
  tvka::fuzz::fzrun({"t", "-v"});
  return 0;
}
