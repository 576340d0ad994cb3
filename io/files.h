// The file pool: every file the run opens by name, except the log, gets a
// unit 10..19 from here.
#pragma once

#include "util/records.h"

namespace tvka {

// Opens the first n characters of name (used length when n < 0) with status
// "OLD" (must exist, read), "NEW" (must not exist, write) or "UNKNOWN"
// (write, replacing).  Hands out the next pool unit into `unit`; ok reports
// success.  Messages as the program gives them on failure.
// A failed open hands its unit straight back to the pool and sets `unit` to
// 0 (so does a refusal for too many open files), so that nothing is ever
// written to a unit that is not open.  The pool starts filled with the
// units 10 .. 19 (the defaults of cstdio).
void fopen(const char* name, const char* desc, const char* status, i32& unit, bool& ok,
           i32 n = -1);
// Closes one pooled unit, or every pooled unit with -1.
void fclose(i32 unit);

// The name of the saved file of table code itbl, "<output>.<ext>" or with
// lgraf "<graphics prefix>.<ext>", NUL-terminated; its length.
i32 svfnam(i32 itbl, bool lgraf, char (&name)[300]);

// The saved file of table code itbl: "<output>.<ext>", or in graphics mode
// "<graphics prefix>.<ext>" with a line for it in the graphics metafile.
// lopen true opens it (status UNKNOWN) on a pool unit; false lists the save
// request in the listing of saved files (ok false when the file exists).
void opnfil(bool lopen, bool lgraf, i32 itbl, i32& unit, bool& ok);

}  // namespace tvka
