// The entry point of the program: start-up, command-line options, metafiles,
// the entry loop and the per-run driver.
#pragma once

#include <span>

#include "records/run.h"
#include "util/records.h"

namespace tvka {

// The exit status of an invocation.  Each run's outcome is reported in its
// messages, log and diagnostics as well; the status sums them up for the
// script or scheduler that called the program.
enum : int {
  xok = 0,     // every run of the invocation ran
  xfail = 1,   // a run failed (input errors, a refusal, a fatal stop), a run
               // did not carry out an analysis it asked for, entries of the
               // metafile past its limit were not run, or the metafile or
               // the log could not be read or opened
  xbadcl = 2,  // the command line was refused: no run was started
};

// Runs the whole invocation for the given command line and returns its exit
// status (xok, xfail, xbadcl).  A failed entry never stops the loop: every
// entry of a metafile runs.  lnew: the process has just begun and no
// record has been written (main; records/registry.h, rstimg).
int tvkmain(int argc, char** argv, bool lnew = false);

// Which name of an entry is too long to be held or extended: the entry is
// refused at its file set-up instead of running with a cut name.
enum nmlong_t : i32 {
  nmok = 0,    // every name fits
  nmspec = 1,  // the spec name
  nmout = 2,   // the output name
  nmdata = 3,  // the data file name
};

// The command line as the option parser reads it: argument k (1-based)
// into buf, blank-padded to its 256 characters; returns the argument's full
// length (0 when absent), which may exceed 256.
void setarg(int argc, char** argv);
i32 getarg(i32 k, ftext<namlen>& buf);

// The switches and names of the command line, as getxop finds them.
struct xopts {
  bool lmeta = false;   // a metafile: -m, or -d
  bool lchkin = false;  // -v: input checking only
  bool lcomp = false;   // -c: composite mode
  bool lnoprt = false;  // -n: only the tables asked for
  bool lwide = false;   // -w: 132-column printout
  bool lpage = true;    // page ejects (off with -p)
  bool ldata = false;   // -d: a data metafile
  ftext<namlen> dtafil = ftext<namlen>::blanks();  // its name
  bool lgraf = false;   // -g: graphics mode
  ftext<namlen> grfdir = ftext<namlen>::blanks();  // the graphics directory
  bool lcmpct = false;  // -r: compact printout
  bool lacces = false;  // -a: accessible output
};

// The command lines, the flags, how the files of each mode are named, how
// relative names are found and the exit statuses, for tvka --help and the
// user reference (the flags are the ones getxop accepts).  xnote: how names
// and flags are written (one paragraph, names in backquotes).
std::span<const char* const> xusage();
const char* xnote();
struct xflag {
  char c;            // the letter ("-m" or "-M")
  const char* arg;   // the name that follows it, "" for none
  const char* mean;  // a one-line meaning
};
std::span<const xflag> xflags();
struct xfnam {
  const char* mode;   // a command line or a flag
  const char* files;  // the files it reads and writes
};
std::span<const xfnam> xfnams();
struct xpath {
  const char* what;  // a kind of name
  const char* how;   // where a relative name of that kind is taken from
};
std::span<const xpath> xpaths();
struct xstat {
  int code;          // xok, xfail, xbadcl
  const char* mean;
};
std::span<const xstat> xstats();

// The commit the program was built from (its hash, from git when the
// source was a git checkout at the build), "unknown" otherwise; for
// tvka --version.  Its own small file (version.cpp): a new commit rebuilds
// that file alone.
const char* tvkcmt();

// Parses the command line into o (see tvka.cpp); the quiet option and the
// diagnostics level go straight to cstdlg.lquiet and hiddn.idgnlv.  On an
// error the message is written and abend() is called (so run_abort
// propagates).
void getxop(xopts& o);

// Position of the last "/" or ":" in the first n characters of name; 0 when
// there is none.
i32 lstpth(const char* name, i32 n);

// Reads the input metafile (name in cstdc.infile) or, with ldata, the data
// metafile dtafil into the entry lists.  mtanam receives the metafile name
// with its extension (used length in nmta).  lngerr(k) tells which name of
// entry k was too long (nmlong_t); lmore is set when the metafile holds
// more entries than the mxentr that are read (a warning is written; the
// ones left out make the invocation's status xfail).  On an error the
// message is written and abend() is called.
void gtmtfl(namlst& insrs, namlst& outsrs, namlst& datsrs, farr<i32, 1, mxentr>& lngerr,
            i32& nentry, ftext<namlen + 8>& mtanam, i32& nmta, bool ldata, const ftext<namlen>& dtafil,
            bool& lmore);

// The per-run driver: one spec file, for one series.
struct runarg {
  i32 ientry = 0;         // entry number
  bool lchkin = false;    // -v
  bool lcomp = false;     // -c
  bool ldata = false;     // data metafile mode
  bool lgraf = false;     // graphics mode
  bool lgmtex = false;    // the graphics metafile existed before the run
  i32 nfail = 0;          // failed entries so far
  i32 nmlong = nmok;      // a name of the entry that is too long
  const ftext<namlen>* datfil = nullptr;  // data file of the entry (blank: none)
  const char* mtanam = "";             // metafile name and its used length
  i32 nmta = 0;
  const char* stamp = "";              // the 24-character stamp
};
// unopnd/nunop: the entries whose run files failed to open (updated).
// inptok: cleared by the spec reader on input errors.  lfilok: the run's
// files were opened.  A failed run leaves by run_abort with fcnerr raised:
// a fatal stop through abend, a refusal (run files not opened, input
// errors, a composite run refused) through runfail.  A run that ends
// returns false when a sliding-spans or history analysis its spec asked for
// was not carried out (refused without a fatal stop: its other outputs are
// written and it counts as run, but the invocation's status is xfail).
bool tvkrun(const runarg& ra, farr<i32, 1, mxentr>& unopnd, i32& nunop, bool& inptok,
            bool& lfilok);

// Opens the run's spec, output and error files.
void genfor(bool& lfilok, bool lchkin, i32 ientry, i32 nmlong, bool ldata,
            const ftext<namlen>* datfil);

}  // namespace tvka
