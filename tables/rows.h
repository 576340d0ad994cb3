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

// One row of a yearly table with its geometry, as the row writers take
// it: the caller fills the fields it needs and keeps the defaults of the
// others.
struct rowarg {
  fvec<const double> vals;        // the cells 1 .. n
  const char* marks = nullptr;    // marklen characters after each value; null: a plain row
  i32 marklen = 0;
  i32 moff = 0;                   // blanks a hand-built marked row takes off before a value
  i32 iyear = 0;                  // the year, when label is "XXXXX"
  const char* label = "XXXXX";    // "XXXXX" or a 5-character label
  i32 n = 0;                      // cells in vals
  i32 ndec = 0;                   // decimals
  i32 unit = 0;                   // the unit written to
  const char* fmt = "";           // the layout of a row without a special cell
  i32 fmtlen = 0;
  i32 iwid = 8;                   // the width of a value
  i32 npl = 6;                    // values a line
  i32 iwd1 = 4, iwd2 = 1, iwd3 = 4;  // the gaps of tfmtd
  i32 lead = 0, trail = 0;        // the leading and trailing limits of the row
  bool pct = false;               // values shown in percent
  bool lyrcol = false;            // the last cell is the yearly cell
  cellmask blank = 0;             // cells blank when special
};

// Writes one row of a yearly table; with marks set, each value other than
// the yearly cell is followed by its mark: marks(j) is marklen characters
// at marks + (j - 1) * marklen, and the hand-built row takes moff blanks off
// before each value and prints it in iwid - 1 columns with the mark after it.
void wrttbl(const rowarg& a);

// The column heading of a yearly table, as prtcol takes it.
struct colarg {
  i32 ncol = 0;                // the period columns and the yearly column
  i32 ipage = 0;               // 0: all titles, else the column group of npl titles
  i32 npl = 6;
  i32 iwid = 8;
  i32 nper = 12;
  i32 unit = 0;
  i32 ntype = 0;               // 5: no yearly cell
  const char* ylabel = "     ";  // the 5-character label over the yearly cell
  i32 iwd2 = 1, iwd3 = 4;
  const char* hdrfmt = "";     // the layout of the title line
  i32 hdrlen = 0;
};

// The column heading: a dash line, the period titles colttl (all of them
// with ipage 0, else column group ipage of npl titles) with ylabel over the
// yearly cell unless ntype is 5, and the dash line again.
void prtcol(const colarg& c, const farr<ftext<22>, 0, 13>& colttl);

}  // namespace tvka
