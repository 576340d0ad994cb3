/*
 * Ends the run with an error as soon as one of the irregular-regression services is called. The
 * entry points ignore their arguments and only name the refused step to noxreg, so no caller gets
 * factors back.
 */
#include "xreg/xrgdrv.h"

#include "util/errors.h"
#include "util/ffmt.h"

namespace tvka {

namespace {

// The text in what must read as the subject of the sentence that the next message line continues.
[[noreturn]] void noxreg(const char* what) {
  fline l;
  l.a("ERROR: ").a(what);
  errlin(l.c_str(), true);
  errlin("       is not part of this version of the program; the series cannot be");
  errlin("       adjusted as the spec asks.");
  abend();
}

}  // namespace

void xrgdrv(bool, bool, i32, i32, bool) {
  noxreg("The irregular-component regression or the Lunet Easter adjustment");
}

void lntmdl(farr<double, 1, nobsmx>&, i32, i32, bool, i32, i32&, const farr<i32, 1, nobsmx>&, i32,
            bool) {
  noxreg("The irregular-component regression");
}

void pritd(const farr<double, 1, 7>&, farr<double, 1, nobsmx>&, i32, i32, const farr<i32, 1, 2>&,
           i32, bool, i32, i32) {
  noxreg("The prior trading-day adjustment");
}

}  // namespace tvka
