// Line-printer charts: a frame of 55 lines by up to 110 columns drawn with
// characters on the main output, with a value axis on both sides and time
// or frequency labels below.  Line 1 and line 55 are the top and lowest
// border lines; the values lie on lines 2 (the maximum) to 54 (the
// minimum), 52 intervals.  One column holds one point; column 1 and the
// last column are the side borders, so a chart shows at most 108 points
// (9 years of months).  Values of -999 (not available) are neither plotted
// nor counted in the scale.
//
// `lntplt` draws the charts of the adjustment tables; the spectrum report
// draws its charts with `grzlst` and `chrt` directly.  One chart at a time:
// the records below hold it.
#pragma once

#include "records/adjust.h"
#include "records/tables.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Loads x1(ib .. ie) and x2(ib .. ie) (only the last maxobs positions
// when maxobs > 0), multiplied by 100 with lpct; iyr0 is the year of
// position 1 of the arrays and nper the period.
void grzlst(i32 ib, i32 ie, i32 iyr0, const srs840& x1, const srs840& x2, i32 maxobs,
            i32 nper, bool lpct);

// Draws and prints chart ccode of the loaded data under the title lines
// title(1) and title(2) (tlens(k) characters each; 0 for none); nser 2
// plots the second series too.  Chart codes: 15 two series joined by dots,
// 17 one block per calendar period, 20 and 21 spectra, 29 bars about the
// mean (0 in additive mode, 100 otherwise), 6 bars from the lowest line,
// any other a plain time chart.  No chart for empty or constant data.
void chrt(const farr<ftext<150>, 1, 2>& title, const farr<i32, 1, 2>& tlens, i32 ccode,
          i32 nser, i32 nper);

// The chart of an adjustment table: page header, marker, title (and the
// D 11.G subtitle), the last 9 years of x1 (and x2) over ib .. ie, chart
// ccode.  Nothing in a hidden pass.
void lntplt(const srs840& x1, const srs840& x2, i32 ib, i32 ie, i32 tblcode, i32 ivar,
            bool lpct, i32 ccode, i32 nser);

// The steps of a chart, for the spectrum report that builds its own.
void setup(i32 kind, i32 sub);
i32 value(double v);
void dot(i32 col, i32 l1, i32 l2);
void yrly(i32 kind, i32 sub, i32 nser);
void grzmth();
i32 grzmyr(i32 per, farr<double, 1, 31>& vals);
void month();
bool aver(i32 sub);
void outchr(const farr<ftext<150>, 1, 2>& title, const farr<i32, 1, 2>& tlens, i32 ccode,
            i32 kind, i32 sub);

}  // namespace tvka
