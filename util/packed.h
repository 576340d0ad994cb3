// Packed symmetric matrices: the upper triangle held column after column.
//
// A symmetric matrix of order n is held as the n(n+1)/2 values of its upper
// triangle; element (i, j), i <= j, stands at position i + j(j-1)/2 of the
// storage (positions from 1), the diagonal of column j at j(j+1)/2.  The
// model records keep their packed matrices this way (cmdldt.xpxchl,
// cmdldt.gpgmat, cmdldt.armat).  `fpack` lays such a matrix over a window
// of storage and checks every index, as farr2 does: an element outside
// 1 <= i <= j <= n is an internal error.
#pragma once

#include "util/farr.h"

namespace tvka {

// Position of element (i, j), i <= j, in packed upper storage.
constexpr int pkpos(int i, int j) { return i + j * (j - 1) / 2; }
// Number of values of a packed matrix of order n.
constexpr int pklen(int n) { return n * (n + 1) / 2; }

template <class T>
struct fpack {
  fvec<T> a;  // the storage, indexed from 1
  int n = 0;  // order

  // The matrix of order n over storage a(1 ..); the storage must hold it.
  fpack(fvec<T> a_, int n_) : a(a_), n(n_) {
    if (a.lo != 1) interr("packed matrix storage not indexed from 1");
    if (n < 0) oob(n, 0, a.hi);
    if (pklen(n) > a.hi) oob(pklen(n), 1, a.hi);
  }
  // Element (i, j) of the upper triangle, 1 <= i <= j <= n.
  T& operator()(int i, int j) const {
    if (j < 1 || j > n) oob(j, 1, n);
    if (i < 1 || i > j) oob(i, 1, j);
    return a(pkpos(i, j));
  }
  // Element (i, j) of the symmetric matrix, either triangle.
  T& sym(int i, int j) const { return i <= j ? (*this)(i, j) : (*this)(j, i); }
  // Rows 1 .. j of column j as a window indexed from 1 (contiguous).
  fvec<T> col(int j) const {
    if (j < 1 || j > n) oob(j, 1, n);
    return a.sub(pkpos(1, j), j);
  }
};

template <class T>
inline fpack<T> packed(fvec<T> a, int n) { return fpack<T>(a, n); }

}  // namespace tvka
