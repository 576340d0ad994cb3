// The file pool: every file the run opens by name, except the log, gets a
// unit 10..19 from here.
#pragma once

#include "run/records.h"

namespace tvka {

// Opens the first n characters of name (used length when n < 0) with status
// "OLD" (must exist, read), "NEW" (must not exist, write) or "UNKNOWN"
// (write, replacing).  Hands out the next pool unit into `unit`; ok reports
// success.  Messages as the program gives them on failure.
void fopen(const char* name, const char* desc, const char* status, i32& unit, bool& ok,
           i32 n = -1);
// Closes one pooled unit, or every pooled unit with -1.
void fclose(i32 unit);

}  // namespace tvka
