#include "mdlout/prtref.h"

#include <cstring>

#include "mdlout/matrix.h"
#include "regarima/model.h"
#include "spec/lntrec.h"
#include "spec/options.h"
#include "util/lists.h"

namespace tvka {

namespace {

constexpr i32 tcref = 65;  // estimate.ref
constexpr i32 nkind = 11;
constexpr i32 ncolrf = nkind + 2;

struct kind {
  const char* ttl;
  i32 n;
  i32 typ[9];
};
constexpr kind kinds[nkind] = {
    {"Seasonal", 7, {2, 3, 38, 19, 20, 30, 31}},
    {"Trading Day", 9, {4, 8, 21, 25, 32, 36, 41, 42, 43}},
    {"Length-of-Month", 6, {9, 26, 37, 5, 22, 33}},
    {"Length-of-Quarter", 3, {6, 23, 34}},
    {"Leap Year", 3, {7, 24, 35}},
    {"Holiday", 5, {10, 29, 11, 12, 27}},
    {"AO", 2, {13, 16}},
    {"LS and Ramp", 3, {14, 15, 17}},
    {"TC", 2, {39, 40}},
    {"User-Defined", 1, {18}},
    {"Missing Value", 1, {28}},
};

bool ofkind(const kind& k, i32 t) {
  for (i32 i = 0; i < k.n; ++i)
    if (k.typ[i] == t) return true;
  return false;
}

bool in(i32 t, i32 a, i32 b) { return t >= a && t <= b; }
bool tdsrs(i32 t) { return in(t, 4, 9) || in(t, 21, 26) || in(t, 32, 37) || in(t, 41, 43); }

}  // namespace

void prtref(const idate& start, i32 nrows, bool lprt, bool lsav, fvec<double> ftd,
            fvec<double> fhol, fvec<double> fao, fvec<double> fls, fvec<double> ftc,
            fvec<double> fusr, fvec<double> fsea, fvec<double> fmv, i32 nusrty) {
  static farr<double, 1, nobsmx * ncolrf> e;
  // the titles of every kind and the two totals take 126 characters
  static ftext<128> ttl;
  static farr<i32, 0, ncolrf> ptr;
  static farr<i32, 1, nkind> kcol;  // the column of each kind present, 0 when absent
  i32 nt = 0;
  intlst(ncolrf, ptr, nt);
  for (i32 k = 1; k <= nkind; ++k) {
    kcol(k) = 0;
    for (i32 j = 1; j <= cmdl.nreg; ++j)
      if (ofkind(kinds[k - 1], cmdl.coltyp(j))) {
        putstr(kinds[k - 1].ttl, static_cast<i32>(std::strlen(kinds[k - 1].ttl)), ncolrf, ttl,
               ptr, nt);
        kcol(k) = nt;
        break;
      }
  }
  putstr("Total Reg", 9, ncolrf, ttl, ptr, nt);
  putstr("Reg Resids", 10, ncolrf, ttl, ptr, nt);
  const i32 n = nt, ncxy = cmdl.ncxy;
  auto x = [&](i32 t, i32 k) { return cmdldt.xy((t - 1) * ncxy + k); };
  auto el = [&](i32 t, i32 c) -> double& { return e((t - 1) * n + c); };
  for (i32 t = 1; t <= nrows; ++t)
    for (i32 c = 1; c <= n; ++c) el(t, c) = 0.0;
  for (i32 k = 1; k <= nkind; ++k) {
    const i32 c = kcol(k);
    if (c == 0) continue;
    for (i32 j = 1; j <= cmdl.nreg; ++j) {
      if (!ofkind(kinds[k - 1], cmdl.coltyp(j))) continue;
      const double b = cmdldt.b(j);
      for (i32 t = 1; t <= nrows; ++t) el(t, c) += b * x(t, j);
    }
  }
  for (i32 t = 1; t <= nrows; ++t) {
    double s = 0.0;
    for (i32 c = 1; c <= n - 2; ++c) s += el(t, c);
    el(t, n - 1) = s;
    el(t, n) = x(t, ncxy) - s;
  }
  if (lprt) prtmtx(start, cmdl.sp, e.view(), nrows, n, lstwin(ttl), ptr.view(), n);
  if (lsav) savmtx(tcref, start, cmdl.sp, e.view(), nrows, n, lstwin(ttl), ptr.view(), n);

  i32 u = 1;
  for (i32 j = 1; j <= cmdl.nreg; ++j) {
    i32 t = cmdl.coltyp(j);
    const bool usr = t == PRGTUD || t == PRGUHL || t == PRGUSE;
    if (nusrty > 0 && usr) {
      if (t == PRGTUD) t = usrreg.usrtyp(u);
      ++u;
    }
    fvec<double>* s = nullptr;
    if (tdsrs(t)) {
      if (lntadj.adjtd == 1) s = &ftd;
    } else if (in(t, 10, 12) || t == 27 || t == 29) {
      if (lntadj.adjhol == 1 || lntadj.adjxhl) s = &fhol;
    } else if (t == PRGTUD) {
      if (lntadj.adjusr == 1 || lntadj.finusr) s = &fusr;
    } else if (t == PRGUSE) {
      if (lntadj.adjsea == 1) s = &fsea;
    } else if (t == 13 || t == 16) {
      if (lntadj.adjao == 1 || lntadj.finao) s = &fao;
    } else if (t == 14 || t == 15 || t == 17) {
      if (lntadj.adjls == 1 || lntadj.finls) s = &fls;
    } else if (t == 39 || t == 40) {
      if (lntadj.adjtc == 1 || lntadj.fintc) s = &ftc;
    } else if (t == PRGTMV) {
      s = &fmv;
    }
    if (s == nullptr) continue;
    const double b = cmdldt.b(j);
    for (i32 r = 1; r <= nrows; ++r) (*s)(r) += b * x(r, j);
  }
}

}  // namespace tvka
