// Chi-square (Wald) tests that the coefficients of a group of regressors
// are jointly zero, and the table "Chi-squared Tests for Groups of
// Regressors" with its diagnostics keys.
//
// The estimated-model report inverts the cross products of the estimated
// (not fixed) regression columns into XPXINV, packed upper storage in
// column order (element (i, j), i <= j, at i + j(j-1)/2), and maps each
// regression column to its position there in REGIDX (notset for a fixed
// column).  The covariance of the estimates is cmdldt.var times XPXINV.  A
// test's membership map has the same shape: the column's position when it
// belongs to the test, notset otherwise.
#pragma once

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

using xpxarr = farr<double, 1, pxpx>;
using rgiarr = farr<i32, 1, ncolmx>;

// The Wald statistic b' S^-1 b / var of the member columns of first..last
// (S their block of XPXINV, b their coefficients) and its chi-square
// p-value with as many degrees of freedom as members.  status is 0, or the
// first non-positive pivot of S, with chi and p left as they were.
// allmem: every column of the range is a member (a user-defined set of one
// block); the members' positions are taken from the map either way.
void chitst(const xpxarr& xpxinv, i32 first, i32 last, double& chi, double& p,
            const rgiarr& map, bool allmem, i32& status);
// One row of the table of chi-square tests.
struct chirow {
  i32 first = 0;          // notset when every coefficient of the group is fixed
  const char* ttl = "";   // the title of the group
  i32 nttl = 0;           //   and its length
  i32 status = 0;         // the status of the test (0 tested)
  i32 df = 0;             // the degrees of freedom
  double chi = 0.0;       // the statistic
  double p = 0.0;         //   and its p-value
};
// One row of the table when lprt (its heading, width columns wide, first
// while lhdr is set, which it then clears) and, with ldiag, the row's key
// "chi$<title>".
void prtchi(bool lprt, bool& lhdr, i32 width, bool ldiag, const chirow& row);
// The combined tests over several groups: all trading-day regressors, the
// two halves of a change of regime, the seasonal regressors and the kinds of
// user-defined regressors.  lxreg takes the user types of the irregular
// regression (usrxrg.usrxty) in place of the model's (usrreg.usrtyp).
void cmpchi(const xpxarr& xpxinv, const rgiarr& regidx, bool ldiag, bool lprt, bool& lhdr,
            i32 width, bool lxreg);

}  // namespace tvka
