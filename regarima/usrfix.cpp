/*
 * Takes regression columns out of the model and puts them back, keeping the series in step. rmfix
 * moves columns into the fxreg store and subtracts their effect; addfix reverses this, leaving
 * user-defined columns to addusr, which rebuilds them from a slot that bakusr must have filled
 * before. rmlpyr undoes a length-of-period or leap-year prior adjustment, and chusrg fixes user
 * columns that carry no information over a span. All of them work on shared records, so the order
 * of calls matters.
 */
#include "regarima/usrfix.h"
#include "records/marks.h"

#include "records/spec.h"
#include "records/xreg.h"
#include "regarima/armafl.h"
#include "regarima/effects.h"
#include "regarima/trnfcn.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/lists.h"
#include "util/vecs.h"

namespace tvka {

usrset usrcur() {
  // The returned views write straight into the live records, so the flag is raised here, as it is
  // elsewhere before the matrix is changed.
  runtch.usrx = 1;
  return usrset{armadp.usrx.flat(), usrreg.usrtyp.view(), usrreg.usrtpt.view(), &usrreg.nusr,
                fvec<char>(usrreg.usrtxt.c, 1, nusrch)};
}

usrmdl mdlcur() {
  return usrmdl{cmdl.colfix.view(), cmdldt.b.view(), fvec<char>(cmdl.grptxt.c, 1, pgrptx),
                cmdl.grpcol.view(), cmdl.grptpt.view(), cmdl.ngrp};
}

usrset usrirr() {
  runtch.xusrdt = 1;
  return usrset{clntrg.xusrdt.view(), usrxrg.usrxty.view(), usrxrg.usrxpt.view(), &usrxrg.nusrx,
                fvec<char>(usrxrg.usrxnm.c, 1, nusrch)};
}

usrmdl mdlirr() {
  return usrmdl{clntrg.xcolfx.view(), clntrg.xbsav.view(), fvec<char>(cmnttx.xgrpt.c, 1, pgrptx),
                clntrg.xgrpcl.view(), clntrg.xgrptp.view(), clntrg.xcnts(3)};
}

// Coefficients and fixed flags go to the slot by their position within the "User-defined" group,
// and are skipped when the model has no such group. Without full, the matrix, types and titles in
// the slot stay as they were, so they must already belong to the same regressors.
void bakusr(const usrset& u, const usrmdl& m, i32 slot, bool full) {
  if (slot < 0 || slot > 1) interr("user-regressor backup slot outside 0..1");
  runtch.usrbak = 1;
  const i32 g = m.ngrp > 0 ? strinx(false, m.gtxt, m.gptr, 1, m.ngrp, "User-defined", 12) : 0;
  if (g > 0) {
    i32 k = 0;
    for (i32 j = m.gcol(g - 1); j < m.gcol(g); ++j) {
      ++k;
      usrbak.ubkb(k, slot) = m.b(j);
      usrbak.ubkfix(k, slot) = m.fix(j);
    }
  }
  if (!full) return;
  // The whole capacity is copied, not just the part in use. Positions count from each view's own
  // lower bound, since the bounds may differ.
  for (i32 k = 1; k <= nusrdt; ++k) usrbak.ubkx(k, slot) = u.x(u.x.lo + k - 1);
  for (i32 k = 1; k <= nusrmx; ++k) usrbak.ubktyp(k, slot) = u.typ(u.typ.lo + k - 1);
  for (i32 k = 0; k <= nusrmx; ++k) usrbak.ubkptr(k, slot) = u.ptr(u.ptr.lo + k);
  usrbak.ubkn(slot) = *u.n;
  for (i32 k = 1; k <= nusrch; ++k) usrbak.ubkttl(slot)(k) = u.names(u.names.lo + k - 1);
}

// Replaces the user regressors and their model columns by those of the slot. Coefficients of the
// current columns are saved first, then the columns are deleted, the data restored and the columns
// added again.
void addusr(i32 slot, i32 mode) {
  if (slot < 0 || slot > 1) interr("user-regressor backup slot outside 0..1");
  runtch.usrbak = 1;
  fvec<char> bnm(usrbak.ubkttl(slot).c, 1, nusrch);
  farr<i32, 0, nusrmx> bptr{};
  for (i32 k = 0; k <= nusrmx; ++k) bptr(k) = usrbak.ubkptr(k, slot);
  const i32 bn = usrbak.ubkn(slot);
  // The current coefficients of the user columns are kept in the slot.
  if (usrreg.nusr > 0) {
    i32 g = 0;
    for (i32 k = cmdl.ngrp; k >= 1 && g == 0; --k)
      if (usrcol(cmdl.coltyp(cmdl.grpcol(k - 1)))) g = k;
    if (g > 0) {
      const i32 f0 = cmdl.grpcol(g - 1), f1 = cmdl.grpcol(g) - 1;
      ftext<pcolwk> t;
      i32 nt = 0;
      for (i32 j = f0; j <= f1; ++j) {
        coltl(j, t, nt);
        // Matching is by title because positions may have shifted: if the slot holds A, B, C and B
        // has left the model, the second column is C and its coefficient belongs in position 3.
        const i32 ix = bn > 0 ? strinx(false, bnm, bptr.view(), 1, bn, t.c, nt) : 0;
        if (ix > 0) usrbak.ubkb(ix, slot) = cmdldt.b(j);
      }
      // Deletion has to wait for the loop above, which still reads the titles and coefficients of
      // these columns.
      dlrgef(f0, armaxy.nrxy, f1 - f0 + 1);
    }
  }
  runtch.usrx = 1;
  fvec<double> ux = armadp.usrx.flat();
  for (i32 k = 1; k <= nusrdt; ++k) ux(k) = usrbak.ubkx(k, slot);
  for (i32 k = 0; k <= nusrmx; ++k) usrreg.usrtpt(k) = bptr(k);
  for (i32 k = 1; k <= nusrmx; ++k) usrreg.usrtyp(k) = usrbak.ubktyp(k, slot);
  usrreg.nusr = bn;
  usrreg.usrtxt = usrbak.ubkttl(slot);
  for (i32 j = 1; j <= usrreg.nusr; ++j) {
    // In mode 2 a regressor saved as fixed gets its data back in usrreg but no column in the
    // model.
    if (mode == 2 && usrbak.ubkfix(j, slot)) continue;
    char nm[pcolwk];
    i32 len = 0;
    eltlen(j, usrreg.usrtpt, usrreg.nusr, len);
    const i32 m = len > pcolwk ? pcolwk : len;
    for (i32 q = 0; q < m; ++q) nm[q] = usrreg.usrtxt(usrreg.usrtpt(j - 1) + q);
    adrgef(usrbak.ubkb(j, slot), nm, m, "User-defined", 12, PRGTUD, usrbak.ubkfix(j, slot),
           false);
  }
}

void dlusrg(i32 index) {
  // The old count is kept because the loops below still need the old row width after delstr has
  // removed the title.
  const i32 n = usrreg.nusr;
  if (index < 1 || index > n) {
    fline l;
    l.a("ERROR: Deleted column,").i(3, index).a(" not within").i(3, n);
    l.a(" column user-regression matrix.");
    errlin(l.b, true, l.n);
    abend();
  }
  delstr(index, usrreg.usrtxt, usrreg.usrtpt, usrreg.nusr);
  for (i32 k = index; k < n; ++k) usrreg.usrtyp(k) = usrreg.usrtyp(k + 1);
  // The values, n per observation, rewritten with n - 1.
  runtch.usrx = 1;
  fvec<double> ux = armadp.usrx.flat();
  i32 to = 0;
  const i32 nob = armain.nusrob;
  // Compacts in place: the write position never overtakes the read position. With n = 3 and index
  // = 2, elements 1, 3, 4, 6 move to 1, 2, 3, 4. The wide product keeps i * n from overflowing in
  // the bound test.
  for (i32 i = 1; i <= nob && static_cast<long long>(i) * n <= nusrdt; ++i)
    for (i32 k = 1; k <= n; ++k)
      if (k != index) ux(++to) = ux((i - 1) * n + k);
}

// Mode 1 takes out the fixed columns, mode 2 every column. Mode 1 starts the store afresh, while
// mode 2 appends to what a mode 1 pass left there, with fxmode recording which pass took each
// column.
void rmfix(fvec<double> x, i32 nback, i32 nrows, i32 mode) {
  fxreg_t& s = fxreg;
  if (mode == 1 || s.fxncol == 0) {
    s.fxeff.fill(0.0);
    intlst(ncolmx, s.fxgrp, s.fxncol);
    intlst(pgrp, s.fxcpt, s.fxngrp);
    intlst(pgrp, s.fxgpt, s.fxngtl);
  }
  if (mode == 2) s.fxwork.fill(0.0);
  const i32 rows = nrows < nobsmx ? nrows : nobsmx;
  // Groups and columns are walked from the last to the first, so that a deletion leaves the
  // indices still to be visited valid.
  for (i32 g = cmdl.ngrp; g >= 1; --g) {
    ftext<pgrpwk> gt;
    i32 ngt = 0;
    grptl(g, gt, ngt);
    const i32 f0 = cmdl.grpcol(g - 1);
    const i32 f1 = cmdl.grpcol(g) - 1;
    const bool ugrp = usrcol(cmdl.coltyp(f0));
    i32 taken = 0;
    for (i32 j = f1; j >= f0; --j) {
      if (!(cmdl.colfix(j) || mode == 2)) continue;
      ftext<pcolwk> t;
      i32 nt = 0;
      coltl(j, t, nt);
      putstr(t.c, nt, ncolmx, s.fxctxt, s.fxgrp, s.fxncol);
      const i32 c = s.fxncol;
      s.fxb(c) = cmdldt.b(j);
      s.fxtyp(c) = cmdl.coltyp(j);
      s.fxmode(c) = mode;
      // Read again for each column, since dlrgef below narrows the matrix. It is stored by rows:
      // with nc = 5, row 3 of column 2 is element 12.
      const i32 nc = cmdl.ncxy;
      const double b = cmdldt.b(j);
      // In mode 2 a PRGTCN column is stored and deleted like the others, but its effect is left in
      // the series.
      if (mode == 1) {
        for (i32 r = 1; r <= rows; ++r) s.fxeff(r) += b * cmdldt.xy((r - 1) * nc + j);
      } else if (cmdl.coltyp(j) != PRGTCN) {
        for (i32 r = 1; r <= rows; ++r) s.fxwork(r) += b * cmdldt.xy((r - 1) * nc + j);
      }
      if (ugrp) dlusrg(j - f0 + 1);
      dlrgef(j, nrows, 1);
      ++taken;
    }
    if (taken > 0) {
      putstr(gt.c, ngt, pgrp, s.fxgtxt, s.fxcpt, s.fxngrp);
      // Records how many stored columns belong to this group, which lets addfix find its range
      // through fxgpt.
      insptr(true, taken, s.fxngtl + 1, pgrp, ncolmx, s.fxgpt, s.fxngtl);
    }
  }
  if (s.fxncol < 1) return;
  const fvec<double> e = mode == 1 ? s.fxeff.view() : s.fxwork.view();
  for (i32 i = 1; i <= cmdldt.nspobs; ++i) x(x.lo + i - 1) -= e(nback + i);
}

// Returns the columns stored under mode and adds their effect to x; nback must be the one given to
// rmfix. delstr closes up only the titles, not fxb, fxtyp or fxmode, so columns must leave from
// the end of the store: after both passes, mode 2 goes back before mode 1.
void addfix(fvec<double> x, i32 nback, i32 slot, i32 mode) {
  fxreg_t& s = fxreg;
  if (s.fxngtl == 0) return;
  bool user = false;
  for (i32 g = s.fxngtl; g >= 1; --g) {
    const i32 f0 = s.fxgpt(g - 1);
    const i32 f1 = s.fxgpt(g) - 1;
    // Columns whose titles have already gone back are past the list.
    if (f0 > s.fxncol) continue;
    const bool ugrp = usrcol(s.fxtyp(f0));
    if (ugrp) user = true;
    ftext<pgrpwk> gt;
    gt.blank();
    i32 ngt = 0;
    if (g <= s.fxngrp) getstr(s.fxgtxt, s.fxcpt, s.fxngrp, g, gt, ngt);
    for (i32 j = (f1 < s.fxncol ? f1 : s.fxncol); j >= f0; --j) {
      if (s.fxmode(j) != mode) continue;
      ftext<pcolwk> t;
      t.blank();
      i32 nt = 0;
      getstr(s.fxctxt, s.fxgrp, s.fxncol, j, t, nt);
      if (!ugrp) adrgef(s.fxb(j), t.c, nt, gt.c, ngt, s.fxtyp(j), mode == 1, false);
      delstr(j, s.fxctxt, s.fxgrp, s.fxncol);
    }
  }
  // rmfix also removed the data of user columns through dlusrg, which adrgef alone would not bring
  // back, so addusr restores data and columns together.
  if (cmdl.lusrrg || (mode == 2 && user)) addusr(slot, mode);
  const fvec<double> e = mode == 2 ? s.fxwork.view() : s.fxeff.view();
  for (i32 i = 1; i <= cmdldt.nspobs; ++i) x(x.lo + i - 1) += e(nback + i);
}

// Rebuilds x from the original series with the calendar part taken out of the prior factors, then
// transforms it again. For a 31-day month the length-of-period factor is 31 / 30.4375, about
// 1.0185; if adjfac holds just that, the quotient times f gives back the original value.
void rmlpyr(fvec<double> x, i32 n) {
  const i32 nadj = adjcmn.nadj < padmx ? adjcmn.nadj : padmx;
  const bool llen = pradj.adjtyp == 2 || pradj.adjtyp == 3;
  // The periods the adjustment covered: a partial change-of-regime trading
  // day brought it only on its side of the regime date.
  farr<bool, 1, padmx> mask;
  if (cpktd.tdrgm && cpktd.rgmtyp % 2 != 0)
    gtrgpt(adjcmn.bgadj, cpktd.rgmdat, cpktd.rgmtyp, mask.view(), nadj);
  else
    mask.fill(true);
  // The factors of that adjustment over the prior-factor positions (ratio
  // form, 1 where it is not in force).
  farr<double, 1, padmx> f;
  f.fill(1.0);
  td7var(adjcmn.bgadj, cmdl.sp, nadj, 1, 1, llen, false, true, f.view(), mask.view());

  const i32 p0 = armain.frstsp - 1;
  const i32 q0 = adjcmn.padpos - 1;
  // The observations that have both a series value and a prior factor.
  i32 m = n;
  if (m > nobsmx - p0) m = nobsmx - p0;
  if (m > nadj - q0) m = nadj - q0;
  if (m < 0) m = 0;
  for (i32 i = 1; i <= m; ++i)
    x(x.lo + i - 1) = armadp.ysrs(p0 + i) / adjcmn.adjfac(q0 + i) * f(q0 + i);
  // With either flag on, only the first nspobs values are transformed, and later ones stay on the
  // original scale.
  i32 nt = (cmdl.lmvaft || cmdl.lnpaft) ? cmdldt.nspobs : m;
  if (nt > m) nt = m;
  if (nt > 0) {
    const fvec<double> xt = x.sub(x.lo, nt);
    trnfcn(xt, nt, armalm.fcntyp, armalm.lam, xt);
  }

  // This must follow the rebuilding of x, which divides by the factors as they were before.
  for (i32 i = 1; i <= m; ++i) adjcmn.adjfac(q0 + i) /= f(q0 + i);
  const i32 o = adjcmn.padoff;
  for (i32 j = 1; j <= nadj && o + j - 1 <= nobsmx; ++j) {
    if (o + j - 1 >= 1) inpt1.prifac(o + j - 1) = adjcmn.adjfac(j);
  }

  pradj.adjtyp = 0;
  // The prior adjustment as a whole is switched off only when both priusr counts are zero.
  if (priusr.ntmp == 0 && priusr.nprm == 0) {
    pradj.prsta = 0;
    pradj.lprior = false;
  }
}

void chusrg(bool& held, usrnam& names) { chusrg(held, names, armain.begmdl, cmdldt.nspobs); }

// Fixes each free user column whose regressor is zero over n periods from begin, after filtering
// by the operators typopr(0) to typopr(1) - 1. If held is already true, or there are no user
// regressors, nothing changes.
void chusrg(bool& held, usrnam& names, const idate& begin, i32 n) {
  if (held) return;
  const i32 nusr = usrreg.nusr;
  if (nusr < 1) return;
  i32 off = 0;
  dfdate(begin, armain.bgusrx, cmdl.sp, off);
  static farr<double, 1, nobsmx> v;  // scratch of this call
  bool all = true;
  // The user-defined columns from the last are those of the user
  // regressors from the last; a column already fixed keeps its regressor.
  i32 j = nusr + 1;
  for (i32 c = cmdl.nreg; c >= 1; --c) {
    const i32 ty = cmdl.coltyp(c);
    const bool user = ty == PRGTUD || ty == PRGUHL || ty == PRGUSE;
    if (user) --j;
    if (!user || cmdl.colfix(c) || j < 1) {
      if (!cmdl.colfix(c)) all = false;
      continue;
    }
    i32 m = 0;
    for (i32 i = 1; i <= n && i <= nobsmx; ++i) {
      const i32 o = off + i;
      // Values are stored by observation: with off = 12, nusr = 2 and j = 1, the first period
      // reads element (13 - 1) * 2 + 1 = 25. Periods outside the user data count as 0.
      const i32 k = (o - 1) * nusr + j;
      v(i) = (o >= 1 && o <= armain.nusrob && k >= 1 && k <= nusrdt) ? armadp.usrx.flat()(k) : 0.0;
      m = i;
    }
    arflt(m, cmdldt.oprcof.view(), cmdl.oprlag.view(), cmdl.oprptr.view(), cmdl.typopr(0),
          cmdl.typopr(1) - 1, v.view());
    bool zero = true;
    for (i32 i = 1; i <= m && zero; ++i) zero = dpeq(v(i), 0.0);
    if (!zero) {
      all = false;
      continue;
    }
    cmdl.colfix(c) = true;
    held = true;
    ftext<pcolwk> t;
    i32 tl = 0;
    coltl(c, t, tl);
    // A title already in names is not added twice, so the list can be carried over several calls.
    if (names.n == 0 || strinx(false, names.txt, names.ptr, 1, names.n, t.c, tl) == 0)
      putstr(t.c, tl, nusrmx, names.txt, names.ptr, names.n);
  }
  // Code 3 means that no free column is left, 2 that some remain; without a newly fixed column the
  // old code stands.
  if (held) cmdl.regfxs = all ? 3 : 2;
}

}  // namespace tvka
