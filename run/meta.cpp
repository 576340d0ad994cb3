// Input and data metafiles: one entry per line, with an optional output name.
#include <cstdio>
#include <cstring>

#include "io/files.h"
#include "run/tvka.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

namespace {

constexpr i32 mxline = 4096;  // longest metafile line read whole
// The current metafile line, which store reads directly, so both names of an entry must be stored
// before the next uget overwrites it.
char line[mxline + 1];

// Stores characters b..e (1-based, inclusive) of the line as a name; tells
// whether the name fits its 256 characters.
bool store(ftext<namlen>& name, i32 b, i32 e) {
  // An empty range has e = b - 1 and gives a blank name; a name over the limit is cut to its first
  // 256 characters and reported by false.
  i32 n = e - b + 1;
  if (n < 0) n = 0;
  name.set(n > 0 ? line + b - 1 : "", n > namlen ? namlen : n);
  return n <= namlen;
}

[[noreturn]] void mtaerr(const char* l1a, const char* l1b, const char* l2, const ftext<namlen + 8>& nam,
                         i32 nmta) {
  fline l;
  scrlin("", 0);
  l.a(l1a).a(l1b);
  scrlin(l.b, l.n);
  l.clear().a(l2).fn(nam.data(), nmta).a(".");
  scrlin(l.b, l.n);
  abend();
}

}  // namespace

// Entry k has the same index in every list. A malformed line ends the run, while an overlong name
// only marks lngerr(k), so the entries after it are still read.
void gtmtfl(namlst& insrs, namlst& outsrs, namlst& datsrs, farr<i32, 1, mxentr>& lngerr,
            i32& nentry, ftext<namlen + 8>& mtanam, i32& nmta, bool ldata, const ftext<namlen>& dtafil,
            bool& lmore) {
  const ftext<namlen>& nam = ldata ? dtafil : cstdc.infile;
  const char* kind = ldata ? "data" : "input";
  i32 n = nam.used();
  nentry = 0;
  lmore = false;
  // A shorter name cannot hold an extension, and the test keeps n - 3 at 1 or more. For runs.mta n
  // is 8, and columns 5 to 8 are compared without regard to case.
  if (n > 3) {
    const char* ext = ldata ? ".dta" : ".mta";
    bool same = true;
    for (int j = 0; j < 4; ++j)
      if (lower(nam(n - 3 + j)) != ext[j]) same = false;
    if (same) {
      fline l;
      l.a(" ERROR: Enter ").a(kind).a(" metafile name without \"").a(nam.data() + n - 4, 4);
      l.a("\" file extension.");
      scrlin("", 0);
      scrlin(l.b, l.n);
      abend();
    }
  }
  // The field has 8 characters more than a name, so the extension fits even after 256 of them. The
  // caller takes the 4 off again to name the log.
  mtanam.set(nam.data(), n);
  std::memcpy(mtanam.data() + n, ldata ? ".dta" : ".mta", 4);
  nmta = n + 4;
  scrlin(" ", 1);
  i32 unit = 0;
  bool ok = false;
  fopen(mtanam.data(), ldata ? "data metafile" : "input metafile", "OLD", unit, ok, nmta);
  if (!ok) abend();

  const char* inthis = ldata ? " this data metafile." : " this input metafile.";
  for (;;) {
    bool toolong = false;
    i32 len = uget(unit, line, mxline, &toolong);
    // A negative length means end of file or a read error; without the ferror test a partly read
    // list would run as if it were whole.
    if (len < 0) {
      std::FILE* f = ufile(unit);
      if (f && std::ferror(f)) {
        fline l;
        l.a(ldata ? " ERROR: Read error encountered in a data metafile "
                  : " ERROR: Read error encountered in an input metafile ");
        l.fn(mtanam.data(), nmta).a(".");
        scrlin("", 0);
        scrlin(l.b, l.n);
        abend();
      }
      break;
    }
    i32 L = nblank(line, len);
    if (L == 0) continue;
    // Tested before the count is raised and after blank lines are skipped, so only a further
    // nonblank line past a full list sets lmore, which turns the exit status into xfail.
    if (nentry == mxentr) {
      scrlin(ldata ? " WARNING: Number of series in data metafile exceeds program limit."
                : " WARNING: Number of spec files in metafile exceeds program limit.");
      fline l;
      l.a("          Only the first ").i(5, mxentr).a(" series will be processed.");
      scrlin(l.b, l.n);
      lmore = true;
      break;
    }
    if (toolong) {
      fline l;
      l.a(" ERROR: A line of this ").a(kind).a(" metafile is longer than ").i(4, mxline);
      l.a(" characters.");
      scrlin("", 0);
      scrlin(l.b, l.n);
      l.clear().a("        Correct the metafile and rerun ").fn(mtanam.data(), nmta).a(".");
      scrlin(l.b, l.n);
      abend();
    }
    i32 k = ++nentry;
    lngerr(k) = nmok;
    outsrs(k).blank();
    // first entry: characters b1..e1; the entry ends at column end1
    i32 b1 = 1, e1 = 0, end1 = 0;
    bool quoted = false;
    // Quotes let a name hold blanks: in "my spec" out, the name is columns 2 to 8 and end1 is 9,
    // the closing quote.
    if (line[0] == '"') {
      quoted = true;
      b1 = 2;
      i32 q = 2;
      while (q <= L && line[q - 1] != '"') ++q;
      if (q > L)
        mtaerr(" ERROR: Closing quotation mark not found in", inthis,
               "        Correct the metafile and rerun ", mtanam, nmta);
      e1 = q - 1;
      end1 = q;
    } else if (line[0] == ' ') {
      mtaerr(ldata ? " ERROR: The first entry in each line of a data metafile must be left "
                   : " ERROR: The first entry in each line of an input metafile must be left ",
             "", "        justified.  Correct the metafile and rerun ", mtanam, nmta);
    } else {
      i32 q = 1;
      while (q <= L && line[q - 1] != ' ') ++q;
      e1 = q - 1;
      end1 = e1;
    }
    ftext<namlen>& first = ldata ? datsrs(k) : insrs(k);
    if (!store(first, b1, e1)) lngerr(k) = ldata ? nmdata : nmspec;
    if (ldata) insrs(k) = cstdc.infile;

    // Nothing follows the first entry, so the output takes its name, for a data file less the
    // extension.
    if (end1 >= L) {
      // default output name
      i32 e = e1;
      if (ldata) {
        // The search for the dot stops at the last separator, so a dot in a directory name is not
        // taken: dir.a/x.dat has sep 6, the dot at 8 and gives dir.a/x.
        i32 sep = lstpth(line + b1 - 1, e1 - b1 + 1);
        for (i32 j = e1; j > b1 - 1 + sep; --j)
          if (line[j - 1] == '.') {
            e = j - 1;
            break;
          }
      }
      // store stands first in the condition so that the name is stored even when an earlier error
      // is recorded, and that earlier code is kept.
      if (!store(outsrs(k), b1, e) && lngerr(k) == nmok) lngerr(k) = nmout;
      continue;
    }
    // Here end1 is less than L and column L is not blank, so the skip over blanks stops at L at
    // the latest.
    i32 s = end1 + 1;
    if (!(quoted && line[s - 1] != ' '))
      while (s <= L && line[s - 1] == ' ') ++s;
    i32 b2 = s, e2 = 0;
    if (line[s - 1] == '"') {
      b2 = s + 1;
      i32 q = s + 1;
      while (q <= L && line[q - 1] != '"') ++q;
      if (q > L)
        mtaerr(" ERROR: Closing quotation mark not found in", inthis,
               "        Correct the metafile and rerun ", mtanam, nmta);
      e2 = q - 1;
    } else {
      i32 q = s;
      while (q <= L && line[q - 1] != ' ') ++q;
      e2 = q - 1;
    }
    if (!store(outsrs(k), b2, e2) && lngerr(k) == nmok) lngerr(k) = nmout;
  }
  fclose(unit);
}

}  // namespace tvka
