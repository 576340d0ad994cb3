// A model saved by one run and read back by a second run under the same
// spec: the first run's spec is the common part (series, transformation,
// outlier search, ...) with the model part, which saves the model with
// estimate{ save=(mdl) }; the second's is the common part with the model
// read from that file, every value fixed, and saved again.  The model read
// back is the model saved when the second file equals the first with each
// value marked fixed.
#pragma once

#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {

struct mdlrt {
  result a, b;          // the saving run and the reading run
  std::string amdl;     // the model file of the saving run
  std::string bmdl;     // the model file of the reading run
};

// A model file, each line ended by a newline, without the "f" that marks a
// fixed value (after its last digit: "td1coef" keeps its f).
inline std::string unfixed(const std::string& mdl) {
  std::string o;
  for (const std::string& l : split(mdl)) {
    const std::size_t n = l.size();
    const bool mark = n >= 2 && l[n - 1] == 'f' && l[n - 2] >= '0' && l[n - 2] <= '9';
    o += (mark ? l.substr(0, n - 1) : l) + "\n";
  }
  return o;
}

// Runs a.spc (common + model) and then b.spc (common + the model of a.mdl)
// in dir.
inline mdlrt saveread(const tmpdir& dir, const std::string& common, const std::string& model) {
  mdlrt r;
  write(dir / "a.spc", common + model);
  r.a = run(dir.dir, {"a"});
  r.amdl = unfixed(slurp(dir / "a.mdl"));
  write(dir / "b.spc", common + "estimate{ file=\"a.mdl\" fix=all save=(mdl) }\n");
  r.b = run(dir.dir, {"b"});
  r.bmdl = unfixed(slurp(dir / "b.mdl"));
  return r;
}

// Whether a run ended with its closing line for the spec file name.spc.
inline bool complete(const result& r, const std::string& name) {
  return r.status == 0 && !r.out.empty() &&
         r.out.back() == " Execution complete for " + name + ".spc";
}

}  // namespace tvka::runtest
