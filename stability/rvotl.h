// Outliers in the runs of a revision history: outliers dated after the
// first span end leave the model and come back once the model span reaches
// them; automatically identified outliers are taken out, or kept as
// fixed-date outliers when old enough.  Each action is logged in the
// outlier-history table (table 210, file "rot").
#pragma once

#include "records/stability.h"
#include "util/convert.h"
#include "util/records.h"

namespace tvka {

// At the first span end t (a position counted from st, the date of position
// 1): every outlier column dated after t (a ramp ending after t) is deleted
// from the model (and from the nrxy rows of [X:y]) and, with keep, put in o
// for re-adding.  Logged "deleted" in table itbl (0: no log); lhdr is true
// until the table's heading has been written.  An outlier name that cannot
// be read ends the run.
void rmotrv(const idate& st, i32 t, i32 nrxy, otrev_t& o, bool keep, i32& iunit, i32 itbl,
            bool& lhdr);

// At a span end whose model span ends at position m: the outliers of o
// dated at or before m are added back (fixed when kept fixed or fxotl),
// and logged "added" as they leave o.  Of those put back at m itself one
// stays by the priority AO, TC, LS; the others go again and stay in o.
// With lsnap the regression part of the model goes into the snapshot.
void chkorv(const idate& st, i32 m, otrev_t& o, i32& iunit, bool fxotl, i32 nrxy, i32 itbl,
            bool& lhdr, bool lsnap);

// The automatically identified outliers at span end t: mode 0 or 1 takes
// them all out; mode 2 or 3 keeps those dated at or before t - win as
// fixed-date (user) outliers, in the model and its snapshot, and takes out
// the others.  Logged "kept" and "deleted(auto)".
void rmatot(i32 nrxy, i32 mode, i32 win, i32 t, const idate& st, i32& iunit, bool fxotl,
            i32 itbl, bool& lhdr);

// The regressor groups a history holds fixed.
struct rvgrps {
  bool ftd = false;   // trading day
  bool fhol = false;  // holiday
  bool fotl = false;  // outliers
  bool fusr = false;  // user-defined
};
// Marks fixed the columns of the groups g of a model given by its arrays:
// fixed state regfxs, fixed flags, column count, types, and the user types
// of its user regressors; luser, the flag that user regressors are fixed
// (and come back from their backup), becomes true when a user-defined
// column is fixed.
void rvfixd(const rvgrps& g, i32& regfxs, fvec<bool> fix, i32 ncol, fvec<const i32> typ,
            i32 nusty, fvec<const i32> usrtyp, i32 nusr, bool& luser);

}  // namespace tvka
