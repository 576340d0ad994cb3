// Seasonal filter choice by the moving seasonality ratio (MSR).
#pragma once

#include "filters/srsops.h"
#include "util/records.h"

namespace tvka {

// Mean absolute year-to-year changes of irregular and seasonal, and their
// ratio, per calendar period (optxdp.msrtab) and globally (optxdp.gmsr),
// from si(first .. last).
void vsfa(sref si, i32 first, i32 last, i32 period);
// Correction factors for a year-to-year changes (a >= 2): returns that of
// the irregular, sets cs to that of the seasonal component.
double fis(double& cs, i32 a);
// Chooses the final seasonal filter from the global MSR when msr is in
// force (printing the selection when print is set, writing the
// diagnostics key when diag is set), then fills the D9.A ratios over
// first .. spanlast and filters si into sf over first .. last.
void sfmsr(sref sf, sref si, i32 first, i32 spanlast, i32 last, bool print, bool diag);

}  // namespace tvka
