// ARIMA operator factors: models from orders, insertion into the model,
// titles and designations, sparse polynomial products, full orders,
// integer-vector arithmetic, and the gathering of the free coefficients
// with their root checks before an estimation.
//
// A factor is the sparse polynomial 1 - sum coef(k) B^lag(k) (see
// records/regarima.h for how the factors are kept in cmdl and cmdldt).
#pragma once

#include "records/regarima.h"

namespace tvka {

// Sets the ARIMA model (p d q)(bp bd bq) with period cmdl.sp into an empty
// operator part (mdlint first): nonseasonal AR, differencing and MA, then
// seasonal AR, differencing and MA, each factor's lags times its span; the
// orders, designation, exactness switches, nlost and mnlen.  Every refusal
// is written to the screen and the error file after an empty line and
// makes ok false (the factors inserted before it stay); nmodel grows by 1
// only when ok.
void mdlset(i32 p, i32 d, i32 q, i32 bp, i32 bd, i32 bq, bool& ok);

// The exact-likelihood settings of the model from its orders and the exact
// choice of the estimate spec (cmdl.lexars, cmdl.lexmas): the exact AR and
// MA switches (an exact part only for an order above 0), the observations
// lost (the differencing, and the AR order under the conditional AR
// likelihood) and the minimum length of the span (p + q under exact AR,
// else q under exact MA, else 0).
void exset();

// Fills one factor of a type for mdlset: AR and MA lags 1..nlag with
// coefficients not set (-999) and free; differencing the expanded
// (1 - B)^power at lags 1..power, fixed (nlag becomes power).  More lags
// than the type's limit (36, differencing 144), or a running count past
// 133 coefficients, is refused with its message (fctok false).  ncoef grows
// by nlag; ok = ok AND fctok.
void setopr(i32 type, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32& nlag, i32 power,
            i32& ncoef, bool& fctok, bool& ok);

// The designation "(p d q)" followed by "(P D Q)" when one of P, D, Q is
// positive; len its length.
void mkmdsn(i32 p, i32 d, i32 q, i32 bp, i32 bd, i32 bq, ftext<pmdsn>& dsn, i32& len);

// Writes the model line to the main output: " <title>" and "  <designation>"
// after an empty line, or inline " <title>:  <designation>" ("(0 0 0)" when
// no model is set).
void dsarma(bool linlin);

// Before an estimation: gathers the free operator coefficients, factor by
// factor in type order, into parm(1..cmdl.nestpm), and checks the roots of
// every MA factor (noninvertible starting values; on the run's first call
// a root on the unit circle, on later calls roots of modulus up to 1.06
// shrink the free coefficients by 0.9^lag) and every AR factor
// (nonstationary starting values: a warning, an error under exact AR).
// Messages and root tables as the estimation reports them.  A failure
// stops the run, or with lerr true on entry returns lerr false.
void setmdl(fvec<double> parm, bool& lerr, bool lacces);

// Inserts one factor of type (1 differencing, 2 AR, 3 MA) at the end of the
// factors of its type: ncoef coefficients coef(1..ncoef) with their lags and
// fixed flags, the span (lag multiplier) and the title ttl(1..ttllen).  The
// later factors, their coefficients, spans and titles move up one place.
// A model that already has 9 factors stops the run (" ERROR: No room to add
// new element to vector.").  Coefficients beyond 133 in all are refused
// quietly: fctok = false and nothing changes.  ok = ok AND fctok.
void insopr(i32 type, fvec<double> coef, fvec<i32> lags, fvec<bool> fixed, i32 ncoef, i32 span,
            const char* ttl, bool& fctok, bool& ok, i32 ttllen);

// Title of a factor: "Nonseasonal" (span 1), "Seasonal" (span = sp) or
// "Period <span>", then " Difference", " AR" or " MA".  ttl is blank-filled;
// len gets the used length.
void mkoprt(i32 type, i32 span, i32 sp, ftext<60>& ttl, i32& len);

// Product of two polynomials in the 1 - sum form:
//   (1 - sum a_i B^i)(1 - sum c_j B^j) = 1 - sum a_i B^i - sum c_j B^j + sum a_i c_j B^(i+j)
// terms (c1(k), l1(k)), k = 1..n1, times (c2(k), l2(k)), k = 1..n2, into
// (co, lo) with no terms, lags ascending, equal lags merged.  cap is not
// used (the product is built in a 200-term work area); the output may be
// the same arrays as the second input.
void polyml(fvec<double> c1, fvec<i32> l1, i32 n1, fvec<double> c2, fvec<i32> l2, i32 n2,
            i32 cap, fvec<double> co, fvec<i32> lo, i32& no);

// Adds the term (c, lag) to the n terms (cs, ls) keeping the lags ascending;
// a term of an existing lag adds its coefficient to it.
void insort(double c, i32 lag, i32& n, fvec<double> cs, fvec<i32> ls);
// Stores (v, key) after position pos (0 = at the front), moving the later
// entries up one place; n grows by one.
void inbtwn(double v, i32 key, i32 pos, i32& n, fvec<double> vals, fvec<i32> keys);

// Sum over factors first..last of each factor's largest lag (the last lag of
// the factor, lags ascending); an empty factor adds nothing, an empty range
// gives 0.  ptr is the factor pointer list indexed from 0.
void maxlag(fvec<i32> lags, fvec<i32> ptr, i32 first, i32 last, i32& res);

// out(k) = in(k) op scalar for k = 1..n: op 1 add, 2 subtract, 3 multiply,
// 4 divide (integer division); any other op leaves out untouched.  size is
// not used.  out may be in.
void iscrfn(i32 op, i32 scalar, fvec<i32> in, i32 n, i32 size, fvec<i32> out);

}  // namespace tvka
