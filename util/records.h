// Process-wide records of run control that every subsystem reads: names,
// unit numbers, the file pool, switches, page state, run state, the error
// flag and the span positions.
//
// They sit in the bottom layer because the error channel (util/errors.h)
// writes through them.  Each record is one struct type with one global
// instance under its own name; they live for the whole process and are
// reset at fixed points (the entry point, the run's file set-up, the
// per-run driver), as the records registry (records/registry.h) lists.
#pragma once

#include "util/base.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/spnfld.h"

namespace tvka {

// Current input, output and graphics names (blank-padded).
struct cstdc_t {
  ftext<namlen> infile = ftext<namlen>::blanks();  // spec name without ".spc"
                                                   // (".spc" appended per run)
  ftext<namlen> outfil = ftext<namlen>::blanks();  // output base name
  ftext<namlen> grfpfx = ftext<namlen>::blanks();  // graphics prefix "<dir>/<outbase>"
};
extern cstdc_t cstdc;

// Special characters, set once at start.
struct cchars_t {
  char ceof = 4;     // token text of the end of input
  char cnewln = 10;  // line feed
  char ctab = 9;     // field separator of saved files
};
extern cchars_t cchars;

// Unit numbers of the run files.
struct units_t {
  i32 unspc = 0;  // input spec file
  i32 unmdl = 0;  // model file named in the spec
  i32 unerr = 0;  // error file; 0 while none is open
  i32 unout = 0;  // main output
  i32 unlog = 8;  // log file, always 8
  i32 undgn = 0;  // diagnostics file
};
extern units_t units;

// Page and print-layout state.
struct rote_t {
  i32 npage = 0;
  i32 ntitle = 0;
  i32 nsrsnm = 0;
  bool lpage = true;
  bool lwide = false;
  bool lprt1p = false;
  bool lcmpct = false;
  bool lacces = false;
  char cff = 12;  // page-eject character
  ftext<80> srstit = ftext<80>::blanks();  // series title
  ftext<64> srsnam = ftext<64>::blanks();  // series name
  ftext<37> pghfmt = ftext<37>::blanks();  // layout of the page heading
};
extern rote_t rote;

// File pool and name lengths.
struct cstdio_t {
  i32 nopen = 1;   // pool count: positions 2 .. nopen are handed out; 1 none
                   // open; 0 closed by a fatal stop (see io/files.h)
  i32 lenout = 0;  // used length of cstdc.outfil
  i32 lengrf = 0;  // used length of cstdc.grfpfx
  i32 ungmt = 0;   // unit of the graphics metafile
  farr<i32, 1, npool> upool{{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}};  // the pool's
                   // units in hand-out order
  i32 unscr = 6;   // the screen
};
extern cstdio_t cstdio;

// Switches of the invocation: standard input and output, diagnostics, -q.
// lstdin the spec from standard input, lstdot the output to standard
// output, ldgnop the run's diagnostics file open, lquiet -q.
struct cstdlg_t {
  bool lstdin = false;
  bool lstdot = false;
  bool ldgnop = false;  // the run's diagnostics file is open
  bool lquiet = false;  // -q
};
extern cstdlg_t cstdlg;

// Run state of the current pass, and two switches of the invocation
// (idgnlv, lnoprt).  The run's fields go back to their defaults at the
// start of every run (records/registry.h, TVKA_RUNF); the switches carry.
struct hiddn_t {
  spnfld<i32> issap{0};   // sliding spans: 0 none, 1 requested, 2 computing, 3 finished
  spnfld<i32> irev{0};    // history: 0 none, >0 requested, 4 in progress, 5 finished
  i32 irvsa = 0;   // history of the adjusted series requested
  spnfld<i32> ixreg{0};   // irregular-regression state
  i32 lsthdr = notset;  // span or history run last headed in the error file
  i32 idgnlv = 0;  // diagnostics level: 0 none, 1 graphics, 2 -s
  i32 nrvend = 0;  // used length of crvend
  spnfld<bool> lhiddn{false};  // hidden pass: nothing printed or saved
  bool lnoprt = false;  // -n
  ftext<10> crvend = ftext<10>::of("?");  // end date of the current history run
};
extern hiddn_t hiddn;

// The run's error flag: a fatal error occurred in the current run.
extern bool fcnerr;

}  // namespace tvka
