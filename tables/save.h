// Saved tables: one file per table code, "<output>.<ext>", in the layout
// the saved-table data reader (format=tvksave) reads back:
//
//   date<TAB>ipi.d11
//   ------<TAB>-----------------------
//   199001<TAB>+0.101200000000000E+03
//
// A heading line (the series name, a point and the three characters of the
// extension: a two-letter extension keeps its blank), a rule line, and one
// line per observation: the date as year x 100 + period (the year alone for
// a series with one observation per year) and the value in the saved-number
// format of savcmn, at most 15 digits after the point.  No trailing line.
#pragma once

#include "records/adjust.h"
#include "records/tables.h"
#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Forgets the tables saved by the previous run (the run's file set-up).
void svinit();

// Saves x(ib .. ie) of the adjustment under tblcode (the copy for the
// graphics directory with lgraph), multiplied by 100 with lpct.  Position 1
// is dated fctcmn.bgexyr; the period is optxin.nper and the name the series
// name.  Nothing is saved in a hidden pass.
void punch(const srs840& x, i32 ib, i32 ie, i32 tblcode, bool lgraph, bool lpct);

// Writes y(ib .. ie) to the saved file of tblcode; position 1 is dated
// begyr, nper is the period and name (nlen characters) the series name.
// A file that cannot be opened stops the run.
void savtbl(i32 tblcode, const idate& begyr, i32 ib, i32 ie, i32 nper, fvec<const double> y,
            const char* name, i32 nlen, bool lgraph);

// Opens the saved file of tblcode for a writer of its own (D 8.B): warns
// when another code with the same extension was saved in this run, opens
// the file (stopping the run when it cannot be opened) and returns its
// unit.
i32 svopen(i32 tblcode, bool lgraph);

// The date integer of a saved line: year x 100 + period, or the year for
// nper 1.
i32 svdate(const idate& d, i32 nper);

// The saved-number format in force: width and digits (at most 15 digits,
// whatever saveprecision says, so that no saved value turns to asterisks).
void svform(i32& wid, i32& prc);

}  // namespace tvka
