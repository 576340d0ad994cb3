// The layout readers behind gtfldt (spec/datafile.h).  Each reads the open
// file into the values and reports its own errors; it returns false when
// the read failed.
#pragma once

#include "spec/datafile.h"
#include "util/ffmt.h"

namespace tvka {

// What one gtfldt call hands its reader, and what the reader finds.
struct dfctx {
  i32 unit = 0;
  const char* file = "";
  i32 nfil = 0;
  const char* fmt = "";
  i32 nfmt = 0;
  fvec<double> y;  // the values, indexed 1..mxobs
  i32 mxobs = 0;
  i32 sp = 12;
  fvec<char> name;  // the series name given to the reader
  i32 nname = 0;
  i32 ncol = 1;
  i32 ndec = 0;
  idate spnbeg{};
  idate spnend{};
  // found in the file
  bool hasbeg = false;
  idate fbeg{};  // start date of the data
  bool hasend = false;
  idate fend{};  // end date of the data (card layouts; record formats)
  i32 fsp = 0;   // period (tramo)
};

// Writes up to three message lines (null ones are skipped) to the screen
// and the error file, framed by empty lines when frame is true.
void dfmsg(const dfctx& c, bool frame, const char* l1, const char* l2 = nullptr,
           const char* l3 = nullptr);
// " ERROR: <text><file>." followed by a second line, framed by empty lines
// unless frame is false.
void dferr(const dfctx& c, const char* head, const char* line2, bool frame = true);

// The readers of the layouts, each false on an error it has reported.
// Free format: numbers separated by blanks, tabs, commas or line ends.
bool gtfree(dfctx& c);
// Free format with decimal commas.
bool gtfrcm(dfctx& c);
// Date and value on each line (decimal commas when comma is true).
bool gtedit(dfctx& c, bool comma);
// A table saved by the program.
bool gttvks(dfctx& c);
// The tramo layout: title, count, start and period, then the values; the
// title and name are set from it when not given.
bool gttrmo(dfctx& c, bool lttl, fvec<char> ttl, i32& nttl, bool lname, fvec<char> name,
            i32& nname);
// A record format given in the spec.
bool gtrfmt(dfctx& c);
// The card layouts of the Lunet formats (code names which).
bool gtlntd(dfctx& c, i32 code);

// Appends v to l with no blanks.
void anum(fline& l, i32 v);

// Century of a two-digit year of the date-and-value and tramo layouts.
i32 yr4dv(i32 yr);

// Whether the year read on line `line` of the file is one a series can
// have (0 to maxyr); otherwise the message naming the file, the year and
// the line is written and the result is false.
bool yrok(const dfctx& c, i32 yr, i32 line);

}  // namespace tvka
