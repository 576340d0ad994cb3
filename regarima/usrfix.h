// Regressors that leave the estimated model and come back: the fixed set
// (columns with fixed coefficients, or all columns while automatic
// modelling identifies orders) and the backups of the user-defined
// regressors.
#pragma once

#include "records/regarima.h"
#include "records/spec.h"

namespace tvka {

// A set of user regressors: values, types, name list and count.
struct usrset {
  fvec<double> x;
  fvec<i32> typ;
  fvec<i32> ptr;
  i32* n;
  fvec<char> names;
};
// A model's regression part as bakusr reads it: fixed flags, coefficients,
// group titles and groups over the columns.
struct usrmdl {
  fvec<bool> fix;
  fvec<double> b;
  fvec<char> gtxt;
  fvec<i32> gcol;
  fvec<i32> gptr;
  i32 ngrp;
};
// The regARIMA model's user regressors and regression part, and the
// irregular-component regression's counterparts.
usrset usrcur();
usrmdl mdlcur();
usrset usrirr();
usrmdl mdlirr();

// Saves into the slot the coefficients and fixed flags of the columns of
// the group "User-defined" of m, and with full also every value, type and
// name of u.
void bakusr(const usrset& u, const usrmdl& m, i32 slot, bool full);
// Brings the user regressors back from the slot: the coefficients of the
// user columns now in the model are kept in the slot, the columns deleted,
// usrreg and armadp.usrx restored, and one column per regressor added again
// (type 18, group "User-defined"); in mode 2 the regressors saved as fixed
// stay out.
void addusr(i32 slot, i32 mode);
// The names of the user regressors an analysis held fixed: a list in the
// layout of util/lists.h.
struct usrnam {
  ftext<nusrch> txt = ftext<nusrch>::blanks();
  farr<i32, 0, nusrmx> ptr{{1, 1}};
  i32 n = 0;
};
// Unless held is already true: holds fixed every free user-defined column
// (types 18, 27, 38) whose values over the model span (cmdldt.nspobs
// observations from armain.begmdl) are all zero once the model's
// differencing is applied; then held is true, each such column's title is
// added to names once (case-blind), and cmdl.regfxs is 3 when every column
// is fixed, else 2.  Nothing is removed from the model.  The second form
// looks at the n observations from begin instead of the model span (the
// span of the irregular regression).
void chusrg(bool& held, usrnam& names);
void chusrg(bool& held, usrnam& names, const idate& begin, i32 n);
// Deletes user regressor number index from usrreg and its values from
// armadp.usrx; an index outside 1..usrreg.nusr ends the run.
void dlusrg(i32 index);
// Takes out of the model the columns with fixed coefficients (mode 1) or
// all columns (mode 2) into the fixed set, and their effect (in mode 2 all
// but the constant's) out of x, where x(i) goes with row nback + i of the
// nrows rows of [X:y].
void rmfix(fvec<double> x, i32 nback, i32 nrows, i32 mode);
// Puts back the columns of the fixed set taken out in mode (fixed in mode
// 1, free in mode 2), the user regressors through addusr from the slot, and
// their effect back into x.
void addfix(fvec<double> x, i32 nback, i32 slot, i32 mode);

// Takes the leap-year (or length-of-month or -quarter) prior adjustment that
// came with dropped "td" or "td1coef" regressors out of the prior factors:
// x receives the n observations of the series from the span's first
// position, with that adjustment undone and transformed again (armalm; only
// the span's values when the forecast horizon holds a missing value or a
// value the transformation cannot take); adjcmn.adjfac and the combined
// prior factors inpt1.prifac lose the adjustment, and pradj no longer asks
// for it.  Errors of the transformation end the run.
void rmlpyr(fvec<double> x, i32 n);

}  // namespace tvka
