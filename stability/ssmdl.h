// The models of the sliding spans, the regARIMA model and the irregular
// regression: what every span can support, and each span's outliers.
#pragma once

#include "records/spec.h"
#include "records/stability.h"
#include "records/xreg.h"
#include "regarima/usrfix.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// (Its twin for the irregular-regression model, otxrev, is declared with the
// history's outlier routines, stability/rvotl.h.)

// Adapts the model and its snapshot once before the span runs: automatic
// model selection off, the regressor groups held fixed (ftd trading day,
// fhol holiday, fotl outliers, fusr user) and the trading-day and holiday
// statuses of the spans, the automatic outlier search off unless
// outlier=yes, the automatically identified outliers kept as user
// outliers (outlier=keep) or taken out, and with fixmdl=yes (forced by a
// model span narrower than the series) every coefficient fixed at its
// estimate.  ok is cleared when the analysis cannot go on.
void ssmdl(i32 iyr1, i32 iper1, bool ftd, bool fhol, bool fotl, bool fusr, bool& ok);

// Adapts the irregular-regression model in its store once before the span
// runs (mdlbeg the start of the series span, iyr1/iper1 the first span's
// start, the groups of fixreg as for ssmdl): with a regression span
// narrower than the series its coefficients are held fixed (fixlntreg,
// with its note); without AO identification in the spans its AOs outside
// the stretch common to all spans are taken out and remembered in otxrev;
// the groups of fixreg fixed, and the trading-day and holiday statuses of
// the spans held (-1) when the irregular regression fixes them; with
// fixlntreg every coefficient fixed.  The regARIMA model in the model
// records is left as it was.
void ssxmdl(const idate& mdlbeg, i32 iyr1, i32 iper1, bool ftd, bool fhol, bool fotl, bool fusr);

// A copy of the irregular-regression model in its store (the model items
// of clntrg, its user data aside, with cmnttx and cxpktd): taken once the
// spans' set-up has adapted it, so that every span starts from it.
struct xrcopy {
  clntrg_t c;
  cmnttx_t t;
  cxpktd_t k;
};
// Copies the store into x, and x back into the store.
void xrsave(xrcopy& x);
void xrload(const xrcopy& x);

// The irregular regression of the span now set up (cmdldt.begspn,
// cmdldt.nspobs, armaxy.endspn), when there is one (hiddn.ixreg > 0): the
// store starts again from the copy x; its state becomes 2 with a regARIMA
// model, else 1, and its span the span.  Without AO identification in the
// spans (lntoutlier=no) its AOs outside the span are taken out and those
// of otxrev inside it put back (fixed with fotl or fixlntreg); with it the
// outlier span is the span and every identified AO is taken out, to be
// identified again.
void ssxspn(bool lmodel, bool fotl, const xrcopy& x);

// The user regressors of the irregular regression of the span now set up
// that are zero over it are held fixed in its store for this span, their
// names added to names once; held tells whether any was (it returns at
// once when held is already set).
void ssxusr(bool& held, usrnam& names);

// In the model records: the outlier columns (aoonly: the AOs, given or
// identified) dated outside the span now set up are deleted.
void ssdlot(bool aoonly);
// The outliers of r that lie in the span now set up and are not in the
// model are added back (fixed when remembered so or fixed); of several put
// back at the span's last observation the level shift, or the temporary
// change after an AO, goes again.
void adotss(const otrev_t& r, bool fixed);
// Before the run of span k (the model restored from the snapshot): the
// outliers dated outside the span are taken out and the remembered ones
// of otrev inside it put back (fixed with fixmdl=yes or fotl).
void ssotsp(bool fotl);
// After the run of a span: the outliers put back are taken out again.
void ssotrm();

// The regressor groups by effect type code: 1 trading day, 2 holiday,
// 3 user-defined, 4 outlier, 0 none.
i32 ssgrp(i32 regtyp);

}  // namespace tvka
