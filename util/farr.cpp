/*
 * Formats an internal error's message into the exception object and throws it.
 */
#include "util/farr.h"

#include <cstdio>

namespace tvka {

void oob(long long i, long long lo, long long hi) {
  internal_error e;
  std::snprintf(e.text, sizeof e.text, "array index %lld outside its bounds %lld to %lld", i, lo,
                hi);
  throw e;
}

void interr(const char* text) {
  internal_error e;
  // Text past 199 characters is cut; percent signs in it stay literal.
  std::snprintf(e.text, sizeof e.text, "%s", text);
  throw e;
}

}  // namespace tvka
