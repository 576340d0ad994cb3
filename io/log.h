// The log file (unit 8) and the marker lines of accessible output.
#pragma once

#include "records/run.h"
#include "util/errors.h"
#include "util/records.h"

namespace tvka {

// The marker line writer insacd is with the message writers
// (util/errors.h).

// The marker key of table code `code` (1..316) or, with lstat, of statistic
// key `code` (1..74), into key with its used length nkey.
void getmrk(i32 code, bool lstat, ftext<80>& key, i32& nkey);
// Writes the marker line of a table code or statistic key.
void insmrk(i32 unit, i32 code, bool begin, bool lstat);

// Writes one page heading of the main output in the layout rote.pghfmt
// holds: the page-eject character, 8 blanks, the first n characters of the
// heading text, "PAGE" at column 92 (wide printout) or after 12 blanks, the
// page number rote.npage in 4 columns, ", SERIES " and the series name.
// The caller advances rote.npage.  A name given (nname >= 0) stands in
// for the series name: the prior-factor tables head their pages with the
// title of their factors.
void pghead(i32 unit, const char* text, i32 n, const char* name = nullptr, i32 nname = -1);

// Writes the run's summary line into the log: itype -2 automatic
// transformation, -1 no adjustment, 0 multiplicative, 1 additive, 2
// log-additive; nper the seasonal period.  The composite word comes from
// the composite state of the run.
void qcontr(i32 itype, i32 nper);

// Writes the log heading (the banner line, its rule and the column heading).
void loghdr(const char* stamp);

// Writes the failure lists of a metafile run (the first nunop entries of
// e.unopnd and nfail of e.failed, named by e.insrs and e.outsrs) into the log
// and points to them on the screen.
void prtlog(i32 unlog, const entlst_t& e, i32 nunop, i32 nfail, const char* mtanam, i32 nmta,
            const char* lognam, i32 nlog);

}  // namespace tvka
