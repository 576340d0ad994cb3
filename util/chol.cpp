#include "util/chol.h"

#include <cmath>

#include "util/blas.h"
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

void dppfa(fvec<double> ap, i32 n, i32& info) {
  const auto r = packed(ap, n);
  const double eps = dpmpar(1);
  for (i32 j = 1; j <= n; ++j) {
    info = j;
    double s = 0.0;
    for (i32 k = 1; k <= j - 1; ++k) {
      double t = r(k, j) - ddot(k - 1, r.col(k), 1, r.col(j), 1);
      t /= r(k, k);
      r(k, j) = t;
      s += t * t;
    }
    s = r(j, j) - s;
    if (!(s > 0.0)) {
      // A pivot within the precision of zero is left as an exact zero, so
      // that a caller reading the diagonal sees a singular column.
      if (s >= -eps) r(j, j) = 0.0;
      return;
    }
    r(j, j) = std::sqrt(s);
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
