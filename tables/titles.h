// Table titles and headings.
//
// Every printed table opens with a heading: the page header (when page
// ejects are on), the title (label and description of its table code), a
// subheading that says which adjustments or effects the table includes, the
// span ("From ... to ...") and the number of observations, and lines that
// belong to particular tables (filters used, sigma limits, daily weights,
// forcing method, revision type).  The headings read the option records of
// the run as they stand when the table is printed; the table part letter is
// `optxin.kiter` (0 H, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 R).
#pragma once

#include <string_view>

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The words that fill the placeholders of table descriptions, as the run
// header set them (mq3): the period word, the change phrase and the ratio
// word, without their trailing blanks.
void ttlwds(std::string_view& cper, std::string_view& cchg, std::string_view& cratio);

// Title of a table code: the description with its placeholders filled by
// the run's period and change words, with lcap a capital first letter and
// the label in front ("D 10  Final seasonal factors"), with lacc the
// accessible label.  A code without a description stops the run with the
// internal-error message.
void getdes(i32 tblcode, ftext<150>& title, i32& tlen, bool lcap, bool lacc);

// The same for a description given by the caller; lalt takes the
// forecast-block label of the code ("D 10.A").
void makttl(std::string_view des, i32 tblcode, ftext<150>& title, i32& tlen, bool lcap,
            bool lalt, bool lacc);

// Subheading of table itbl, variant ivar, of the current part: lhas tells
// whether there is one; ttl2 (len2 characters) holds it.  A subheading is
// never cut short (the longest, of B 1, is under 110 characters).
void mkshdr(ftext<150>& ttl2, i32& len2, i32 itbl, i32 ivar, bool& lhas);

// The trading-day and holiday flags of the D 11 subheading (also read by
// the D 11.G chart): trading day removed by the regARIMA model or the
// irregular regression, holiday removed and estimated.
bool d11td();
bool d11hol();

// The page header of the main output (page-eject character, series title,
// page number, series name) when page ejects are on; the page counter
// grows by one.
void pgeject();

// Title and span of a table: with lpghdr the page header first; then, when
// the title is not empty, a blank line and the title after one blank (and
// prshd2's subheading under it); then, when nobs >= 1,
//   "  From  1990.Jan to 1999.Dec" and "  Observations        120".
void prtshd(const ftext<150>& title, i32 tlen, const idate& begdate, i32 nper, i32 nobs,
            bool lpghdr);
void prshd2(const ftext<150>& title, i32 tlen, const ftext<150>& ttl2, i32 len2,
            const idate& begdate, i32 nper, i32 nobs, bool lpghdr);

// The "  First pass - Estimating ..." line of a table printed while the
// first pass of the irregular regression runs or the Lunet holiday prior
// run is in force (and of H 1 always); nothing otherwise.
void fpline(i32 itbl, i32 ixreg);

// The whole heading of an adjustment table: page header, title,
// subheading, span, first-pass line and the table's own lines.  dvec holds
// the daily weights of A 4, C 16 and C 18 (at least 7 values, or none).
void tblhdr(i32 itbl, i32 ivar, i32 ixreg, i32 nobs, const idate& begdate, i32 nper,
            fvec<const double> dvec, const ftext<150>& title, i32 tlen);

// Sets the words of mq3 from the seasonal period optxin.nper and the mode:
// the differences words for additive and pseudo-additive adjustment and
// for an automatic transformation, the percent-change words otherwise.
void hdrwds();

}  // namespace tvka
