#include "util/chol.h"

#include <cmath>

#include "util/blas.h"
#include "util/limits.h"
#include "util/packed.h"
#include "util/vecs.h"

namespace tvka {

double dpmpar(i32 i) {
  switch (i) {
    case 1: return 2.220446e-16;
    case 2: return 2.225074e-308;
    case 3: return 1.797693e+308;
    default: interr("machine constant index outside 1..3");
  }
}

namespace {

// The sum of x[i] y[i] over i < n, each product added to a sum from 0 in
// the order of i, as the reference BLAS dot product (ddot) adds them.
double pdot(i32 n, const double* x, const double* y) {
  double s = 0.0;
  for (i32 i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

// Column j's r(k, j), k < kend, solved in place against the factored
// columns before it (LINPACK's order); adds their squares to s.
void pfasol(const fpack<double>& r, double* cj, i32 kend, double& s) {
  for (i32 k = 1; k < kend; ++k) {
    const double* ck = r.col(k).p;
    double t = cj[k - 1] - pdot(k - 1, ck, cj);
    t /= ck[k - 1];
    cj[k - 1] = t;
    s += t * t;
  }
}

// Column j's pivot from the sum s of its squares: false, with the diagonal
// set as dppfa says, when it is not positive.
bool pfapiv(const fpack<double>& r, i32 j, double s, double eps) {
  s = r(j, j) - s;
  if (!(s > 0.0)) {
    // A pivot within the precision of zero is left as an exact zero, so
    // that a caller reading the diagonal sees a singular column.
    if (s >= -eps) r(j, j) = 0.0;
    return false;
  }
  r(j, j) = std::sqrt(s);
  return true;
}

// The largest order whose columns are solved two at a time.
constexpr i32 pfamx = ncolmx + 2;

}  // namespace

// Columns j and j + 1 are solved side by side against columns 1 .. j - 1
// (two independent chains, each column's own operations in LINPACK's
// order); column j + 1 is worked in a copy and stored only once column j
// has its pivot, so that a failure at j leaves it as it was.
void dppfa(fvec<double> ap, i32 n, i32& info) {
  const auto r = packed(ap, n);
  const double eps = dpmpar(1);
  double b[pfamx];
  i32 j = 1;
  while (j <= n) {
    info = j;
    double* cj = r.col(j).p;
    double s = 0.0;
    if (j + 1 > n || n > pfamx) {
      pfasol(r, cj, j, s);
      if (!pfapiv(r, j, s, eps)) return;
      ++j;
      continue;
    }
    double* cn = r.col(j + 1).p;
    for (i32 i = 0; i < j; ++i) b[i] = cn[i];
    double s2 = 0.0;
    for (i32 k = 1; k <= j - 1; ++k) {
      const double* ck = r.col(k).p;
      double t = cj[k - 1] - pdot(k - 1, ck, cj);
      double t2 = b[k - 1] - pdot(k - 1, ck, b);
      t /= ck[k - 1];
      t2 /= ck[k - 1];
      cj[k - 1] = t;
      b[k - 1] = t2;
      s += t * t;
      s2 += t2 * t2;
    }
    if (!pfapiv(r, j, s, eps)) return;
    double t2 = b[j - 1] - pdot(j - 1, cj, b);
    t2 /= cj[j - 1];
    b[j - 1] = t2;
    s2 += t2 * t2;
    for (i32 i = 0; i < j; ++i) cn[i] = b[i];
    info = j + 1;
    if (!pfapiv(r, j + 1, s2, eps)) return;
    j += 2;
  }
  info = 0;
}

void dppsl(fvec<const double> ap, i32 n, fvec<double> b, bool lfwd) {
  const auto r = packed(ap, n);
  for (i32 k = 1; k <= n; ++k) {
    const double t = ddot(k - 1, r.col(k), 1, b, 1);
    b(k) = (b(k) - t) / r(k, k);
  }
  if (lfwd) return;
  for (i32 k = n; k >= 1; --k) {
    b(k) /= r(k, k);
    daxpy(k - 1, -b(k), r.col(k), 1, b, 1);
  }
}

void dppdi(fvec<double> ap, i32 n, farr<double, 1, 2>& det, i32 job) {
  const auto r = packed(ap, n);
  if (job / 10 != 0) {
    det(1) = 1.0;
    det(2) = 0.0;
    for (i32 i = 1; i <= n; ++i) {
      det(1) = r(i, i) * r(i, i) * det(1);
      if (dpeq(det(1), 0.0)) continue;
      while (det(1) < 1.0) {
        det(1) *= 10.0;
        det(2) -= 1.0;
      }
      while (det(1) >= 10.0) {
        det(1) /= 10.0;
        det(2) += 1.0;
      }
    }
  }
  if (job % 10 == 0) return;
  // R^-1 in place.
  for (i32 k = 1; k <= n; ++k) {
    r(k, k) = 1.0 / r(k, k);
    dscal(k - 1, -r(k, k), r.col(k), 1);
    for (i32 j = k + 1; j <= n; ++j) {
      const double t = r(k, j);
      r(k, j) = 0.0;
      daxpy(k, t, r.col(k), 1, r.col(j), 1);
    }
  }
  // R^-1 (R^-1)' in place.
  for (i32 j = 1; j <= n; ++j) {
    for (i32 k = 1; k <= j - 1; ++k) daxpy(k, r(k, j), r.col(j), 1, r.col(k), 1);
    dscal(j, r(j, j), r.col(j), 1);
  }
}

}  // namespace tvka
