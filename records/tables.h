// The records of the table printer: the print formats of the series being
// printed (tables/fmts.h), the line-printer charts (tables/charts.h) and
// the tables saved in the run (tables/save.h).
#pragma once

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// The current print formats (filled by tfmts; read by every table printer).
struct tfmt_t {
  i32 ifmt = 0;       // layout index: the odd template number 1 .. 23
  i32 npl = 0;        // values per printed line: 2, 3, 4, 6, 8 or 12
  i32 iwid = 0;       // width of a value field: 8, 12, 15 or 21
  i32 nfmt1 = 0;      // used length of fmt1
  i32 nfmt2 = 0;      // used length of fmt2
  ftext<110> fmt1 = ftext<110>::blanks();    // year-row layout (template ifmt,
                                             // "@" = F iwid.ndec, "#" = F iwid+2.ndec)
  ftext<110> fmt2 = ftext<110>::blanks();    // summary-row layout (template ifmt + 1)
  ftext<132> fmtsum = ftext<132>::blanks();  // layout of the summary lines under a
                                             // table (tfmts3)
};
extern tfmt_t tfmt;

// Geometry of the current row layout.
// For the column heading and the row writers: iwd(1) blanks after the year
// or label, iwd(2) blanks before each value, iwd(3) blanks before the yearly
// cell.
struct tfmtd_t {
  farr<i32, 1, 3> iwd{};
};
extern tfmtd_t tfmtd;

// The column heading: its layout and the period titles.
// The layout is the template ifmt with "@" = A iwid and "#" = A iwid+2,
// starting like the summary rows with a 5-character label field; the period
// titles: colttl(0) blank, colttl(1 .. nper) blank with the period name
// ending at column iwid ("Jan" .. "Dec", "1st" .. "4th", or the period
// number).
struct colhdr_t {
  ftext<110> hdrfmt = ftext<110>::blanks();
  farr<ftext<22>, 0, 13> colttl = farr<ftext<22>, 0, 13>::of(ftext<22>::blanks());
};
extern colhdr_t colhdr;

// The chart's grid and plotting characters.
struct chrtcr_t {
  // the grid: 55 lines of up to 110 columns
  farr<ftext<110>, 1, 55> chrgrd = farr<ftext<110>, 1, 55>::of(ftext<110>::blanks());
  ftext<12> cmon = ftext<12>::of("jfmamjjasond");  // month initials
  ftext<10> cplus = ftext<10>::of("++++++++++");   // the left edge of the top line
  ftext<4> cqtr = ftext<4>::of("1234");            // quarter digits
  char cstar = '*';                                // plot symbol of a series without period
  char chbrd = '+';                                // top and lowest lines
  char cvbrd = 'I';                                // sides and corners
  char cdot = '.';                                 // grid dots
  char csec = '@';                                 // symbol of the second series
};
extern chrtcr_t chrtcr;

// The chart's shape.
struct chrtin_t {
  i32 nlines = 52;           // intervals of the value lines 2 .. 54
  i32 ifper = 0;             // period of the first point
  i32 ilper = 0;             // period of the last point
  i32 npts = 0;              // points loaded
  i32 nper = 0;              // the chart's period
  i32 iyrf = 0;              // year of the first point
  i32 iyrl = 0;              // year of the last point
  i32 nyrs = 0;              // years covered
  i32 lastln = 0;            // line of the last plotted value
  i32 ncol = 0;              // columns of the frame, borders included
  farr<i32, 1, 9> iyrlab{};  // the years labelled under the axis
  farr<i32, 1, 4> igrid{{10, 22, 34, 46}};  // the dotted grid lines
};
extern chrtin_t chrtin;

// The chart's data: up to two series, the per-period grid, the scale.
struct chrtdp_t {
  farr2<double, 1, nobsmx, 1, 2> ser{};   // the loaded points of both series
  farr2<double, 1, 31, 1, 12> grd{};   // values by year and calendar period
  double ymin = 999999999.0;           // smallest value (none: 999999999)
  double ymax = -999999999.0;          // largest value (none: -999999999)
  double range = 0.0;
  farr<double, 1, 14> axval{};         // the values of the axis lines 54, 50, .. 2
};
extern chrtdp_t chrtdp;

// The tables saved in the current run.
// So that two table codes sharing an extension ("lnt.iao" and
// "composite.iao") do not replace each other's file unnoticed: one flag per
// code for the run's own files and one for the copies in the graphics
// directory.  Cleared at the start of every run.
struct savlst_t {
  farr<bool, 1, ntblcd> lsaved{};
  farr<bool, 1, ntblcd> lsavgr{};
};
extern savlst_t savlst;

}  // namespace tvka
