/*
 * Turns an outlier name into a type and one or two positions, reading left to right: two letters,
 * a date and, for a ramp, a hyphen and a second date.
 */
#include "io/otlnam.h"

#include "io/inpter.h"
#include "util/convert.h"

namespace tvka {

namespace {


// "<head>"<name>"<tail>" as an input error without position.
void report(const char* head, const char* name, i32 n, const char* tail) {
  imsg m;
  m.a(head).a("\"").a(name, n).a("\"").a(tail);
  inpter(ERRNOP, 0, 0, m.b, m.n);
}

}  // namespace

void rdotlr(const char* name, const idate& start, i32 sp, i32& type, i32& k1, i32& k2,
            bool& ok, i32 n) {
  k2 = 0;
  k1 = 0;
  ok = true;
  type = OTNONE;
  static const char* const kinds = "aolstcrpmv";
  if (n >= 2) {
    const char a = lower(name[0]), b = lower(name[1]);
    // The pair at t gives type t + 1: "tc" is pair 2, so type 3, OTTC.
    for (i32 t = 0; t < 5; ++t)
      if (kinds[2 * t] == a && kinds[2 * t + 1] == b) type = t + 1;
  }
  if (type == OTNONE) {
    report("Outlier type, ", name, n, " is not an AO, LS, TC, or Rp.");
    ok = false;
    return;
  }
  i32 pos = 3;
  idate d;
  bool dok = false;
  ctodat(name, n, sp, pos, d, dok);
  if (!dok) {
    report("Outlier ", name, n, " does not occur on a valid date.");
    ok = false;
    return;
  }
  i32 k = 0;
  dfdate(d, start, sp, k);
  k1 = k + 1;
  if (type != OTRP) return;
  // ctodat has moved pos past the first date. pos counts from 1, hence name[pos - 1], and testing
  // pos > n first keeps the read inside the name.
  if (pos > n || name[pos - 1] != '-') {
    report("", name, n, " is an invalid ramp outlier.");
    ok = false;
    return;
  }
  ++pos;
  ctodat(name, n, sp, pos, d, dok);
  if (!dok) {
    report("Ramp outlier ", name, n, " does not have a valid end date.");
    ok = false;
    return;
  }
  dfdate(d, start, sp, k);
  k2 = k + 1;
}

}  // namespace tvka
