/*
 * Each reader turns the 1-based choice from rdchc into a stored code; a result of zero or less
 * stores nothing.
 */
#include "spec/srsarg.h"

#include "records/regarima.h"
#include "records/spec.h"
#include "spec/argrd.h"
#include "util/errors.h"

namespace tvka {

void rdsdif(bool& ok) {
  const i32 k = rdchc(dspdif, "Available options for difference are yes or no.", ok);
  if (k == 1) {
    // The order in rho.spcdif stays untouched, so while it is notset sddiff can still derive it
    // from the model.
    lntmsc.spcdif = true;
  } else if (k == 2) {
    lntmsc.spcdif = true;
    rho.spcdif = 1;
  } else if (k == 3) {
    lntmsc.spcdif = false;
    rho.spcdif = 0;
  }
}

void rdspsr(bool& ok) {
  bool bad = false;
  const i32 k = rdchc(dspsrs, "Improper entry found for the spectrumseries argument.", ok, &bad);
  if (k > 0) {
    // Names and table names fold onto codes 0 to 3: a19 is choice 6, and 5 % 4 = 1, the code of
    // outlieradjoriginal.
    rho.spcsrs = (k - 1) % 4;
  } else if (bad) {
    errlin("        Valid entries for spectrumseries are a1, a19, b1, e1, original,");
    errlin("        outlieradjoriginal, adjoriginal, or modoriginal.");
  }
}

void rdsptp(bool& ok) {
  const i32 k = rdchc(dsptyp, "Available options for spectrumtype are periodogram or arspec.", ok);
  if (k > 0) rho.spctyp = k - 1;
}

void rdstyp(bool& ok) {
  const i32 k = rdchc(dstype, "Available options for type are flow or stock.", ok);
  if (k > 0) cmdl.srstyp = k;
}

void rdtrim(i32& ktrim, bool& ok) {
  const i32 k = rdchc(dtrim, "Available options for trimzero are yes, span or no.", ok);
  if (k > 0) ktrim = k - 1;
}

}  // namespace tvka
