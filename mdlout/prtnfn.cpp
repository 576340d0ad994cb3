/*
 * Words a transformation from its code and power, then sends the wording either to the main output
 * or to the diagnostics file. The printing routine gets its text from the wording routine before
 * it looks at the mode, so both destinations name the transformation alike.
 */
#include "mdlout/prtnfn.h"

#include <cstring>

#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

void trntxt(i32 fcntyp, double lam, char (&t)[32], i32& n) {
  fline l;
  // Codes 3 and 0 are settled before lam is looked at, so the power has no effect on their text.
  if (fcntyp == 3) {
    l.a("log(y/(1-y))");
  } else if (fcntyp == 0) {
    l.a("Automatic selection");
  } else if (dpeq(lam, 0.0)) {
    l.a("Log(y)");
  } else if (dpeq(lam, 1.0)) {
    l.a("No transformation");
  } else if (dpeq(lam, 0.5)) {
    l.a("sqrt(y)");
  } else if (lam >= 0.0) {
    l.f(4, 2, lam).a("^2+((y^").f(4, 2, lam).a(")-1)/").f(4, 2, lam);
  } else {
    l.f(5, 2, lam).a("^2+((y^").f(5, 2, lam).a(")-1)/(").f(5, 2, lam).a(")");
  }
  // The longest wording, a negative power such as -0.50^2+((y^-0.50)-1)/(-0.50), takes exactly 29
  // characters.
  n = l.n > 29 ? 29 : l.n;
  std::memcpy(t, l.b, static_cast<std::size_t>(n));
  t[n] = '\0';
}

void prtnfn(i32 fcntyp, double lam, i32 mode) {
  char t[32];
  i32 n = 0;
  trntxt(fcntyp, lam, t, n);
  fline l;
  if (mode != 0) {
    if (!cstdlg.ldgnop || cstdio.nopen <= 0) return;
    l.a(mode == 1 ? "transform" : "aictrans").a(": ").a(t, n);
    uput(units.undgn, l);
    return;
  }
  const i32 u = units.unout;
  if (rote.lacces) insacd(u, "zero", true);
  if (rote.lcmpct) {
    l.a(" Transformation").a(": ").x(5).a(t, n);
    uput(u, l);
  } else {
    uput(u, " Transformation");
    l.x(2).a(t, n);
    uput(u, l);
  }
  if (rote.lacces) insacd(u, "zero", false);
}

}  // namespace tvka
