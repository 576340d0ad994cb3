// The regression effect list of the regARIMA model, the predefined
// regressor names that fill it, and the names of outlier and regime
// regressors.
//
// The list lives in cmdl (records/regarima.h): columns 1 .. cmdl.nreg with a
// title each (coltpt/coltxt), a type code (coltyp, regtyp), a fixed flag
// (colfix) and a coefficient (cmdldt.b); consecutive columns form groups
// (grpcol) with one title each (grptpt/grptxt).  The list only describes
// the regressors; the regression-matrix generator makes their values from
// the types and titles.  adrgef never touches [X:y]; dlrgef removes the
// deleted columns from it so that a generated matrix stays consistent.
//
// Ordering kept by adrgef:
// - user outliers (AO 13, LS 14, ramp 15, missing value 28, TC 39): one
//   group each, in date order and then type order (unless nosort);
// - regime families (2..9, 19..26, 30..37, 41..43): the groups of one
//   family together, the full-span form first, then "(before ", then
//   "(starting ";
// - seasonal dummies (2, 19, 30) in calendar order, trading-day contrasts
//   (4, 8, 21, 25, 32, 36) in weekday order, automatic outliers (16, 17,
//   40) in date and type order within their group;
// - every other column at the end of its group.
//
// Titles: a column title is at most 23 characters, a group title at most
// 60 (longer texts are cut); all column titles together at most 1840
// characters, all group titles 4800.  Every failure of these routines is
// fatal: the message goes to the screen and the error file and abend()
// ends the run.
#pragma once

#include "io/otlnam.h"
#include "records/regarima.h"
#include "util/convert.h"

namespace tvka {

// ---- the effect list --------------------------------------------------------

// Adds one column: coefficient b, column title ct(1..nct), group title
// gt(1..ngt), type code, fixed flag.  The column joins the group of that
// title (whole title, case-blind) or opens a new group placed by the rules
// above; nosort appends a new user outlier group at the end instead of
// placing it by date.  A duplicate (same outlier date and type, same month,
// weekday or automatic outlier: "<title> already exists."; same regime
// form of a family or same column title: "<title> is already in the
// regression.") or an 81st column ends the run.
void adrgef(double b, const char* ct, i32 nct, const char* gt, i32 ngt, i32 type, bool fixed,
            bool nosort);
// Deletes columns first .. first+count-1 with their titles, types, fixed
// flags and coefficients, and from each of the nrows rows of [X:y]; a group
// left without columns goes with its title.  A run outside 1 .. cmdl.nreg
// ends the run.
void dlrgef(i32 first, i32 nrows, i32 count);
// Opens columns first .. last in a row-major matrix of nrows rows of ncols
// values (capacity values in all), moving the later columns of every row;
// ncols grows by last - first + 1.  The new places keep what they held.
void coladd(i32 first, i32 last, i32 nrows, i32 capacity, fvec<double> matrix, i32& ncols);
// Prints label and the first ngroups titles of a title list to the main
// output, " + " between them, wrapped before column 78.
void desreg(const char* label, i32 ngroups, fvec<char> text, fvec<i32> ptr, i32 count);

// The regime kind of a group title: -1 when it holds "(starting ", 1 when it
// holds "(before ", 0 otherwise.
i32 ttlkind(const char* t, i32 n);
// Index (1..cmdl.ngrp) of the group titled t (whole, case-blind); 0 if none.
i32 fndgrp(const char* t, i32 n);
// Index of the first group whose title begins with t (case-blind); 0 if none.
i32 grpby(const char* t);
// The Easter group: the first whose title begins with "Easter", else with
// "StatCanEaster"; 0 if none.
i32 eastgrp();
// Column title i and group title g into the working texts; their lengths.
void coltl(i32 i, ftext<pcolwk>& t, i32& n);
void grptl(i32 g, ftext<pgrpwk>& t, i32& n);

// The spec-language name of a trading-day regressor: variant 1 td, 2
// tdnolpyear, 4 td1coef, 5 td1nolpyear, otherwise "tdstock[" day "]"; a
// regime date whose year is not notset adds the suffix of its kind (0
// "/D/", 1 "/D//", 2 "//D//", else "//D/").  At most 25 characters.
void mktdlb(ftext<25>& name, i32& len, i32 variant, i32 stkday, const idate& rgmdat,
            i32 rgmkind, i32 sp);
// The regime mask of n dates from start: kind 1 marks the dates before the
// regime date, any other kind the dates from it on.  Entries past n are
// false.
void gtrgpt(const idate& start, const idate& rgmdat, i32 rgmkind, fvec<bool> mask, i32 n);

// ---- outlier and regime names -----------------------------------------------

// The outlier names themselves are read by rdotlr (io/otlnam.h).
// Reads the regime of a group title: kind -1 "(starting ", 1 "(before ",
// 0 otherwise (k 0); for -1 and 1, k = position of the date after it
// counted from start.  ok false when that date cannot be read; writes
// nothing.
void rdregm(const char* t, i32 n, const idate& start, i32 sp, i32& kind, i32& k, bool& ok);

// ---- calendar values --------------------------------------------------------

// Fills column col of rows 1..n of the row-major matrix x (ncol values per
// row), dates from start at sp periods per year (12 months, other values
// quarters): with llom the length of the period, otherwise the leap-year
// value; lratio the ratio form (days / 30.4375 or / 91.3125; 29/28.25 or
// 28/28.25 in February, 91/90.25 or 90/90.25 in the first quarter, 1
// elsewhere), otherwise the difference form (days - 30.4375 or - 91.3125;
// 0.75 or -0.25 in February or the first quarter, 0 elsewhere); lstock
// cumulates the difference form from its start value.  Rows whose mask is
// false get the neutral value (1 or 0).
void td7var(const idate& start, i32 sp, i32 n, i32 ncol, i32 col, bool llom, bool lstock,
            bool lratio, fvec<double> x, fvec<bool> mask);

}  // namespace tvka
