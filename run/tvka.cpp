// The main program: start-up, the command-line options, the log and the
// entry loop over the runs of one invocation.
#include "run/tvka.h"

#include <cstring>
#include <string>
#include <string_view>

#include "io/files.h"
#include "io/log.h"
#include "records/registry.h"
#include "records/run.h"
#include "util/convert.h"
#include "util/dflt.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

// Whether the argument is the two-character option "-x" (either case).
bool isopt(const ftext<namlen>& a, char x) { return a.used() == 2 && a(1) == '-' && lower(a(2)) == x; }

// The flags of the command line: X(letter, argument, meaning); a flag not
// listed is not defined (getxop), and the user reference lists them.
#define XFLAGS(X)                                                                                 \
  X('i', "spec", "the input spec file spec.spc (the same as a first argument)")                   \
  X('o', "output", "the output base name (the same as a second argument after the spec name)")   \
  X('m', "runs", "an input metafile runs.mta: each of its lines names a spec file to run")        \
  X('d', "data", "a data metafile data.dta: the one spec file runs on each data file listed")     \
  X('g', "dir", "graphics mode: fixed tables, the diagnostics file and a .gmt list go into dir")  \
  X('s', "", "write the diagnostics file output.udg")                                             \
  X('c', "", "with -m: the composite of the metafile is adjusted directly only, without the "      \
             "indirect adjustment and its comparison (a composite metafile needs no -c)")          \
  X('v', "", "check the input only: read and check every spec file, adjust nothing")             \
  X('n', "", "print only the tables the print arguments name")                                   \
  X('w', "", "132-column printout")                                                               \
  X('p', "", "no page ejects")                                                                    \
  X('r', "", "compact printout (not with -a)")                                                    \
  X('q', "", "quiet: warnings and notes are not shown on the screen")                            \
  X('a', "", "accessible output: marker lines around every section (with -w and -p)")
#define TVKA_XFLAG_(c, a, m) xflag{c, a, m},
constexpr xflag xflagt[] = {XFLAGS(TVKA_XFLAG_)};
#undef TVKA_XFLAG_

// Whether the argument is a flag of the table.
bool isflag(const ftext<namlen>& a) {
  for (const xflag& f : xflagt)
    if (isopt(a, f.c)) return true;
  return false;
}

// The command lines the program takes.
constexpr const char* xusaget[] = {
    "tvka spec [output] [flags]",
    "tvka -i spec [-o output] [flags]",
    "tvka -m runs [flags]",
    "tvka -i spec -d data [flags]",
    "tvka --help",
    "tvka --version",
};

// How the names and flags of a command line are written.
constexpr const char* xnotet =
    "Names are given without their extensions (`.spc`, `.mta`, `.dta`). A flag is a dash and "
    "one letter, in either case; a flag takes no value except the name that follows `-i`, "
    "`-o`, `-m`, `-d` or `-g`, so the positional names come first. `--help` prints the "
    "reference's section on the command line (this text), `--version` the version and the "
    "commit the program was built from; each is written in full and in lower case, and either "
    "one, anywhere on the line, runs nothing and ends with status 0.";

// How the files of an invocation are named, mode by mode.
constexpr xfnam xfnamt[] = {
    {"tvka spec [output]",
     "reads spec.spc; writes output.out (the printout), output.err (errors, warnings and notes), "
     "output.log (the log) and the saved tables output.ext (ext: the extension of each table); "
     "output defaults to spec"},
    {"tvka -m runs",
     "reads runs.mta; each entry writes the files above under its output name (its second word, "
     "else its spec name); one log runs.log for all entries"},
    {"tvka -i spec -d data",
     "reads data.dta; each entry runs spec.spc on its data file and writes the files above under "
     "its output name (its second word, else the data file name less its extension); one log "
     "data.log"},
    {"-s", "adds the diagnostics file output.udg of each run"},
    {"-g dir",
     "each run also writes dir/base.gmt (the list of its graphics files), the fixed set of "
     "graphics tables dir/base.ext and its diagnostics file dir/base.udg, where base is "
     "the output name after its last / or :"},
};

// How a relative name of each kind is found: every name is opened as it is
// written, so a relative one from the current directory of the process.
constexpr xpath xpatht[] = {
    {"spec, metafile, data metafile",
     "spec.spc, runs.mta and data.dta are read as named on the command line, from the current "
     "directory (where tvka is started)"},
    {"files named in a spec",
     "the `file` of series, transform, regression, lntregression, estimate and pickmdl, and "
     "`umfile`, are read from the current directory, not from the spec file's directory: "
     "`tvka other/airline` reads the `file=\"AirPassengers.dat\"` of other/airline.spc as "
     "./AirPassengers.dat and fails with \"Unable to open data\"; write the name as seen from "
     "where tvka is started (other/AirPassengers.dat), give its full path, or start tvka in "
     "other/"},
    {"output name",
     "the files output.* are written from the current directory; the output name defaults to "
     "the spec name as given, so `tvka other/airline` writes other/airline.out beside its spec, "
     "and `tvka other/airline out1` writes ./out1.out"},
    {"entries of an input metafile",
     "each spec name and output name is taken from the current directory, not from the "
     "metafile's directory; the log runs.log is written beside the metafile as named "
     "(`-m other/runs` writes other/runs.log)"},
    {"entries of a data metafile",
     "each data file name is taken from the current directory; the output name defaults to "
     "the data file name less its extension, its directory kept, so the files land beside "
     "the data file; the log data.log is written beside the data metafile"},
    {"-g dir",
     "the directory is taken from the current directory and must exist (tvka does not make "
     "it); the files in it are named by the output name after its last / or :, so "
     "`tvka other/airline -g gfx` writes gfx/airline.gmt"},
};

// The text of argument k as given (for messages).
const char* rawarg(i32 k) { return (k >= 1 && k < cmdlin.nargs && cmdlin.args[k]) ? cmdlin.args[k] : ""; }

// Reads the name that must follow option k into buf.  Returns false with
// the option's message written when it is absent, starts with "-", or is
// longer than its field.
bool optnam(i32 k, ftext<namlen>& buf, const char* missing, const char* toolong) {
  ftext<namlen> a;
  i32 len = getarg(k, a);
  if (a.used() == 0 || a(1) == '-') {
    scrlin("", 0);
    scrlin(missing);
    return false;
  }
  if (len > namlen) {
    scrlin("", 0);
    scrlin(toolong);
    return false;
  }
  buf = a;
  return true;
}

[[noreturn]] void notdef(i32 k, bool positional) {
  fline l;
  const char* a = rawarg(k);
  i32 n = nblank(a, static_cast<i32>(std::strlen(a)));
  if (n > 400) n = 400;
  scrlin("", 0);
  if (positional) {
    l.a(" ERROR: Program option ").fn(a, n).a(" not defined; valid options must be preceded");
    scrlin(l.c_str());
    scrlin("        by a dash (-): -I, -O, -M, -D, -C, -P, -W, -S, -N, -V, -R, -Q, -A.");
  } else {
    l.a(" ERROR: Program option ").fn(a, n).a(" not defined.  Valid program options are ");
    scrlin(l.c_str());
    scrlin("        -I, -O, -M, -D, -C, -P, -W, -S, -N, -V, -R, -Q, -A.");
  }
  abend();
}

void datain() {
  scrlin("", 0);
  scrlin(" ERROR: Cannot specify data (-d) and input (-m) metafiles in the same run.");
  abend();
}

}  // namespace

void setarg(int argc, char** argv) {
  cmdlin.nargs = argc;
  cmdlin.args = argv;
}

i32 getarg(i32 k, ftext<namlen>& buf) {
  buf.blank();
  if (k < 1 || k >= cmdlin.nargs || !cmdlin.args[k]) return 0;
  std::size_t len = std::strlen(cmdlin.args[k]);
  if (len > namlen) {
    buf.set(cmdlin.args[k], namlen);
    return len > 100000 ? 100000 : static_cast<i32>(len);
  }
  buf.set(cmdlin.args[k], static_cast<int>(len));
  return static_cast<i32>(len);
}

i32 lstpth(const char* name, i32 n) {
  for (i32 k = n; k >= 1; --k)
    if (name[k - 1] == '/' || name[k - 1] == ':') return k;
  return 0;
}

static_assert(mxentr == 1000, "the text of the exit statuses gives the limit of a metafile");
constexpr xstat xstatt[] = {
    {xok, "every run of the invocation ran (-v: every spec file was read without an error)"},
    {xfail,
     "a run failed: input errors, a refused run, a fatal error (every entry of a metafile still "
     "runs; the failed ones are listed in the log); a run did not carry out the sliding spans or "
     "the history its spec asked for (refused, as for too short a series: its other outputs are "
     "written and its error file says why; the run is not listed as failed in the log); a "
     "metafile holds more than 1000 entries (the first 1000 run, the others do not); or the "
     "metafile or the log could not be read or opened"},
    {xbadcl, "the command line was refused: nothing was run"},
};

std::span<const char* const> xusage() { return xusaget; }
const char* xnote() { return xnotet; }
std::span<const xflag> xflags() { return xflagt; }
std::span<const xstat> xstats() { return xstatt; }
std::span<const xfnam> xfnams() { return xfnamt; }
std::span<const xpath> xpaths() { return xpatht; }

namespace {

// What the scan of the arguments found besides the options: the names given.
struct argscn {
  bool innamd = false;  // an input spec file name
  bool outnmd = false;  // an output file name
};

// Reads the command-line arguments into o: the file names and the flags.
void rdargs(xopts& o, argscn& sc) {
  bool& lmeta = o.lmeta;
  bool& lchkin = o.lchkin;
  bool& lcomp = o.lcomp;
  bool& lnoprt = o.lnoprt;
  bool& lwide = o.lwide;
  bool& lpage = o.lpage;
  bool& ldata = o.ldata;
  ftext<namlen>& dtafil = o.dtafil;
  bool& lgraf = o.lgraf;
  ftext<namlen>& grfdir = o.grfdir;
  bool& lcmpct = o.lcmpct;
  bool& lacces = o.lacces;
  bool& innamd = sc.innamd;
  bool& outnmd = sc.outnmd;
  bool posin = false;
  for (i32 k = 1;; ++k) {
    ftext<namlen> a;
    i32 len = getarg(k, a);
    if (a.used() == 0) break;
    if (a(1) != '-') {
      if (k == 1 || (k == 2 && posin)) {
        if (len > namlen) {
          scrlin("", 0);
          scrlin(k == 1 ? " ERROR: Input spec file name is longer than 256 characters."
                     : " ERROR: Output file name is longer than 256 characters.");
          abend();
        }
        if (k == 1) {
          cstdc.infile = a;
          innamd = posin = true;
        } else {
          cstdc.outfil = a;
          outnmd = true;
        }
        continue;
      }
      notdef(k, true);
    }
    if (a.used() == 1) {
      scrlin("", 0);
      scrlin(" ERROR: No program option specified after the dash (-).");
      abend();
    }
    if (!isflag(a)) notdef(k, false);
    if (isopt(a, 'm')) {
      if (ldata) datain();
      lmeta = true;
      if (!optnam(++k, cstdc.infile,
                  " ERROR: An input metafile name must immediately follow the -m flag.",
                  " ERROR: Input metafile name is longer than 256 characters."))
        abend();
    } else if (isopt(a, 'd')) {
      if (lmeta) datain();
      lmeta = ldata = true;
      if (!optnam(++k, dtafil, " ERROR: A data metafile name must immediately follow the -d flag.",
                  " ERROR: Data metafile name is longer than 256 characters."))
        abend();
    } else if (isopt(a, 'i')) {
      innamd = true;
      if (!optnam(++k, cstdc.infile,
                  " ERROR: An input spec file name must immediately follow the -i flag.",
                  " ERROR: Input spec file name is longer than 256 characters."))
        abend();
    } else if (isopt(a, 'o')) {
      outnmd = true;
      if (!optnam(++k, cstdc.outfil,
                  " ERROR: An output file name must immediately follow the -o flag.",
                  " ERROR: Output file name is longer than 256 characters."))
        abend();
    } else if (isopt(a, 'g')) {
      lgraf = true;
      if (!optnam(++k, grfdir,
                  " ERROR: A graphics file directory name must immediately follow the -g flag.",
                  " ERROR: Graphics file directory name is longer than 256 characters."))
        abend();
    } else if (isopt(a, 'v')) {
      lchkin = true;
    } else if (isopt(a, 'c')) {
      lcomp = true;
    } else if (isopt(a, 's')) {
      hiddn.idgnlv = 2;
    } else if (isopt(a, 'n')) {
      lnoprt = true;
    } else if (isopt(a, 'w')) {
      lwide = true;
    } else if (isopt(a, 'p')) {
      lpage = false;
    } else if (isopt(a, 'r')) {
      lcmpct = true;
    } else if (isopt(a, 'q')) {
      cstdlg.lquiet = true;
    } else if (isopt(a, 'a')) {
      lacces = true;
    } else {
      notdef(k, false);
    }
  }
}

// The cross-checks of the options: conflicts refused or ignored, what an
// option implies, and the output name of a single spec file.
void chkopt(xopts& o, const argscn& sc) {
  bool& lmeta = o.lmeta;
  bool& lchkin = o.lchkin;
  bool& lcomp = o.lcomp;
  bool& lnoprt = o.lnoprt;
  bool& lwide = o.lwide;
  bool& lpage = o.lpage;
  bool& ldata = o.ldata;
  bool& lgraf = o.lgraf;
  bool& lcmpct = o.lcmpct;
  bool& lacces = o.lacces;
  const bool innamd = sc.innamd, outnmd = sc.outnmd;
  bool allok = true;
  if (lcomp) {
    if (!lmeta) {
      scrlin("", 0);
      scrlin(" ERROR: Must specify metafile input (-m metafile) when using composite");
      scrlin("        option (-c).");
      allok = false;
    } else if (ldata) {
      scrlin("", 0);
      scrlin(" ERROR: Cannot specify data metafile input (-d datametafile) when using");
      scrlin("        composite option (-c).");
      allok = false;
    }
  }
  if (lchkin && (lcomp || hiddn.idgnlv > 0 || lnoprt || lwide || !lpage) && !cstdlg.lquiet) {
    scrlin("", 0);
    scrlin(" NOTE: Input verification option (-v) is specified in the same run as");
    scrlin("       the composite (-c), diagnostic storage (-s), no print (-n),");
    scrlin("       wide printout (-w), or page suppress (-p) options. These");
    scrlin("       other flags have been ignored.");
  }
  if (lgraf && hiddn.idgnlv == 0) hiddn.idgnlv = 1;
  if (lacces) {
    if (lcmpct) {
      lcmpct = false;
      scrlin("", 0);
      scrlin(" NOTE: Acessible output option (-a) is specified in the same run as");
      scrlin("       the compact printout (-r) option. This flag has been ignored.");
    }
    lwide = true;
    lpage = false;
  }
  if (lcmpct && lwide) lwide = false;
  if (lmeta) {
    if (outnmd) {
      scrlin("", 0);
      scrlin(" ERROR: Cannot specify metafile input (-m metafile) when using an ");
      scrlin("        alternate output file name (-o outfile).");
      allok = false;
    }
    if (!ldata && innamd) {
      scrlin("", 0);
      scrlin(" ERROR: Cannot specify metafile input (-m metafile) and single file input");
      scrlin("        (-i infile or infile) in the same run.");
      allok = false;
    }
  } else {
    if (!innamd) {
      scrlin("", 0);
      scrlin(" ERROR: Must specify either an input specification file name");
      scrlin("        (-i infile or infile) or an input metafile name (-m metafile).");
      scrlin("", 0);
      scrlin("        See Section 2 of the Tavisk Reference Manual for more");
      scrlin("        information on how to run Tavisk.");
      allok = false;
    } else if (!outnmd) {
      cstdc.outfil = cstdc.infile;
    }
  }
  if (!allok) abend();
}

}  // namespace

void getxop(xopts& o) {
  o = xopts{};
  cstdlg.lquiet = dflt(cstdlg).lquiet;
  hiddn.idgnlv = dflt(hiddn).idgnlv;
  argscn sc;
  rdargs(o, sc);
  chkopt(o, sc);
}

namespace {

// Runs one start-up step or one entry, turning a fatal stop or an internal
// error into the failure it records (fcnerr true).
template <class F>
void guard(F&& step) {
  try {
    step();
  } catch (const run_abort&) {
    fcnerr = true;
  } catch (const internal_error& e) {
    intfail(e.text);
  }
}

void finish() {
  fclose(-1);
  uclose(units.unlog);
  uflush();
}

}  // namespace

namespace {

// What the entries of an invocation share.
struct invoc {
  bool lmeta = false, lchkin = false, lcomp = false, ldata = false, lgraf = false;
  const ftext<namlen>* grfdir = nullptr;
  char stamp[25];
  i32 nunop = 0, nfail = 0, nfnoin = 0;
  i32 nentry = 0;
  // runs that did not carry out an analysis they asked for; entries of the
  // metafile left out past its limit (neither is a failed run, but either
  // makes the exit status xfail)
  i32 nanlf = 0;
  bool lmore = false;
  ftext<namlen + 8> mtanam;
  i32 nmta = 1;
  char lognam[namlen + 14];
  i32 nlog = 0;
};

// The banner on the screen: the program, its version and the start time.
void banner(const char* stamp) {
  scrlin("", 0);
  scrlin(" Tavisk Seasonal Adjustment Program");
  fline l;
  l.a(" Version Number ").a(tvkver).a(" Build ").a(tvkbld);
  scrlin(l.b, l.n);
  l.clear().a(" Execution began").a(stamp, 24);
  scrlin(l.b, l.n);
}

// The printing options into the run-control records.
void setopt(const xopts& o) {
  hiddn.lnoprt = o.lnoprt;
  rote.lwide = o.lwide;
  rote.lpage = o.lpage;
  rote.lcmpct = o.lcmpct;
  rote.lacces = o.lacces;
  rote.pghfmt.set(rote.lwide ? "(a,8x,a,t92,'PAGE',i4,', SERIES ',a)"
                             : "(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
}

// The entries (of the metafile, or the one spec file) and the log's name;
// false when the metafile could not be read.
bool entries(invoc& v, const ftext<namlen>& dtafil) {
  v.mtanam.blank();
  for (i32 k = 1; k <= mxentr; ++k) entlst.lngerr(k) = nmok;
  if (v.lmeta) {
    guard([&] {
      gtmtfl(entlst.insrs, entlst.outsrs, entlst.datsrs, entlst.lngerr, v.nentry, v.mtanam,
             v.nmta, v.ldata, dtafil, v.lmore);
    });
    if (fcnerr) return false;
    v.nlog = v.nmta - 4;
    std::memcpy(v.lognam, v.mtanam.data(), static_cast<std::size_t>(v.nlog));
  } else {
    v.nentry = 1;
    entlst.insrs(1) = cstdc.infile;
    entlst.outsrs(1) = cstdc.outfil;
    v.nlog = cstdc.outfil.used();
    std::memcpy(v.lognam, cstdc.outfil.data(), static_cast<std::size_t>(v.nlog));
    v.nmta = 1;
  }
  std::memcpy(v.lognam + v.nlog, ".log", 4);
  v.nlog += 4;
  v.lognam[v.nlog] = '\0';
  return true;
}

// The graphics files of an entry: the name prefix and the graphical meta
// file opened; whether that file already existed.
bool grfset(const ftext<namlen>& grfdir, i32 nout) {
  bool lgmtex = false;
  i32 ng = grfdir.used();
  char pfx[600];
  std::memcpy(pfx, grfdir.data(), static_cast<std::size_t>(ng));
  i32 n = ng;
  if (lstpth(grfdir.data(), ng) < ng) pfx[n++] = '/';
  i32 j = lstpth(cstdc.outfil.data(), nout);
  std::memcpy(pfx + n, cstdc.outfil.data() + j, static_cast<std::size_t>(nout - j));
  n += nout - j;
  if (n + 4 > namlen) {
    scrlin("", 0);
    scrlin(" ERROR: Graphics file name prefix is too long: a file name with its extension");
    scrlin("        may hold at most 256 characters.");
    abend();
  }
  cstdc.grfpfx.set(pfx, n);
  cstdio.lengrf = n;
  std::memcpy(pfx + n, ".gmt", 4);
  lgmtex = fexist(pfx, n + 4);
  bool ok = false;
  fopen(pfx, "graphical meta file", "UNKNOWN", cstdio.ungmt, ok, n + 4);
  if (!ok) abend();
  return lgmtex;
}

// Runs entry i of the invocation and reports how it ended.
void runent(invoc& v, i32 i) {
  bool inptok = true;
  ftext<namlen> datfil = ftext<namlen>::blanks();
  if (v.lmeta) {
    cstdc.infile = entlst.insrs(i);
    cstdc.outfil = entlst.outsrs(i);
    if (v.ldata) datfil = entlst.datsrs(i);
  }
  i32 nin = cstdc.infile.used();
  i32 nout = cstdc.outfil.used();
  bool lgrfok = true, lfilok = true, lgmtex = false, lanlok = true;
  fcnerr = false;

  if (v.lgraf) {
    guard([&] { lgmtex = grfset(*v.grfdir, nout); });
    if (fcnerr) lgrfok = false;
  }

  if (lgrfok) {
    runarg ra;
    ra.ientry = i;
    ra.lchkin = v.lchkin;
    ra.lcomp = v.lcomp;
    ra.ldata = v.ldata;
    ra.lgraf = v.lgraf;
    ra.lgmtex = lgmtex;
    ra.nfail = v.nfail;
    ra.nmlong = entlst.lngerr(i);
    ra.datfil = &datfil;
    ra.mtanam = v.mtanam.data();
    ra.nmta = v.nmta;
    ra.stamp = v.stamp;
    guard([&] { lanlok = tvkrun(ra, entlst.unopnd, v.nunop, inptok, lfilok); });
  } else {
    lfilok = false;
  }

  if (fcnerr) {
    if (inptok) {
      fline l;
      l.a("  Program error(s) halt execution for ").fn(cstdc.infile.data(), nin).a(".spc");
      scrlin(l.b, l.n);
      ++v.nfnoin;
    }
    if (lgrfok && lfilok) {
      fline l;
      l.a(" Check error file ").fn(cstdc.outfil.data(), nout).a(".err");
      scrlin("", 0);
      scrlin(l.b, l.n);
    }
    ++v.nfail;
    entlst.failed(v.nfail) = i;
  } else if (!v.lchkin) {
    if (!lanlok) ++v.nanlf;
    fline l;
    l.a(" Execution complete for ").fn(cstdc.infile.data(), nin).a(".spc");
    scrlin("", 0);
    scrlin(l.b, l.n);
    if (hiddn.idgnlv > 0 && cstdlg.ldgnop && cstdio.nopen > 0)
      uput(units.undgn, "errorstop: no");
  }
  fclose(-1);
}

// The closing notes: the order of input errors on the screen, the failure
// lists and the diagnostics files' place in the log.
void endnte(const invoc& v) {
  if (!cstdlg.lquiet && v.nfnoin < v.nfail) {
    scrlin("", 0);
    scrlin(" NOTE:  Correct input errors in the order they are detected");
    scrlin("        since the first one or two may be responsible for");
    scrlin("        the others (especially if there are errors in the");
    scrlin("        SERIES or COMPOSITE spec).");
    scrlin("", 0);
  }
  if (v.nentry > 1 && (v.nunop > 0 || v.nfail > 0))
    prtlog(units.unlog, entlst, v.nunop, v.nfail, v.mtanam.data(), v.nmta, v.lognam, v.nlog);
  if (v.lgraf && hiddn.idgnlv == 2) {
    uput(units.unlog, "", 0);
    uput(units.unlog, "  NOTE: The diagnostic files produced by the -s option are stored in the");
    uput(units.unlog, "        directory specified by the graphics (-g) option.");
  }
}

// Writes text on the screen in lines of at most 79 columns, backquotes
// dropped: the lead, then the text from column ind + 1 on (on the lead's
// line when the lead leaves room and not own, else on the lines below it),
// every further line indented by ind blanks.
void scrwrp(const std::string& lead, std::string_view text, std::size_t ind, bool own = false) {
  constexpr std::size_t width = 79;
  std::string l = lead;
  if (!l.empty() && (own || l.size() + 1 > ind)) {
    scrlin(l.c_str());
    l.clear();
  }
  l.resize(ind, ' ');
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t q = text.find(' ', p);
    if (q == std::string_view::npos) q = text.size();
    std::string w;
    for (char c : text.substr(p, q - p))
      if (c != '`') w.push_back(c);
    p = q + 1;
    if (w.empty()) continue;
    if (l.size() > ind && l.size() + 1 + w.size() > width) {
      scrlin(l.c_str());
      l.assign(ind, ' ');
    }
    if (l.size() > ind) l.push_back(' ');
    l += w;
  }
  if (l.size() > ind) scrlin(l.c_str());
}

// tvka --help: the command lines, the flags, the files of each mode, how
// relative names are found and the exit statuses, from the tables the user
// reference is written from.
void prthlp() {
  scrlin("Usage:");
  for (const char* u : xusaget) scrlin((std::string("  ") + u).c_str());
  scrlin("", 0);
  scrwrp("", xnotet, 0);
  scrlin("", 0);
  scrlin("Flags:");
  for (const xflag& f : xflagt) {
    std::string lead = std::string("  -") + f.c;
    if (f.arg[0]) lead += std::string(" ") + f.arg;
    scrwrp(lead, f.mean, 14);
  }
  scrlin("", 0);
  scrlin("Files of each mode:");
  for (const xfnam& n : xfnamt) scrwrp(std::string("  ") + n.mode, n.files, 6, true);
  scrlin("", 0);
  scrlin("Where relative names are found:");
  for (const xpath& n : xpatht) scrwrp(std::string("  ") + n.what, n.how, 6, true);
  scrlin("", 0);
  scrlin("Exit status:");
  for (const xstat& x : xstatt) scrwrp("  " + std::to_string(x.code), x.mean, 5);
  scrlin("", 0);
  scrwrp("",
         "The spec language, every table and statistic and the diagnostics-file keys are in the "
         "reference: docs/reference.md of the source, share/doc/tvka/reference.md where tvka is "
         "installed.",
         0);
}

// tvka --version: the version and build texts and the commit built from.
void prtver() {
  fline l;
  l.a("tvka (Tavisk Seasonal Adjustment Program) version ")
      .a(tvkver, nblank(tvkver, static_cast<i32>(std::strlen(tvkver))))
      .a(" build ")
      .a(tvkbld);
  scrlin(l.c_str());
  l.clear().a("commit ").a(tvkcmt());
  scrlin(l.c_str());
}

// --help or --version anywhere on the command line (the first one given):
// its text on the screen, and nothing else done.  Whether there was one.
bool xinfo(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    if (argv[k] == nullptr) continue;
    const std::string_view a = argv[k];
    if (a == "--help") prthlp();
    else if (a == "--version") prtver();
    else continue;
    uflush();
    return true;
  }
  return false;
}

}  // namespace

int tvkmain(int argc, char** argv, bool lnew) {
  // The records carried through the invocation start at their defaults:
  // the fixed unit numbers and special characters, the names, the switches,
  // the error flag and the section memory of the error file.  A new
  // process has them so already.
  if (lnew) rstimg();
  rstinv();
  if (xinfo(argc, argv)) return xok;
  setarg(argc, argv);
  invoc v;
  char dt[24];
  datetext(dt);
  cvdttm(dt, v.stamp);
  v.stamp[24] = '\0';
  banner(v.stamp);

  xopts o;
  guard([&] { getxop(o); });
  if (fcnerr) {
    finish();
    return xbadcl;
  }
  v.lmeta = o.lmeta;
  v.lchkin = o.lchkin;
  v.lcomp = o.lcomp;
  v.ldata = o.ldata;
  v.lgraf = o.lgraf;
  v.grfdir = &o.grfdir;
  setopt(o);
  if (!entries(v, o.dtafil)) {
    finish();
    return xfail;
  }

  if (!uopen(units.unlog, v.lognam, v.nlog, 'w')) {
    scrlin("", 0);
    fline l;
    l.a(" Unable to open ").fn(v.lognam, v.nlog);
    scrlin(l.c_str());
    guard([] { abend(); });
    finish();
    return xfail;
  }
  if (!rote.lacces) uput(units.unlog, "1");
  if (!v.lchkin) loghdr(v.stamp);
  for (i32 i = 1; i <= v.nentry; ++i) runent(v, i);
  endnte(v);
  finish();
  return v.nfail > 0 || v.nanlf > 0 || v.lmore ? xfail : xok;
}

}  // namespace tvka
