// The model's operator factors as text, for tests: "<title>{lag:coef ...}"
// in factor order, "?" for a coefficient not set, "F" after a fixed one.
#pragma once

#include <cstdio>
#include <string>

#include "records/regarima.h"

namespace tvka {

inline std::string oprdesc() {
  std::string s;
  for (i32 f = 1; f <= cmdl.nopr; ++f) {
    if (!s.empty()) s += " ";
    s.append(cmdl.oprtxt.c + cmdl.oprtpt(f - 1) - 1, cmdl.oprtpt(f) - cmdl.oprtpt(f - 1));
    s += "{";
    for (i32 k = cmdl.oprptr(f - 1); k < cmdl.oprptr(f); ++k) {
      if (k > cmdl.oprptr(f - 1)) s += " ";
      char b[40];
      if (cmdldt.oprcof(k) == dnotst)
        std::snprintf(b, sizeof b, "%d:?", cmdl.oprlag(k));
      else
        std::snprintf(b, sizeof b, "%d:%g", cmdl.oprlag(k), cmdldt.oprcof(k));
      s += b;
      if (cmdl.oprfix(k)) s += "F";
    }
    s += "}";
  }
  return s;
}

}  // namespace tvka
