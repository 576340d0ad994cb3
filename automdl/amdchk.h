// The checks the automatic modelling simplifies its models with: unit
// roots of the AR factors (also the differencing identification's first
// stage), roots near the unit circle, insignificant highest-lag ARMA
// coefficients, the constant, and insignificant trading-day, Easter and
// constant regressors.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Counts the unit roots of the AR factors: a root of modulus at most ulim,
// |imaginary part| at most 0.05 and positive real part is a nonseasonal
// (factor span 1) or seasonal unit root; of the other roots with |imaginary
// part| at most 0.02 and positive real part, rmr and rms get the largest
// 1/modulus of each kind (-999 when none).  ok is cleared when a factor's
// roots were not all found.
void chkrt1(i32& nur, i32& nus, double& rmr, double& rms, bool& ok, double ulim);

// Roots of modulus at most 1/0.95 in the nonseasonal AR, seasonal AR,
// nonseasonal MA and seasonal MA polynomials, counted by polynomial.
struct urtcnt {
  i32 ar = 0, sar = 0, ma = 0, sma = 0;
};
// Counts those roots of the model now set up.
urtcnt chkurt();

// Index of a regression group by title: whole (case-blind), or with
// lead also the first group that begins with it; 0 when none.
i32 amdgrp(const char* title, bool lead);

// Drops insignificant highest-lag ARMA coefficients of the final model:
// returns how many (0 or the number of marked polynomials) and sets the
// model up with the lowered orders p, q, P, Q; nspobs the model span.
i32 tstmd2(i32 nspobs, i32& p, i32& q, i32& bp, i32& bq);

// The t-value of the derived trading-day coefficient of group g.
double tstdrv(i32 g);

// Whether the model keeps a constant: adds "Constant" when missing,
// estimates, and keeps it when |t| >= 1.96 (1.6 with lim non-zero); a fit
// that does not converge removes it with a note.  lprt: the texts of the
// calling table.
void chkmu(fvec<double> trnsrs, i32& frstry, fvec<double> a, i32& na, i32& nefobs, i32 lim,
           bool lprt);

// Removes insignificant trading-day, Easter and constant regressors (stage
// 0 the default-model limits, 1 the final ones); nrm counts the kinds
// removed; the regressors are rebuilt when it is positive.
void pass0(fvec<double> trnsrs, i32& frstry, i32& nrm, i32 stage, bool lprt);

}  // namespace tvka
