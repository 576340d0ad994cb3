// The table printers: the yearly tables of the adjustment and the compact
// tables of the regARIMA side.
#pragma once

#include <string_view>

#include "records/adjust.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Prints x(ib .. ie) as a table of years by periods on the main output:
// heading, column heading, one row per year with a yearly cell, a row of
// period averages (or standard deviations), the summary lines and, where
// the table code has a forecast block, the forecasts (or a year of
// projected values) after ie.  x is indexed by position in the year-aligned
// arrays (for E 4, by year); ib = ie = 0 prints only the title.
//   itbl   number of the table within its part (optxin.kiter): 10 for D 10
//   ivar   variant (1 plain; 2, 3, 6 lettered variants)
//   ntype  yearly column: 0 mean of absolute values, 1 mean, 2 sum,
//          3 standard deviation, 4 dvec of the year, 5 none
//   dvec   the yearly values (ntype 4, by year of the position grid), the
//          second column of E 4, or the daily weights of A 4, C 16, C 18
// The caller tests the print flag; nothing is printed in a hidden pass, and
// while the first pass of the irregular regression or the Lunet holiday
// prior run is in force only a few tables print (unless print1stpass).
void table(const srs840& x, i32 ib, i32 ie, i32 itbl, i32 ivar, i32 ntype,
           fvec<const double> dvec, i32 tblcode);

// The forecast-block title of a table code (empty for the codes without a
// forecast block).
std::string_view fcsttl(i32 tblcode);

// Prints x(1 .. n), from begdate with period nper (1: an unperiodic list of
// index-value pairs), in the compact layout of the regARIMA side: its own
// width and decimals (at least ndec) fitted to the line width, no yearly
// column and no summary lines.  A title of fewer than 2 characters is not
// printed.
void prttbl(const idate& begdate, i32 nper, fvec<const double> x, i32 n, const char* title,
            i32 ndec, i32 tlen);

}  // namespace tvka
