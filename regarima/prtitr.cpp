/*
 * Computes the log likelihood of an iteration from a deviance or a residual vector, prints the
 * iteration with its parameters, and passes every print but the IGLS ones on to a tab-separated
 * table when that table is wanted. State passes between calls in two records. While lgiter.lfrstp
 * is set a print shows the starting values and sets lfrsts, which makes the next print begin with
 * the heading. citr keeps the table's unit, and its lfrst makes the row writer open the file
 * before the first row; a closing call sets it again for the next estimation.
 */
#include "regarima/prtitr.h"

#include <cmath>

#include "io/files.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/armafl.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"
#include "util/vecs.h"

namespace tvka {

namespace {

// "<stem>NN": the number with a leading zero below 10.
void colnam(char* buf, i32& n, const char* stem, i32 k) {
  // n counts the characters already in buf, but itoc takes a 1-based position, hence n + 1 and pos
  // - 1. With "arma" and k = 3, n goes from 4 to 5 with the zero, the digit lands at position 6,
  // and n ends at 6: "arma03".
  for (const char* s = stem; *s; ++s) buf[n++] = *s;
  if (k < 10) buf[n++] = '0';
  i32 pos = n + 1;
  itoc(k, buf, 6000, pos);
  n = pos - 1;
}

void heading(i32 npar) {
  // 3 + 133 + 80 columns of at most 23 characters fit
  char h[6000];
  const bool lreg = cmdl.nreg >= 1;
  const char tab = cchars.ctab;
  const i32 w = savcmn.nsvwid;
  i32 n = 0;
  auto add = [&](const char* s) {
    for (; *s; ++s) h[n++] = *s;
    h[n++] = tab;
  };
  // The names must keep the order in which savitr writes its values, and "overall" appears under
  // the same condition as there, or headings and columns would part.
  if (lreg) add("overall");
  add("nonlinear");
  add("loglikelihood");
  for (i32 k = 1; k <= npar; ++k) {
    colnam(h, n, "arma", k);
    h[n++] = tab;
  }
  if (lreg)
    for (i32 k = 1; k <= cmdl.nreg; ++k) {
      colnam(h, n, "reg", k);
      h[n++] = tab;
    }
  uput(citr.unitr, h, n);
  n = 0;
  if (lreg) add("-------");
  add("---------");
  // The columns ruled at the table's number width: the likelihood, the ARMA parameters and the
  // regression coefficients. With npar 2 and three regressors that is 1 + 2 + 3 = 6.
  const i32 ncol = 1 + npar + (lreg ? cmdl.nreg : 0);
  for (i32 c = 1; c <= ncol; ++c) {
    for (i32 k = 1; k <= w; ++k) h[n++] = '-';
    h[n++] = tab;
  }
  uput(citr.unitr, h, n);
}

}  // namespace

void savitr(bool lend, i32 itovr, i32 itnl, double lnlk, fvec<const double> parm, i32 npar) {
  if (citr.lfrst) {
    bool ok = false;
    opnfil(true, false, tc_estimate_itr, citr.unitr, ok);
    if (!ok) abend();
    heading(npar);
    citr.lfrst = false;
  }
  // A closing call made while lfrst is still set has opened the file just above, so the table then
  // consists of its two heading lines.
  if (lend) {
    fclose(citr.unitr);
    citr.unitr = 0;
    citr.lfrst = true;
    return;
  }
  auto& row = citr.row;
  const char tab = cchars.ctab;
  row.blank();
  i32 pos = 1;
  // Each value is written with room kept for its tab, so that a row too
  // long for the buffer is reported by the writer of the value.
  const i32 room = row.len - 1;
  auto num = [&](i32 k) {
    itoc(k, row.c, room, pos);
    row(pos++) = tab;
  };
  auto dbl = [&](double x) {
    dtoc(x, row.c, room, pos);
    row(pos++) = tab;
  };
  if (cmdl.nreg >= 1) num(itovr);
  num(itnl);
  dbl(lnlk);
  for (i32 k = 1; k <= npar; ++k) dbl(parm(k));
  if (cmdl.nreg >= 1)
    for (i32 k = 1; k <= cmdl.nreg; ++k) dbl(cmdldt.b(k));
  uput(citr.unitr, row.data(), pos - 1);
}

void prtitr(fvec<const double> vals, i32 nvals, fvec<const double> parm, i32 npar,
            const char* label, i32 iter, i32 nfev, i32 lablen) {
  const i32 u = units.unout;
  const bool lreg = cmdl.nreg >= 1;
  const bool ligls = lablen >= 4 && label[0] == 'I' && label[1] == 'G' && label[2] == 'L' &&
                     label[3] == 'S';
  if (lgiter.lfrsts) {
    uput(u, "", 0);
    if (lreg) {
      uput(u, " Iterations");
      uput(u, "  IGLS:  Estimate regression parameters given last values of ARMA parameters.");
      uput(u, "  ARMA:  Estimate ARMA parameters using residuals from last IGLS regression.");
      uput(u, "  NOTE:  ARMA iteration counts are cumulative over IGLS iterations.");
    } else {
      uput(u, " ARMA Iterations");
    }
  }
  const double s = (nvals == 1) ? vals(1) : yprmy(vals, nvals);
  const double rn = csrs.rnobs;
  // A zero deviance has no logarithm and is reported as likelihood 0. With rn = 100 and s = 50 the
  // result is -50 (ln 3.1416 + 1), about -107.24.
  const double lnlk = dpeq(s, 0.0) ? 0.0 : -(rn / 2.0) * (std::log(6.283185308 * s / rn) + 1.0);
  fline l;
  if (iter == notset) {
    // the parameters of a failed trial point: no iteration lines
  } else if (lgiter.lfrstp) {
    lgiter.lfrsts = true;
    uput(u, "", 0);
    if (!lreg) {
      uput(u, " Initial values for the ARMA parameters");
      l.clear().a("  Log Likelihood").pe(23, 9, lnlk);
      uput(u, l);
    } else {
      uput(u, " Initial values for the ");
    }
  } else {
    if (lgiter.lfrsts)
      lgiter.lfrsts = false;
    else
      uput(u, " ", 1);
    if (!lreg) {
      l.clear().a("  Iteration").t(30).i(10, iter);
    } else if (ligls) {
      uput(u, "", 0);
      l.clear().a(" IGLS Iteration").t(30).i(10, iter);
    } else {
      l.clear().a("  ").a(label, lablen).a(" Iteration").t(30).i(10, iter);
    }
    uput(u, l);
    l.clear().a("  Function evaluations").t(30).i(10, nfev);
    uput(u, l);
    l.clear().a("  Log Likelihood").pe(23, 9, lnlk);
    uput(u, l);
  }
  // the parameter lines
  l.clear().a(ligls ? "  Regression parameters" : "  ARMA parameters");
  if (npar >= 1) {
    // Three values to a line. Width 15 from column 25 and width 18 from column 22 end at the same
    // column, so the continuation lines stay aligned.
    l.t(25).f(15, 9, parm(1));
    i32 k = 2;
    for (; k <= npar && k <= 3; ++k) l.f(18, 9, parm(k));
    uput(u, l);
    while (k <= npar) {
      l.clear().t(22);
      for (i32 c = 0; c < 3 && k <= npar; ++c, ++k) l.f(18, 9, parm(k));
      uput(u, l);
    }
  } else {
    uput(u, l);
  }
  if (!ligls && ctbllg.savtab(tc_estimate_itr)) savitr(false, estwk.nigls, iter, lnlk, parm, npar);
  lgiter.lfrstp = false;
}

}  // namespace tvka
