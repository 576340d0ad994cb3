// The special tables of the final passes: D 8.B (SI ratios labelled with
// extremes and outliers), D 9.A (moving seasonality ratios), the trend
// table with its replaced values marked, F 4 (trading-day factors by month
// class) and the A 2 prior-factor tables.
#pragma once

#include "records/adjust.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Labels of the SI ratios si(first .. last): "*" extreme value, "#" one
// regARIMA outlier, "@" an extreme value and outliers, "&" several
// outliers, "-" in the second character near a level shift.  Prints D 8.B
// with its key when lprt is set, saves it when lsav (and the graphics copy
// when lgrf), and writes the "d8b.NN" diagnostics keys.  w holds the
// extreme-value weights; the outliers come from the model's regression
// effects.  Nothing is printed, saved or keyed in a hidden pass.  An
// outlier name that cannot be read stops the run.
void prtd8b(const srs840& si, const srs840& w, i32 first, i32 last, i32 tblcode, bool lprt,
            bool lsav, bool lgrf);

// How many values on each side of a level shift with coefficient b it is
// likely to influence, by the Henderson length nhend (1 in additive mode).
i32 numaff(double b, i32 kmode, i32 nhend);

// The saved D 8.B file and its series, as savd8b takes them.
struct d8bfil {
  i32 tblcode = 0;
  idate start;             // the date of position 1
  i32 first = 0, last = 0;  // the observations saved
  i32 nper = 0;
  const char* name = "";   // the series name of the heading
  i32 nlen = 0;
  i32 kmode = 0;           // the mode: values exponentiated in log-additive mode
};

// The saved D 8.B file: date, value si(t) and the two label characters of
// each observation first .. last (the graphics file with lgraf).
void savd8b(const d8bfil& f, const srs840& si, const farr<ftext<2>, 1, nobsmx>& labels,
            bool lgraf);

// D 9.A: the average changes of irregular and seasonal and their ratio by
// calendar period (optxdp.msrtab), printed when lprt is set, and the
// "d9a.NN" diagnostics keys.
void prtd9a(bool lprt);

// The trend table x(first .. last) with marks(t) ("*" where a negative
// trend value was replaced) after each value; itbl is 7 or 12.
void prttrn(const srs840& x, const farr<char, 1, nobsmx>& marks, i32 first, i32 last, i32 itbl,
            i32 tblcode);

// F 4: the trading-day factors of the source ktdtyp (1 irregular
// regression, 2 regARIMA, 3 both) by weekday and month length, and the
// leap-year factors.  The factor records are not changed.
void prtdtb(i32 ktdtyp, i32 tblcode);

// The source of day-of-week factors prttd prints and its change of regime.
struct tdsrc {
  const char* label = "";  // the source's name in the heading
  i32 labellen = 0;
  i32 rgmtyp = 0;          // the regime type
  idate rgmdat;            // the date of the change of regime
  bool tdrgm = false;      // a change of regime
  bool tdon = false;
};

// One source's day-of-week factors (td1, and td2 after a change of
// regime) under the heading for label.
void prttd(const farr<double, 1, 28>& td1, const farr<double, 1, 28>& td2, const tdsrc& src,
           const char* rowfmt, i32 nrowfmt, i32 nper, const char* cper);

// Tables A 2, A 2.T and A 2.P of the combined prior factors prifac over
// first .. last, and orisrs.oripa / orisrs.oripp: orisrs.oriprm without the
// temporary and permanent, or only the permanent, user factors (n values of
// each, from the span start in the prior-factor arrays).
void prtadj(const srs840& prifac, i32 first, i32 last, i32 n, bool lgraf);

}  // namespace tvka
