/*
 * Searches for the parameters with the smallest residual norm by taking damped steps whose scaled
 * length is held near a bound. Each outer pass of lmdif differences the Jacobian, factors it with
 * column pivoting and forms Q'f. The inner passes then solve for a step from that one
 * factorisation and retry with a tighter bound until a step lowers the norm enough. Factor,
 * permutation and work vectors live in the caller's arrays and are reused for different contents,
 * so the order of the calls matters. The residual function may leave trial values in the global
 * model, so upespm puts the current parameters back.
 */
#include "regarima/lmdif.h"

#include <cmath>

#include "regarima/iszero.h"
#include "regarima/prtitr.h"
#include "util/chol.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// Column-major element (i, j) of a flat window with leading dimension ld.
inline double& at(fvec<double> a, i32 ld, i32 i, i32 j) { return a((j - 1) * ld + i); }

// Rows i.. of column j, as a window of len values.
inline fvec<double> colw(fvec<double> a, i32 ld, i32 i, i32 j, i32 len) {
  // The start is the same flat index that at uses: with ld = 10, i = 3, j = 2 it is 13.
  return a.sub((j - 1) * ld + i, len);
}

}  // namespace

// Components are summed in three classes by size. The middle class is squared directly, while
// large and tiny ones are summed as squared ratios to their class maximum, so no square overflows
// or vanishes.
double enorm(i32 n, fvec<const double> x) {
  constexpr double rdwarf = 3.834e-20;
  constexpr double rgiant = 1.304e19;
  double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
  if (n < 1) return 0.0;
  // Dividing by n keeps the sum of up to n middle squares in range, not just each single square.
  const double agiant = rgiant / n;
  for (i32 i = 1; i <= n; ++i) {
    const double xabs = std::fabs(x(i));
    if (xabs > rdwarf && xabs < agiant) {
      s2 += xabs * xabs;
    } else if (xabs <= rdwarf) {
      if (xabs > x3max) {
        // The old sum is in units of the old maximum, so a new maximum rescales it and adds 1 for
        // itself. For 3e-21 then 4e-21, s3 goes from 1 to 1 + 0.75^2 = 1.5625, and 4e-21 * 1.25
        // gives 5e-21.
        s3 = 1.0 + s3 * (x3max / xabs) * (x3max / xabs);
        x3max = xabs;
      } else if (xabs != 0.0) {
        // every tiny component counts: they are all below the dpeq bound
        s3 += (xabs / x3max) * (xabs / x3max);
      }
    } else {
      if (xabs > x1max) {
        s1 = 1.0 + s1 * (x1max / xabs) * (x1max / xabs);
        x1max = xabs;
      } else {
        s1 += (xabs / x1max) * (xabs / x1max);
      }
    }
  }
  // Dividing s2 twice avoids forming x1max squared, which could overflow. The tiny class is
  // negligible here and is dropped.
  if (!iszero(s1)) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
  // An intermediate sum that is not exactly zero dominates the tiny ones,
  // however small it is itself.
  if (s2 == 0.0 && s3 > 0.0) return x3max * std::sqrt(s3);
  if (iszero(x3max) && iszero(std::sqrt(s2))) return 0.0;
  // Both this form and the next equal sqrt(s2 + x3max^2 * s3); the branch chooses which term is
  // factored out.
  if (s2 >= x3max) return std::sqrt(s2 * (1.0 + (x3max / s2) * (x3max * s3)));
  return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
}

// j advances over free coefficients only, so x is shorter than the coefficient list when some are
// fixed. With the second of three fixed, x(1) goes to coefficient 1 and x(2) to coefficient 3.
void upespm(fvec<const double> x) {
  const i32 ncoef = cmdl.oprptr(cmdl.nopr) - 1;
  i32 j = 0;
  for (i32 k = 1; k <= ncoef; ++k) {
    if (cmdl.oprfix(k)) continue;
    cmdldt.oprcof(k) = x(++j);
  }
}

void fdjac2(lmfcn fcn, i32 m, i32 n, fvec<double> x, fvec<const double> fv, bool laut,
            fvec<double> fjac, i32 ldfjac, i32& iflag, double epsfcn, fvec<double> wa, bool lchk) {
  const double epsmch = dpmpar(1);
  const double eps = std::sqrt(epsfcn > epsmch ? epsfcn : epsmch);
  for (i32 j = 1; j <= n; ++j) {
    const double temp = x(j);
    double h = eps * std::fabs(temp);
    // The test is on the product, so a parameter tiny enough to make h test as zero also takes the
    // absolute step, which keeps the divisor below usable.
    if (iszero(h)) h = eps;
    x(j) = temp + h;
    fcn(m, n, x, wa, laut, iflag, lchk);
    if (iflag < 0) return;
    x(j) = temp;
    for (i32 i = 1; i <= m; ++i) at(fjac, ldfjac, i, j) = (wa(i) - fv(i)) / h;
  }
}

// During the reduction rdiag(k) tracks the norm of the part of column k still to be reduced, and
// wa(k) the value at its last full computation. acnorm stays in the original column order, so
// callers reach it through ipvt.
void qrfac(i32 m, i32 n, fvec<double> a, i32 lda, bool pivot, fvec<i32> ipvt, i32 /*lipvt*/,
           fvec<double> rdiag, fvec<double> acnorm, fvec<double> wa) {
  const double epsmch = dpmpar(1);
  for (i32 j = 1; j <= n; ++j) {
    acnorm(j) = enorm(m, colw(a, lda, 1, j, m));
    rdiag(j) = acnorm(j);
    wa(j) = rdiag(j);
    if (pivot) ipvt(j) = j;
  }
  const i32 minmn = m < n ? m : n;
  for (i32 j = 1; j <= minmn; ++j) {
    if (pivot) {
      // the column of largest norm into the pivot position
      i32 kmax = j;
      for (i32 k = j; k <= n; ++k)
        if (rdiag(k) > rdiag(kmax)) kmax = k;
      if (kmax != j) {
        for (i32 i = 1; i <= m; ++i) {
          const double t = at(a, lda, i, j);
          at(a, lda, i, j) = at(a, lda, i, kmax);
          at(a, lda, i, kmax) = t;
        }
        // Only the kmax entries need saving from j: column j is reduced next, and its own rdiag is
        // overwritten at the end of the pass.
        rdiag(kmax) = rdiag(j);
        wa(kmax) = wa(j);
        const i32 k = ipvt(j);
        ipvt(j) = ipvt(kmax);
        ipvt(kmax) = k;
      }
    }
    // the Householder transformation of column j
    double ajnorm = enorm(m - j + 1, colw(a, lda, j, j, m - j + 1));
    if (!iszero(ajnorm)) {
      // Giving the norm the sign of the diagonal makes the scaled diagonal nonnegative, so adding
      // 1 cannot cancel. A column (3, 4) has norm 5 and becomes (1.6, 0.8), and R gets -5.
      if (at(a, lda, j, j) < 0.0) ajnorm = -ajnorm;
      for (i32 i = j; i <= m; ++i) at(a, lda, i, j) /= ajnorm;
      at(a, lda, j, j) += 1.0;
      for (i32 k = j + 1; k <= n; ++k) {
        double sum = 0.0;
        for (i32 i = j; i <= m; ++i) sum += at(a, lda, i, j) * at(a, lda, i, k);
        // The reflection needs 2 / (v'v), which equals 1 / v(j) with this scaling: for (1.6, 0.8),
        // v'v = 3.2 = 2 * 1.6.
        const double temp = sum / at(a, lda, j, j);
        for (i32 i = j; i <= m; ++i) at(a, lda, i, k) -= temp * at(a, lda, i, j);
        if (pivot && !iszero(rdiag(k))) {
          const double t = at(a, lda, j, k) / rdiag(k);
          const double r = 1.0 - t * t;
          // Removing row j from the column shortens its norm without a new pass over the rows:
          // norm 5 with a row element of 3 gives t = 0.6 and leaves 4.
          rdiag(k) *= std::sqrt(r > 0.0 ? r : 0.0);
          const double q = rdiag(k) / wa(k);
          // Repeated downdating loses digits once the norm is small against its last full
          // computation, so it is then computed afresh.
          if (0.05 * q * q <= epsmch) {
            rdiag(k) = (m - j >= 1) ? enorm(m - j, colw(a, lda, j + 1, k, m - j)) : 0.0;
            wa(k) = rdiag(k);
          }
        }
      }
    }
    rdiag(j) = -ajnorm;
  }
}

// The work is done in the lower triangle, on a transposed copy of R, and x holds the original
// diagonal meanwhile. On return the upper triangle and diagonal of r are as they came, so lmpar
// can call this repeatedly; the new factor is in the strict lower triangle and sdiag.
void qrsolv(i32 n, fvec<double> r, i32 ldr, fvec<const i32> ipvt, fvec<const double> diag,
            fvec<const double> qtb, fvec<double> x, fvec<double> sdiag, fvec<double> wa) {
  for (i32 j = 1; j <= n; ++j) {
    for (i32 i = j; i <= n; ++i) at(r, ldr, i, j) = at(r, ldr, j, i);
    x(j) = at(r, ldr, j, j);
    wa(j) = qtb(j);
  }
  // eliminate the diagonal matrix d by Givens rotations
  for (i32 j = 1; j <= n; ++j) {
    const i32 l = ipvt(j);
    if (!iszero(diag(l))) {
      for (i32 k = j; k <= n; ++k) sdiag(k) = 0.0;
      sdiag(j) = diag(l);
      // The rows of D have right-hand side zero; the rotations fill this element in.
      double qtbpj = 0.0;
      for (i32 k = j; k <= n; ++k) {
        if (iszero(sdiag(k))) continue;
        double sn, cs;
        // Dividing by the larger of the two keeps the ratio at most 1 in size. For r = 3 and d =
        // 4, cotan = 0.75, sn = 0.8, cs = 0.6, and the new diagonal is 5.
        if (std::fabs(at(r, ldr, k, k)) < std::fabs(sdiag(k))) {
          const double cotan = at(r, ldr, k, k) / sdiag(k);
          sn = 0.5 / std::sqrt(0.25 + 0.25 * cotan * cotan);
          cs = sn * cotan;
        } else {
          const double tn = sdiag(k) / at(r, ldr, k, k);
          cs = 0.5 / std::sqrt(0.25 + 0.25 * tn * tn);
          sn = cs * tn;
        }
        at(r, ldr, k, k) = cs * at(r, ldr, k, k) + sn * sdiag(k);
        const double temp = cs * wa(k) + sn * qtbpj;
        qtbpj = -sn * wa(k) + cs * qtbpj;
        wa(k) = temp;
        // The rotation fills the rest of the row of D, and the later values of k eliminate those
        // entries in turn.
        for (i32 i = k + 1; i <= n; ++i) {
          const double t = cs * at(r, ldr, i, k) + sn * sdiag(i);
          sdiag(i) = -sn * at(r, ldr, i, k) + cs * sdiag(i);
          at(r, ldr, i, k) = t;
        }
      }
    }
    sdiag(j) = at(r, ldr, j, j);
    at(r, ldr, j, j) = x(j);
  }
  // the triangular system; a least-squares solution when singular
  i32 nsing = n;
  for (i32 j = 1; j <= n; ++j) {
    // Only the first zero diagonal sets nsing; the components from there on are set to zero and
    // the rest solved without them.
    if (iszero(sdiag(j)) && nsing == n) nsing = j - 1;
    if (nsing < n) wa(j) = 0.0;
  }
  for (i32 j = nsing; j >= 1; --j) {
    double sum = 0.0;
    for (i32 i = j + 1; i <= nsing; ++i) sum += at(r, ldr, i, j) * wa(i);
    wa(j) = (wa(j) - sum) / sdiag(j);
  }
  for (i32 j = 1; j <= n; ++j) x(ipvt(j)) = wa(j);
}

// Looks for par such that the scaled step D x has length within 10% of delta. par comes in as a
// first guess from the previous call. The solution x fits A x = b, so a minimiser must step by -x.
void lmpar(i32 n, fvec<double> r, i32 ldr, fvec<const i32> ipvt, fvec<const double> diag,
           fvec<const double> qtb, double delta, double& par, fvec<double> x, fvec<double> sdiag,
           fvec<double> wa1, fvec<double> wa2) {
  const double dwarf = dpmpar(2);
  // the Gauss-Newton direction; a least-squares solution when rank deficient
  i32 nsing = n;
  for (i32 j = 1; j <= n; ++j) {
    wa1(j) = qtb(j);
    if (iszero(at(r, ldr, j, j)) && nsing == n) nsing = j - 1;
    if (nsing < n) wa1(j) = 0.0;
  }
  for (i32 j = nsing; j >= 1; --j) {
    wa1(j) /= at(r, ldr, j, j);
    const double temp = wa1(j);
    for (i32 i = 1; i <= j - 1; ++i) wa1(i) -= at(r, ldr, i, j) * temp;
  }
  for (i32 j = 1; j <= n; ++j) x(ipvt(j)) = wa1(j);
  // evaluate the function at the origin and test the Gauss-Newton step
  i32 iter = 0;
  for (i32 j = 1; j <= n; ++j) wa2(j) = diag(j) * x(j);
  double dxnorm = enorm(n, wa2);
  double fp = dxnorm - delta;
  // A Gauss-Newton step up to 10% over the bound is accepted undamped: delta = 1 and length 1.08
  // give par = 0.
  if (fp <= 0.1 * delta) {
    par = 0.0;
    return;
  }
  // lower bound parl (zero when rank deficient)
  double parl = 0.0;
  // This bound is the Newton step from par = 0. It needs a solve with R', hence full rank.
  if (nsing >= n) {
    for (i32 j = 1; j <= n; ++j) {
      const i32 l = ipvt(j);
      wa1(j) = diag(l) * (wa2(l) / dxnorm);
    }
    for (i32 j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (i32 i = 1; i <= j - 1; ++i) sum += at(r, ldr, i, j) * wa1(i);
      wa1(j) = (wa1(j) - sum) / at(r, ldr, j, j);
    }
    const double temp = enorm(n, wa1);
    parl = ((fp / delta) / temp) / temp;
  }
  // upper bound paru
  for (i32 j = 1; j <= n; ++j) {
    double sum = 0.0;
    for (i32 i = 1; i <= j; ++i) sum += at(r, ldr, i, j) * qtb(i);
    wa1(j) = sum / diag(ipvt(j));
  }
  const double gnorm = enorm(n, wa1);
  // With par at this value the scaled step cannot exceed delta, since its length is at most gnorm
  // / par.
  double paru = gnorm / delta;
  if (iszero(paru)) paru = dwarf / (delta < 0.1 ? delta : 0.1);
  if (par < parl) par = parl;
  if (par > paru) par = paru;
  if (iszero(par)) par = gnorm / dxnorm;
  for (;;) {
    ++iter;
    if (iszero(par)) par = (dwarf > 0.001 * paru) ? dwarf : 0.001 * paru;
    const double temp = std::sqrt(par);
    // qrsolv squares the diagonal it is given, so the root of par yields the term par * D^2.
    for (i32 j = 1; j <= n; ++j) wa1(j) = temp * diag(j);
    qrsolv(n, r, ldr, ipvt, wa1, qtb, x, sdiag, wa2);
    for (i32 j = 1; j <= n; ++j) wa2(j) = diag(j) * x(j);
    dxnorm = enorm(n, wa2);
    const double fpold = fp;
    fp = dxnorm - delta;
    // Besides the 10% band, the loop ends when the step is already too short with no positive
    // lower bound to stop par falling, or after 10 passes.
    if (std::fabs(fp) <= 0.1 * delta || (iszero(parl) && fp <= fpold && fpold < 0.0) ||
        iter == 10)
      break;
    // the Newton correction
    for (i32 j = 1; j <= n; ++j) {
      const i32 l = ipvt(j);
      wa1(j) = diag(l) * (wa2(l) / dxnorm);
    }
    for (i32 j = 1; j <= n; ++j) {
      // A forward solve with the transposed factor that qrsolv left in the strict lower triangle
      // and sdiag.
      wa1(j) /= sdiag(j);
      const double t = wa1(j);
      for (i32 i = j + 1; i <= n; ++i) wa1(i) -= at(r, ldr, i, j) * t;
    }
    const double tn = enorm(n, wa1);
    const double parc = ((fp / delta) / tn) / tn;
    // Too long a step means par is too small, so it becomes the lower bound; too short a step
    // makes it the upper bound.
    if (fp > 0.0 && par > parl) parl = par;
    if (fp < 0.0 && par < paru) paru = par;
    par = (parl > par + parc) ? parl : par + parc;
  }
  if (iter == 0) par = 0.0;
}

namespace {

// Q'f after the QR factorisation of fjac: its first n components into qtf
// (wa4 holds all m), and the diagonal of R (wa1) back into fjac.
void qtfvec(i32 m, i32 n, fvec<double> fv, fvec<double> fjac, i32 ldfjac, fvec<double> wa1,
            fvec<double> qtf, fvec<double> wa4) {
  for (i32 i = 1; i <= m; ++i) wa4(i) = fv(i);
  for (i32 j = 1; j <= n; ++j) {
    if (!iszero(at(fjac, ldfjac, j, j))) {
      double sum = 0.0;
      for (i32 i = j; i <= m; ++i) sum += at(fjac, ldfjac, i, j) * wa4(i);
      const double temp = -sum / at(fjac, ldfjac, j, j);
      for (i32 i = j; i <= m; ++i) wa4(i) += at(fjac, ldfjac, i, j) * temp;
    }
    // The diagonal still holds the leading element of reflection j, so R's value may replace it
    // only after the reflection has been applied.
    at(fjac, ldfjac, j, j) = wa1(j);
    qtf(j) = wa4(j);
  }
}

// The norm of the scaled gradient (0 when fnorm is 0); wa2 holds the column
// norms of the Jacobian.
double gradnm(i32 n, double fnorm, fvec<double> fjac, i32 ldfjac, fvec<i32> ipvt,
              fvec<double> wa2, fvec<double> qtf) {
  // Each term is the cosine of the angle between the residuals and one Jacobian column, so the
  // result does not depend on the scale of either.
  double gnorm = 0.0;
  if (iszero(fnorm)) return gnorm;
  for (i32 j = 1; j <= n; ++j) {
    const i32 l = ipvt(j);
    if (iszero(wa2(l))) continue;
    double sum = 0.0;
    for (i32 i = 1; i <= j; ++i) sum += at(fjac, ldfjac, i, j) * (qtf(i) / fnorm);
    const double g = std::fabs(sum / wa2(l));
    if (g > gnorm) gnorm = g;
  }
  return gnorm;
}

}  // namespace

// The outer loop runs once per accepted step and the inner loop once per trial step. par and delta
// carry over between passes, and a termination code set anywhere leaves through done.
void lmdif(lmfcn fcn, i32 m, i32 n, fvec<double> x, fvec<double> fv, bool laut, double ftol,
           double xtol, double gtol, i32 maxit, double epsfcn, fvec<double> diag, i32 mode,
           double factor, i32 nprint, i32& info, i32& iter, i32& nfev, fvec<double> fjac,
           i32 ldfjac, fvec<i32> ipvt, fvec<double> qtf, fvec<double> wa1, fvec<double> wa2,
           fvec<double> wa3, fvec<double> wa4, const lmnear* near) {
  constexpr double p1 = 0.1, p5 = 0.5, p25 = 0.25, p75 = 0.75, p0001 = 1.0e-4;
  const double epsmch = dpmpar(1);
  info = 0;
  i32 iflag = 0;
  // The counters keep running between calls, so the first iteration and the evaluation limit are
  // judged against their values on entry.
  const i32 iter0 = iter;
  const i32 nfev0 = nfev;
  double ratio = 0.0;
  static constexpr char lab10[] = "ARMA      ";

  auto done = [&]() {
    if (iflag < 0) info = iflag;
    if (nprint > 0 && iter > iter0 && ratio >= p0001)
      prtitr(fv, m, x, n, "ARMA", iter, nfev, 4);
  };

  if (n <= 0 || m < n || ldfjac < m || ftol < 0.0 || xtol < 0.0 || gtol < 0.0 || maxit < 0 ||
      factor <= 0.0)
    return;
  if (mode == 2)
    for (i32 j = 1; j <= n; ++j)
      if (diag(j) <= 0.0) return;
  // For n = 3, maxit = 50 gives 200 * 4 = 800 evaluations and maxit = 500 gives 2000.
  const i32 maxfev = (maxit > 200 ? maxit : 200) * (n + 1);

  // the function at the starting point
  iflag = 1;
  fcn(m, n, x, fv, laut, iflag, false);
  ++nfev;
  if (iflag < 0) return done();
  double fnorm = enorm(m, fv);
  double par = 0.0, delta = 0.0, xnorm = 0.0;

  for (;;) {
    // the Jacobian; the perturbed evaluations leave trial values in the model
    iflag = 2;
    fdjac2(fcn, m, n, x, fv, laut, fjac, ldfjac, iflag, epsfcn, wa4, false);
    nfev += n;
    upespm(x);
    if (iflag < 0) return done();
    if (nprint > 0 && iter > iter0) {
      prtitr(fv, m, x, n, lab10, iter, nfev, 10);
    }
    qrfac(m, n, fjac, ldfjac, true, ipvt, n, wa1, wa2, wa3);
    const bool first = iter == iter0;
    if (first) {
      // Scaling by column norms makes the step bound independent of parameter units; a zero column
      // takes 1 so that later divisions by diag hold.
      if (mode != 2)
        for (i32 j = 1; j <= n; ++j) diag(j) = iszero(wa2(j)) ? 1.0 : wa2(j);
      for (i32 j = 1; j <= n; ++j) wa3(j) = diag(j) * x(j);
      xnorm = enorm(n, wa3);
      delta = factor * xnorm;
      if (iszero(delta)) delta = factor;
    }
    qtfvec(m, n, fv, fjac, ldfjac, wa1, qtf, wa4);
    const double gnorm = gradnm(n, fnorm, fjac, ldfjac, ipvt, wa2, qtf);
    if (gnorm <= gtol) info = 4;
    if (info != 0) return done();
    if (mode != 2)
      for (i32 j = 1; j <= n; ++j)
        if (wa2(j) > diag(j)) diag(j) = wa2(j);

    // the inner loop
    for (;;) {
      lmpar(n, fjac, ldfjac, ipvt, diag, qtf, delta, par, wa1, wa2, wa3, wa4);
      for (i32 j = 1; j <= n; ++j) {
        wa1(j) = -wa1(j);
        wa2(j) = x(j) + wa1(j);
        wa3(j) = diag(j) * wa1(j);
      }
      const double pnorm = enorm(n, wa3);
      if (iter == iter0 && pnorm < delta) delta = pnorm;
      // the function at the trial point
      iflag = 1;
      fcn(m, n, wa2, wa4, laut, iflag, true);
      ++nfev;
      if (iflag < 0) return done();
      const double fnorm1 = enorm(m, wa4);
      double actred = -1.0;
      if (p1 * fnorm1 < fnorm) actred = 1.0 - (fnorm1 / fnorm) * (fnorm1 / fnorm);
      for (i32 j = 1; j <= n; ++j) {
        wa3(j) = 0.0;
        const double temp = wa1(ipvt(j));
        for (i32 i = 1; i <= j; ++i) wa3(i) += at(fjac, ldfjac, i, j) * temp;
      }
      const double temp1 = enorm(n, wa3) / fnorm;
      const double temp2 = (std::sqrt(par) * pnorm) / fnorm;
      const double prered = temp1 * temp1 + temp2 * temp2 / p5;
      const double dirder = -(temp1 * temp1 + temp2 * temp2);
      ratio = 0.0;
      if (!iszero(prered)) ratio = actred / prered;
      // the step bound
      if (ratio <= p25) {
        double temp = (actred >= 0.0) ? p5 : p5 * dirder / (dirder + p5 * actred);
        if (p1 * fnorm1 >= fnorm || temp < p1) temp = p1;
        delta = temp * (delta < pnorm / p1 ? delta : pnorm / p1);
        par = par / temp;
      } else if (iszero(par) || ratio >= p75) {
        delta = pnorm / p5;
        par = p5 * par;
      }
      if (ratio >= p0001) {
        // a successful iteration
        for (i32 j = 1; j <= n; ++j) {
          x(j) = wa2(j);
          wa2(j) = diag(j) * x(j);
        }
        for (i32 i = 1; i <= m; ++i) fv(i) = wa4(i);
        xnorm = enorm(n, wa2);
        fnorm = fnorm1;
        ++iter;
        if (near != nullptr) {
          bool close = true;
          for (i32 j = 1; j <= n && close; ++j) close = std::fabs(x(j) - near->x(j)) <= near->d;
          if (close) info = 9;
        }
      } else {
        // the trial evaluation left its values in the model
        upespm(x);
      }
      // the convergence tests
      if (std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0) info = 1;
      if (delta <= xtol * xnorm) info = 2;
      if (std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0 && info == 2) info = 3;
      if (info != 0) return done();
      // termination and too strict tolerances
      if ((maxit > 0 && iter >= maxit) || nfev - nfev0 >= maxfev) info = 5;
      if (std::fabs(actred) <= epsmch && prered <= epsmch && p5 * ratio <= 1.0) info = 6;
      if (delta <= epsmch * xnorm) info = 7;
      if (gnorm <= epsmch) info = 8;
      if (info != 0) return done();
      if (ratio >= p0001) break;
    }
  }
}

}  // namespace tvka
