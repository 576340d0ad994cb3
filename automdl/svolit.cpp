/*
 * Turns one step of the outlier search into a row of text and sends it to one of two sinks, chosen
 * by lsave. The unit and open flag live in svolwk between calls, so rows share one file until a
 * closing call. Both sinks format their numbers through addnum.
 */
#include "automdl/svolit.h"

#include "io/files.h"
#include "records/codes.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

void addnum(fline& l, double x) {
  ftext<64> b = ftext<64>::blanks();
  // Starts at 1 and dtoc moves it past the text, so pos - 1 is the length: 5 characters leave pos
  // at 6.
  i32 pos = 1;
  dtoc(x, b, pos);
  l.a(b.c, pos - 1);
}

}  // namespace

void svolit(bool lclose, i32 pass, const char* io, const char* name, i32 nlen, double t,
            double medrms, double rmse, bool lsave, bool lxrg) {
  const char tab = cchars.ctab;
  if (lsave) {
    if (lclose) {
      if (svolwk.lopen) fclose(svolwk.unit);
      svolwk.lopen = false;
      svolwk.unit = 0;
      return;
    }
    if (!svolwk.lopen) {
      bool ok = false;
      i32 u = 0;
      opnfil(true, false, lxrg ? tc_lntregression_xoi : tc_outlier_oit, u, ok);
      if (!ok) abend();
      svolwk.unit = u;
      svolwk.lopen = true;
      fline h;
      h.a("pass").ch(tab).a("io").ch(tab).a("outlier").ch(tab).a("medrmse").ch(tab).a("rmse");
      h.ch(tab).a("t");
      uput(u, h);
      h.clear().a("----").ch(tab).a("--").ch(tab).a("---------");
      // One dash run for each numeric column: medrmse, rmse and t.
      for (i32 k = 0; k < 3; ++k) h.ch(tab).ch('-', savcmn.nsvwid);
      uput(u, h);
    }
    fline l;
    l.i0(pass).ch(tab).a(io).ch(tab).a(name, nlen).ch(tab);
    addnum(l, medrms);
    l.ch(tab);
    addnum(l, rmse);
    l.ch(tab);
    addnum(l, t);
    uput(svolwk.unit, l);
    return;
  }
  // The diagnostics branch opens nothing itself, so a closing call has no work here.
  if (lclose) return;
  fline k;
  k.a(lxrg ? "xotlitr." : "otlitr.").i0(pass).a(".").a(io);
  fline v;
  v.a(name, nlen).a(" ");
  addnum(v, medrms);
  v.a(" ");
  addnum(v, rmse);
  v.a(" ");
  addnum(v, t);
  dgnkey(k.c_str(), v.c_str());
}

}  // namespace tvka
