/*
 * Keeps lists of variable-length elements packed end to end in one buffer: element i of n runs
 * from ptr(i-1) to ptr(i)-1, so ptr(n) is the first free position. Insertion first opens a gap in
 * the pointers with insptr, then shifts the contents and fills the gap. For text, putstr and
 * insstr do both steps; the numeric and logical inserters do only the second, so ptr and n must
 * already describe the enlarged list. Deletion goes the other way, moving text while the old
 * pointers still hold.
 */
#include "util/lists.h"

#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {

void bothblank() { errrec("", 0); }


[[noreturn]] void badidx() {
  errlin("Index out of range vector", true);
  abend();
}

}  // namespace

void intlst(i32, fvec<i32> ptr, i32& n) {
  n = 0;
  ptr(0) = 1;
  ptr(1) = 1;
}

// With insert false no element is added: element i grows by len and the boundaries from ptr(i) on
// shift.
void insptr(bool insert, i32 len, i32 i, i32 nmax, i32 bufcap, fvec<i32> ptr, i32& n) {
  const i32 k = insert ? 1 : 0;
  ptr(0) = 1;
  if (n + k > nmax) {
    bothblank();
    errrec(" ERROR: Too many elements for vector.", -1);
    bothblank();
    abend();
  }
  // The sum is the last position the list would occupy, taken in 64 bits so that a large len
  // cannot overflow.
  if (static_cast<long long>(ptr(n)) + len - 1 > bufcap) {
    bothblank();
    errrec(" ERROR: No room to add new element to vector.", -1);
    bothblank();
    abend();
  }
  if (i > n + k || i < 1) {
    bothblank();
    fline l;
    l.a(" ERROR: Not able to insert element in position").i(4, i);
    errrec(l.b, l.len());
    l.clear().a("         of a").i(3, n).a(" long vector.");
    errrec(l.b, l.len());
    bothblank();
    abend();
  }
  // Runs downward so that no boundary is overwritten before it is read. Inserting 2 characters at
  // i = 2 turns 1,4,6 into 1,4,6,8.
  for (i32 j = n; j >= i - k; --j) ptr(j + k) = ptr(j) + len;
  if (insert) ++n;
}

void putstr(const char* str, i32 slen, i32 nmax, fvec<char> buf, fvec<i32> ptr, i32& n) {
  if (slen < 0) interr("negative text length for a list element");
  insptr(true, slen, n + 1, nmax, buf.hi, ptr, n);
  for (i32 q = 0; q < slen; ++q) buf(ptr(n - 1) + q) = str[q];
}

void insstr(const char* str, i32 slen, i32 i, i32 nmax, fvec<char> buf, fvec<i32> ptr,
            i32& n) {
  if (slen < 0) interr("negative text length for a list element");
  insptr(true, slen, i, nmax, buf.hi, ptr, n);
  // The pointers are already the new ones, so the old text lies slen lower; going from the end
  // keeps the overlapping move intact.
  for (i32 q = ptr(n) - 1; q >= ptr(i); --q) buf(q) = buf(q - slen);
  for (i32 q = 0; q < slen; ++q) buf(ptr(i - 1) + q) = str[q];
}

void delstr(i32 i, fvec<char> buf, fvec<i32> ptr, i32& n) {
  if (i > n || i < 1) badidx();
  i32 len = 0;
  eltlen(i, ptr, n, len);
  if (ptr(n) > ptr(i)) {
    const i32 to = ptr(i - 1);
    const i32 from = ptr(i);
    const i32 cnt = ptr(n) - ptr(i);
    for (i32 q = 0; q < cnt; ++q) buf(to + q) = buf(from + q);
  }
  // Deleting element 2 of 1,4,6,8 gives 1,4,6.
  for (i32 j = i; j <= n - 1; ++j) ptr(j) = ptr(j + 1) - len;
  --n;
}

void getstr(fvec<char> buf, fvec<i32> ptr, i32 n, i32 i, char* str, i32 strcap, i32& len) {
  if (i > n || i < 1) badidx();
  eltlen(i, ptr, n, len);
  if (len > strcap) {
    errlin("Not able to get character string", true);
    abend();
  }
  // An empty element leaves str untouched, without blanks.
  if (len >= 1) {
    const i32 s = ptr(i - 1);
    for (i32 q = 0; q < len; ++q) str[q] = buf(s + q);
    for (i32 q = len; q < strcap; ++q) str[q] = ' ';
  }
}

void eltlen(i32 i, fvec<i32> ptr, i32 n, i32& len) {
  if (i < 1 || i > n) {
    fline l;
    l.a(" ERROR: No position").i(3, i).a(" in ").i(3, n).a(" long character vector.");
    errrec(l.b, l.len());
    abend();
  }
  len = ptr(i) - ptr(i - 1);
}

i32 strinx(bool abbrev, fvec<char> buf, fvec<i32> ptr, i32 first, i32 last, const char* target,
           i32 tlen) {
  for (i32 i = first; i <= last; ++i) {
    const i32 s = ptr(i - 1);
    i32 e = ptr(i) - 1;
    // Cuts the element to the target's length, so the first element beginning with the target
    // matches; empty ones never do.
    if (abbrev && tlen < e - s + 1) e = s + tlen - 1;
    if (e < s) continue;
    // the element's characters, checked against the buffer's bounds
    buf(s);
    buf(e);
    if (cmpstr(cmpkname, target, tlen, &buf(s), e - s + 1)) return i;
  }
  return 0;
}

bool cmpstr(i32 kind, const char* a, i32 alen, const char* b, i32 blen) {
  if (kind == cmpkname) {
    if (alen != blen) return false;
    for (i32 q = 0; q < alen; ++q) {
      char x = a[q], y = b[q];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    return true;
  }
  // Other kinds respect case and treat the shorter text as blank-padded.
  const i32 m = alen > blen ? alen : blen;
  for (i32 q = 0; q < m; ++q) {
    const char x = q < alen ? a[q] : ' ';
    const char y = q < blen ? b[q] : ' ';
    if (x != y) return false;
  }
  return true;
}

i32 indx(const char* set, i32 setlen, char ch) {
  for (i32 k = 0; k < setlen; ++k)
    if (set[k] == ch) return k + 1;
  return 0;
}

namespace {

template <class T>
void instyp(fvec<const T> vals, i32 i, fvec<i32> ptr, i32 n, fvec<T> list) {
  i32 len = 0;
  eltlen(i, ptr, n, len);
  const i32 cnt = ptr(n) - ptr(i);
  const i32 from = ptr(i - 1);
  const i32 to = ptr(i);
  // Backward, as the ranges may overlap.
  for (i32 q = cnt - 1; q >= 0; --q) list(to + q) = list(from + q);
  for (i32 q = 0; q < len; ++q) list(from + q) = vals(vals.lo + q);
}

}  // namespace

void insdbl(fvec<const double> vals, i32 i, fvec<i32> ptr, i32 n, fvec<double> list) {
  instyp(vals, i, ptr, n, list);
}
void insint(fvec<const i32> vals, i32 i, fvec<i32> ptr, i32 n, fvec<i32> list) {
  instyp(vals, i, ptr, n, list);
}
void inslg(fvec<const bool> vals, i32 i, fvec<i32> ptr, i32 n, fvec<bool> list) {
  instyp(vals, i, ptr, n, list);
}

}  // namespace tvka
