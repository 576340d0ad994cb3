/*
 * Hands out and takes back the units of a fixed pool, and builds the names of the saved files. The
 * first cstdio.nopen entries of cstdio.upool count as taken and the rest as free, so the count and
 * the order of the table must change together. fopen takes the entry after the taken ones and
 * fclose puts a closed unit just behind them. opnfil gets its file name from svfnam and its
 * description from the table title, then either opens through fopen or writes one line to the
 * listing kept in filetb.
 */
#include "io/files.h"

#include <cstring>

#include "records/codes.h"
#include "records/run.h"
#include "records/spec.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

bool starts3(const char* s, const char* up, const char* lo) {
  return std::strncmp(s, up, 3) == 0 || std::strncmp(s, lo, 3) == 0;
}

// Writes a message of an opening to the screen and, when the error file is
// open and is not the file that failed to open, to the error file.
void report(const fline& l, i32 failed_unit) {
  // fopen has already stored the new unit through its reference, so a caller that opens the error
  // file as units.unerr matches here, and the message keeps off the file that failed.
  if (units.unerr == failed_unit) {
    scrlin("", 0);
    scrlin(l.b, l.n);
    scrlin("", 0);
    return;
  }
  errrec("", 0);
  errrec(l.b, l.n);
  errrec("", 0);
}

}  // namespace

void fopen(const char* name, const char* desc, const char* status, i32& unit, bool& ok, i32 n) {
  if (n < 0) n = static_cast<i32>(std::strlen(name));
  n = nblank(name, n);
  ok = true;
  if (cstdio.nopen >= npool) {
    fline l;
    l.a(" ERROR: Too many open files").i(3, cstdio.nopen).a(">").i(3, npool).a(".");
    errrec("", 0);
    errrec(l.b, l.n);
    unit = 0;
    ok = false;
    return;
  }
  // The count goes up first so that it indexes the next free entry: with 2 taken it becomes 3 and
  // upool(3) is handed out.
  cstdio.nopen += 1;
  unit = cstdio.upool(cstdio.nopen);
  char mode = 'w';
  // A status that is neither of these, such as UNKNOWN, keeps mode 'w'.
  bool isnew = starts3(status, "NEW", "new");
  bool isold = starts3(status, "OLD", "old");
  if (isnew) mode = 'n';
  if (isold) mode = 'r';
  if (!uopen(unit, name, n, mode)) {
    fline l;
    if (isnew) {
      l.a(" ERROR: ").a(desc).a(" ").fn(name, n).a(" already exists.");
    } else {
      l.a(" ERROR: Unable to open ").a(desc).a(", ").fn(name, n).a(".");
    }
    // Must run before unit is set to 0, because the report compares the failed unit with
    // units.unerr.
    report(l, unit);
    // the unit goes straight back to the pool: a failed open holds nothing,
    // and the caller is left with no unit to write to by mistake
    cstdio.nopen -= 1;
    unit = 0;
    ok = false;
    return;
  }
  if (isold) {
    fline l;
    l.a("  Reading ").a(desc).a(" from ").fn(name, n);
    uput(units.unout > 0 ? units.unout : 6, l);
  }
}

void fclose(i32 unit) {
  if (unit == -1) {
    for (i32 k = cstdio.nopen; k >= 1; --k)
      if (k <= npool) uclose(cstdio.upool(k));
    cstdio.nopen = 1;
    if (cstdlg.lstdin) uclose(5);
    if (cstdlg.lstdot) uclose(6);
    return;
  }
  if (unit == 5) {
    if (cstdlg.lstdin) uclose(5);
    return;
  }
  if (unit == 6) {
    if (cstdlg.lstdot) uclose(6);
    return;
  }
  for (i32 k = 1; k <= cstdio.nopen && k <= npool; ++k) {
    if (cstdio.upool(k) == unit) {
      uclose(unit);
      // Later units move down one place and the closed one goes last of the taken part, ready for
      // reuse. With 10, 11, 12 taken, closing 11 leaves 10, 12, 11 and a count of 2, so 11 is
      // next.
      for (i32 j = k; j < cstdio.nopen; ++j) cstdio.upool(j) = cstdio.upool(j + 1);
      cstdio.upool(cstdio.nopen) = unit;
      cstdio.nopen -= 1;
      return;
    }
  }
  fline l;
  l.a(" File").i(3, unit).a(" not found to close");
  scrlin("", 0);
  scrlin(l.b, l.n);
}

i32 svfnam(i32 itbl, bool lgraf, char (&name)[300]) {
  std::string_view ext = tblex3(itbl);
  i32 n = 0;
  if (lgraf) {
    n = cstdio.lengrf;
    std::memcpy(name, cstdc.grfpfx.data(), static_cast<std::size_t>(n));
  } else {
    n = cstdio.lenout;
    std::memcpy(name, cstdc.outfil.data(), static_cast<std::size_t>(n));
  }
  // The dot, three extension characters and the NUL need five places, so the base name may have at
  // most 295 characters.
  name[n++] = '.';
  for (char c : ext.substr(0, 3)) name[n++] = c;
  n = nblank(name, n);
  name[n] = '\0';
  return n;
}

void opnfil(bool lopen, bool lgraf, i32 itbl, i32& unit, bool& ok) {
  char name[300];
  const i32 n = svfnam(itbl, lgraf, name);
  if (lgraf) {
    fline l;
    std::string_view code = tblgrf(itbl);
    l.a(code.data(), static_cast<int>(code.size())).t(12).a(name, n);
    uput(cstdio.ungmt, l);
  }
  // the description as the table's title reads, its placeholders filled
  // with the run header's period and change words
  const std::string_view cper(mq3.cper.data(), static_cast<std::size_t>(mq3.cper.used()));
  const std::string_view cchg(mq3.cchg.data(), static_cast<std::size_t>(mq3.cchg.used()));
  const std::string_view cratio(mq3.cratio.data(), static_cast<std::size_t>(mq3.cratio.used()));
  ftext<150> ttl;
  int nd = 0;
  // Without a title the length is forced to 0, and the description becomes an empty string.
  if (!tblttl(itbl, false, false, false, cper, cchg, cratio, frccmn.kfrc >= 1, ttl, nd)) nd = 0;
  char desc[151];
  std::memcpy(desc, ttl.data(), static_cast<std::size_t>(nd));
  desc[nd] = '\0';
  if (lopen) {
    unit = notset;
    fopen(name, desc, "UNKNOWN", unit, ok, n);
    return;
  }
  bool lexist = fexist(name, n);
  filetb.lexist = lexist;
  i32 unlist = filetb.unlist;
  // With no listing unit nothing is written, and ok keeps the value the caller gave it.
  if (unlist == 0) return;
  fline l;
  if (filetb.lfsrhd) {
    uput(unlist, "", 0);
    uput(unlist, " FILE SAVE REQUESTS (* indicates file exists and will be overwritten)");
    // Clearing the flag makes the heading appear once, before the first request.
    filetb.lfsrhd = false;
  }
  l.x(2).fn(name, n).a(lexist ? "*" : " ").x(1).a(desc, nd);
  uput(unlist, l);
  ok = !lexist;
}

}  // namespace tvka
