#include "util/farr.h"

#include <cstdio>

namespace tvka {

void oob(long i, long lo, long hi) {
  internal_error e;
  std::snprintf(e.text, sizeof e.text, "array index %ld outside its bounds %ld to %ld", i, lo, hi);
  throw e;
}

void interr(const char* text) {
  internal_error e;
  std::snprintf(e.text, sizeof e.text, "%s", text);
  throw e;
}

}  // namespace tvka
