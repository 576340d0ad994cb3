// Run control above the bottom layer: the version texts, the period words
// of the titles (mq3), the command line and the entry lists of the
// invocation.
#pragma once

#include "util/records.h"

namespace tvka {

// Version and build texts of the banner and the log.
constexpr const char* tvkver = "0.3 ";  // written in full, trailing blank included
constexpr const char* tvkbld = "192";

// The run's period and change words, for titles and file descriptions.
struct mq3_t {
  ftext<15> cchg = ftext<15>::blanks();   // change phrase: "percent change" or "differences"
  ftext<11> cratio = ftext<11>::blanks(); // "ratios" or "differences"
  ftext<7> cper = ftext<7>::blanks();     // "month", "quarter", "period"; blank for period 1
  ftext<9> cfreq = ftext<9>::blanks();    // "monthly", "quarterly", blank otherwise
  ftext<3> cmcd = ftext<3>::blanks();     // "mcd", "qcd", blank otherwise
};
extern mq3_t mq3;

// Entries of one invocation: one spec file, or the lines of a metafile
// (at most mxentr, util/limits.h).
using namlst = farr<ftext<namlen>, 1, mxentr>;

// The command line of the invocation, as setarg received it.
// getarg reads it.
struct cmdlin_t {
  i32 nargs = 0;
  char** args = nullptr;
};
extern cmdlin_t cmdlin;

// The entry lists of the invocation: names, failed entries.
// The input, output and data names of each entry, which name of it is too
// long, the entries whose run files failed to open and the entries that
// failed.  Scratch of the main program: each list is written before it is
// read (the names of entries 1 .. nentry by the metafile reader or the
// start-up, every lngerr entry at start-up, the other two as far as their
// counts reach).
struct entlst_t {
  namlst insrs;
  namlst outsrs;
  namlst datsrs;
  farr<i32, 1, mxentr> lngerr;
  farr<i32, 1, mxentr> unopnd;
  farr<i32, 1, mxentr> failed;
};
extern entlst_t entlst;

}  // namespace tvka
