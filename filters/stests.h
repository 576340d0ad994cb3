// Seasonality tests of the adjustment: the one-way F-tests for stable and
// residual seasonality, the Kruskal-Wallis test, the two-way F-test for
// moving seasonality and the combined test for identifiable seasonality.
//
// Each test prints its own table and verdict to the main output
// (units.unout) when its caller passes print = true, never in a hidden pass;
// a zero mean square ends the test concerned with a note, leaving its fields
// as they were.  `tstint` puts the record back to "no test made" and is
// called once per adjustment, before the passes, so that an earlier
// series' results never stand for this one's.
#pragma once

#include "records/adjust.h"

namespace tvka {

// Resets `tests`: every F and the Kruskal-Wallis statistic 0, their
// probabilities 100 percent, T1 and T2 0, idseas 1.
void tstint();

// Upper-tail probability (0 to 1) of the F distribution with df1 and df2
// degrees of freedom at f, exact for integer degrees of freedom.  f <= 0
// gives 1 and sets f to 0.
double fvalue(double& f, i32 df1, i32 df2);

// Kinds of the one-way F-test.
enum ftkind : i32 { ftd8 = 0, ftres = 1, ftb1 = 2 };

// One-way analysis of variance by calendar period over x(first .. last):
// kind 0 stable seasonality on D8 (tests.fstab, tests.pstab), 2 on B1
// (tests.fb1, tests.pb1), 1 residual seasonality of an adjusted series
// (differences over a quarter of a year, whole range and last three years;
// printed only).
void ftest(const srs840& x, i32 first, i32 last, i32 period, i32 kind, bool print);

// Kruskal-Wallis rank test by calendar period over x(first .. last) (sorts
// x in place over that range; the caller rebuilds it).
void kwtest(srs840& x, i32 first, i32 last, i32 period, bool print);

// Two-way analysis of variance (years by periods) over the complete years of
// first .. last: tests.fmove, tests.pmove.
void mstest(const srs840& x, i32 first, i32 last, i32 period, bool print);

// Combined test for identifiable seasonality from tests.fstab, tests.fmove,
// tests.pstab, tests.pmove and tests.pkw: tests.t1, tests.t2, tests.idseas.
void combft(bool print);

}  // namespace tvka
