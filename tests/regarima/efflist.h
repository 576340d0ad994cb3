// Reading the regression effect list back in tests.
#pragma once

#include <string>

#include "records/regarima.h"
#include "regarima/effects.h"
#include "util/lists.h"

namespace tvka::testing {

// Empties the regression part of the model (the driver's default stage
// does the same at the start of a spec file).
inline void nomdl(i32 sp = 12) {
  cmdl.sp = sp;
  cmdl.nreg = 0;
  cmdl.ncxy = 1;
  intlst(ncolmx, cmdl.coltpt, cmdl.ncoltl);
  intlst(pgrp, cmdl.grpcol, cmdl.ngrp);
  intlst(pgrp, cmdl.grptpt, cmdl.ngrptl);
  cmdl.coltxt.blank();
  cmdl.grptxt.blank();
  cmdl.colfix.fill(false);
  cmdl.coltyp.fill(0);
  cmdldt.b.fill(dnotst);
}

inline std::string coltitle(i32 j) {
  ftext<pcolwk> t;
  i32 n = 0;
  coltl(j, t, n);
  return std::string(t.c, static_cast<size_t>(n));
}

inline std::string grptitle(i32 g) {
  ftext<pgrpwk> t;
  i32 n = 0;
  grptl(g, t, n);
  return std::string(t.c, static_cast<size_t>(n));
}

// The column titles, "|" between them.
inline std::string cols() {
  std::string s;
  for (i32 j = 1; j <= cmdl.nreg; ++j) s += (j > 1 ? "|" : "") + coltitle(j);
  return s;
}

// The groups: "title(first..last)", "|" between them.
inline std::string grps() {
  std::string s;
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    s += (g > 1 ? "|" : "") + grptitle(g) + "(" + std::to_string(cmdl.grpcol(g - 1)) + ".." +
         std::to_string(cmdl.grpcol(g) - 1) + ")";
  }
  return s;
}

// The type codes of the columns, "," between them.
inline std::string types() {
  std::string s;
  for (i32 j = 1; j <= cmdl.nreg; ++j) s += (j > 1 ? "," : "") + std::to_string(cmdl.coltyp(j));
  return s;
}

inline void add(const std::string& ct, const std::string& gt, i32 type, bool nosort = false,
                double b = dnotst, bool fixed = false) {
  adrgef(b, ct.data(), static_cast<i32>(ct.size()), gt.data(), static_cast<i32>(gt.size()), type,
         fixed, nosort);
}

}  // namespace tvka::testing
