// Roots of the model's AR and MA factors, and the root checks.
//
// `roots` finds the roots of one factor polynomial with `rpoly`, the
// three-stage Jenkins-Traub real-polynomial root finder (ACM TOMS
// Algorithm 493) with this program's machine constants (base 10, eta =
// are = mre = 5e-15, infinity 1.797e30, smallest number 1e-38) and degree
// limit 36.  `chkrts` tests factors for stationarity / invertibility by the
// step-down (Schur-Cohn) recursion, independently of the roots; `chkrt2`
// prints the root tables of factors with roots inside the unit circle.
#pragma once

#include "records/regarima.h"

namespace tvka {

using rtarr = farr<double, 1, prtdeg>;
using rtpoly = farr<double, 0, prtdeg>;

// Roots of c(0) + c(1) z + ... + c(m) z^m.  Leading coefficients that test
// equal to zero are dropped first (a degree-1 polynomial with a zero
// leading coefficient has no roots: m = 0, allout true).  Fills, for each
// root i = 1..m, its real and imaginary parts, modulus and frequency
// atan2(im, re) / 6.28318730707959; allout is true when no root has a
// modulus below 1 (a root on the unit circle counts as outside).  When the
// root finder fails it writes " WARNING: Not all zeros of the AR or MA
// polynomial werefound." to the screen (unless quiet) and the main output,
// m becomes the number of roots found, and allout is decided on them.
void roots(const rtpoly& c, i32& m, bool& allout, rtarr& rr, rtarr& ri, rtarr& rm, rtarr& rf);

// Real-polynomial root finder: op(1..degree+1) highest power first.  On
// return zeror/zeroi hold the roots; fail true when the leading
// coefficient tests equal to zero (degree 0) or no shift converged (degree
// then counts the roots found).
void rpoly(const farr<double, 1, prtdeg + 1>& op, i32& degree, rtarr& zeror, rtarr& zeroi,
           bool& fail);

// The polynomial of factor f in z = B^span: c(0) = -1, c(lag/span) = its
// coefficient (minus the factor; the roots are the same); m its degree.
void fctpol(i32 f, rtpoly& c, i32& m);

// The roots of factor f (fctpol, then roots): m of them, with allout,
// rr, ri, rm and rf as roots gives them.
void fctrts(i32 f, i32& m, bool& allout, rtarr& rr, rtarr& ri, rtarr& rm, rtarr& rf);

// True when some factor first..last that is not wholly fixed has a root on
// or inside the unit circle (step-down recursion on its coefficients);
// cmdldt.ibadop = the last such factor.
bool chkrts(i32 first, i32 last);

// True when every coefficient of factor f is fixed (also for a factor
// without coefficients).
bool fctfix(i32 f);

// True when factor f has a root of modulus r or less (the step-down
// recursion on its coefficients scaled by r^i); false for a factor without
// coefficients.  With r = 1 it is the test of chkrts.
bool rtswin(i32 f, double r);

// Prints the root tables of the AR and MA factors (MA only when
// cmdl.lexars is off) with roots inside the unit circle, when
// cmdl.lprtpm is on: with lmsg first the line "<title> roots inside the
// unit circle.  Will attempt to invert them." to the error file and the
// screen; the table to the main output, or to the error file with lerrf.
void chkrt2(bool lmsg, bool lerrf);

// The root table of a factor: " <title> Roots", the heading, a rule and
// one line per root; the rule again after the roots when lclose.
void prtrts(i32 unit, const char* ttl, i32 tlen, i32 m, const rtarr& rr, const rtarr& ri,
            const rtarr& rm, const rtarr& rf, bool lclose);

}  // namespace tvka
