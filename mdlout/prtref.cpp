/*
 * Splits the fitted regression into effects, each the coefficient times its column of the [X:y]
 * matrix, and gathers them in two separate ways. For the table, columns are grouped by kind,
 * summed per row, totalled and subtracted from y; this part runs only when printing or saving is
 * asked for. The effect series are then filled whatever those two switches say, with the
 * adjustment switches deciding which columns take part.
 */
#include "mdlout/prtref.h"

#include <cstring>

#include "mdlout/mdlutl.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tables/matrix.h"
#include "util/lists.h"

namespace tvka {

namespace {

constexpr i32 nkind = 11;
constexpr i32 ncolrf = nkind + 2;

// One kind of effect: its column title and the regtyp codes it gathers.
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

// Only the first n entries of typ are compared; the rest are zero filling and must not match a
// type.
bool ofkind(const kind& k, i32 t) {
  for (i32 i = 0; i < k.n; ++i)
    if (k.typ[i] == t) return true;
  return false;
}

// The effects table, row after row, and its column titles.
farr<double, 1, nobsmx * ncolrf> eff;
ftext<128> ttl;
// Title k lies between pointers k - 1 and k, hence the lower bound 0.
farr<i32, 0, ncolrf> ttp;

}  // namespace

void prtref(const idate& start, i32 nrows, bool lprt, bool lsav, const effsrs& e, i32 nusrty) {
  fvec<double> ftd = e.ftd, fhol = e.fhol, fao = e.fao, fls = e.fls, ftc = e.ftc,
               fusr = e.fusr, fsea = e.fsea, fmv = e.fmv;
  const i32 nc = cmdl.ncxy, nreg = cmdl.nreg;
  // The matrix is stored row by row with nc values per row, and its last column, nc, is y.
  auto x = [&](i32 t, i32 k) { return cmdldt.xy((t - 1) * nc + k); };
  // 1. The titles of the kinds present, then the two totals.
  if (lprt || lsav) {
    // Table column of each kind; 0 marks a kind that no regressor belongs to, which then gets no
    // column.
    farr<i32, 1, nkind> kcol{};
    i32 n = 0;
    ttl.blank();
    intlst(ncolrf, ttp.view(), n);
    for (i32 k = 1; k <= nkind; ++k) {
      for (i32 j = 1; j <= nreg; ++j) {
        if (!ofkind(kinds[k - 1], cmdl.coltyp(j))) continue;
        const char* s = kinds[k - 1].ttl;
        putstr(s, static_cast<i32>(std::strlen(s)), ncolrf, ttl, ttp, n);
        kcol(k) = n;
        // One matching regressor is enough for the title; going on would enter it again for each
        // further column of the kind.
        break;
      }
    }
    putstr("Total Reg", 9, ncolrf, ttl, ttp, n);
    putstr("Reg Resids", 10, ncolrf, ttl, ttp, n);
    // The rows are packed with the final column count n as stride, so this can be used only once
    // all titles, totals included, are in.
    auto el = [&](i32 t, i32 c) -> double& { return eff((t - 1) * n + c); };
    // 2. to 4. The kind columns, their total and the residual.
    for (i32 t = 1; t <= nrows; ++t)
      for (i32 c = 1; c <= n; ++c) el(t, c) = 0.0;
    for (i32 k = 1; k <= nkind; ++k) {
      const i32 c = kcol(k);
      if (c == 0) continue;
      for (i32 j = 1; j <= nreg; ++j) {
        if (!ofkind(kinds[k - 1], cmdl.coltyp(j))) continue;
        const double b = cmdldt.b(j);
        for (i32 t = 1; t <= nrows; ++t) el(t, c) += b * x(t, j);
      }
    }
    for (i32 t = 1; t <= nrows; ++t) {
      double s = 0.0;
      // The last two columns are the totals themselves and stay out of the sum. With y = 10 and
      // kind effects 2 and 3, the total is 5 and the residual 5. A regressor whose type is in no
      // kind stays in the residual.
      for (i32 c = 1; c <= n - 2; ++c) s += el(t, c);
      el(t, n - 1) = s;
      el(t, n) = x(t, nc) - s;
    }
    // 5. Printed, then saved.
    const fvec<const char> tw(ttl.c, 1, 128);
    if (lprt) prtmtx(start, cmdl.sp, eff.view(), nrows, n, tw, ttp.view(), n);
    if (lsav) savmtx(tc_estimate_ref, start, cmdl.sp, eff.view(), nrows, n, tw, ttp.view(), n);
  }
  // 6. The effect series.
  i32 u = 1;
  for (i32 j = 1; j <= nreg; ++j) {
    i32 t = cmdl.coltyp(j);
    const bool usr = t == PRGTUD || t == PRGUHL || t == PRGUSE;
    if (nusrty > 0 && usr) {
      // u counts the user-defined columns of all three types, since the user types are listed in
      // that order. It must advance even when the type is not replaced, or later columns would
      // read the wrong entry.
      if (t == PRGTUD && u <= nusrmx) t = usrreg.usrtyp(u);
      ++u;
    }
    // Stays null when the type has no series or its adjustment is switched off, and the column is
    // then skipped. Missing-value columns have no switch and are always added.
    fvec<double>* s = nullptr;
    if (in(t, 4, 9) || in(t, 21, 26) || in(t, 32, 37) || in(t, 41, 43)) {
      if (lntadj.adjtd == 1) s = &ftd;
    } else if (in(t, 10, 12) || t == PRGUHL || t == PRGTSC) {
      if (lntadj.adjhol == 1 || lntadj.adjxhl) s = &fhol;
    } else if (t == PRGTUD) {
      if (lntadj.adjusr == 1 || lntadj.finusr) s = &fusr;
    } else if (t == PRGUSE) {
      if (lntadj.adjsea == 1) s = &fsea;
    } else if (t == PRGTAO || t == PRGTAA) {
      if (lntadj.adjao == 1 || lntadj.finao) s = &fao;
    } else if (t == PRGTLS || t == PRGTRP || t == PRGTAL) {
      if (lntadj.adjls == 1 || lntadj.finls) s = &fls;
    } else if (t == PRGTTC || t == PRGTAT) {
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
