#include "adjust/force.h"

#include "spec/options.h"
#include "util/errors.h"

namespace tvka {

namespace {

void noforc() {
  wrnlin("NOTE: Forcing the yearly totals of the seasonally adjusted series is not part", true);
  wrnlin("      of this version of the program; the adjusted series is not forced.");
  frccmn.kfrc = 0;
}

}  // namespace

void qmap(const srs840&, const srs840&, srs840&, i32, i32, i32, i32& ffirst, i32& flast, i32) {
  ffirst = flast = 0;
  noforc();
}

void qmap2(const srs840&, const srs840&, srs840&, i32, i32, i32, i32) { noforc(); }

void rndsa(const srs840&, srs840&, i32, i32, bool& ok) {
  wrnlin("NOTE: Rounding the seasonally adjusted series is not part of this version of", true);
  wrnlin("      the program; the adjusted series is not rounded.");
  ok = false;
}

}  // namespace tvka
