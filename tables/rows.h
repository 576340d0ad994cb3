// Row writers: the column heading and the rows of a yearly table.
//
// A row is vals(1 .. n): the values of periods 1 to nper and, when the row
// has one (lyrcol), the yearly cell last.  Two values are special: -999
// (not available) and anything of 1.0e17 or more (shown as overflow); a
// special cell prints as asterisks, or blank when it lies before the
// leading limit or after the trailing limit of the row.  With 0 decimals a
// value exactly halfway between two whole numbers is raised by 0.01 before
// it is rounded, so 12.5 prints as "13." and -12.5 as "-12.".
//
// A row without a special cell is written through its layout (tfmt.fmt1,
// tfmt.fmt2 or one rebuilt for other decimals); a row with one is built by
// hand with the same geometry (iwd1, iwd2, iwd3 of tfmtd).  The label is
// the year, right-aligned in columns 3 to 6, when `label` is "XXXXX",
// otherwise the 5-character label after one blank.  A year that does not
// fit its four characters stops the run (util/convert.h itoc).
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Cells that print blank when special, one bit per cell (bit j-1 for cell
// j), besides those before lead and after trail: the periods of an average
// row that hold no observation.
using cellmask = unsigned;

// A read-only window onto a row held in a fixed array.
template <int LO, int HI>
inline fvec<const double> cview(const farr<double, LO, HI>& a) {
  return a.view();
}

void wrttbl(fvec<const double> vals, i32 iyear, const char* label, i32 n, i32 ndec, i32 unit,
            const char* fmt, i32 iwid, i32 npl, i32 iwd1, i32 iwd2, i32 iwd3, i32 lead,
            i32 trail, bool pct, bool lyrcol, i32 fmtlen, cellmask blank = 0);

// As wrttbl, each value other than the yearly cell followed by its mark:
// marks(j) is marklen characters at marks + (j - 1) * marklen.  The hand-
// built row takes moff blanks off before each value and prints it in
// iwid - 1 columns with the mark after it.
void wrttb2(fvec<const double> vals, const char* marks, i32 iyear, const char* label, i32 n,
            i32 ndec, i32 unit, const char* fmt, i32 iwid, i32 npl, i32 iwd1, i32 iwd2,
            i32 iwd3, i32 lead, i32 trail, bool pct, i32 moff, bool lyrcol, i32 marklen,
            i32 fmtlen, cellmask blank = 0);

// The column heading: a dash line, the period titles (all of them with
// ipage 0, else column group ipage of npl titles) with ylabel over the
// yearly cell unless ntype is 5, and the dash line again.
void prtcol(i32 ncol, i32 ipage, i32 npl, i32 iwid, i32 nper, i32 unit, i32 ntype,
            const char* ylabel, i32 iwd2, i32 iwd3, const char* hdrfmt, i32 hdrlen,
            const farr<ftext<22>, 0, 13>& colttl);

}  // namespace tvka
