// The log file: heading, summary lines, failure lists; marker lines.
#include "io/log.h"

#include <cstring>
#include <string_view>

#include "records/codes.h"
#include "records/run.h"
#include "records/spec.h"
#include "util/convert.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

// Looks the marker key up among the svlkey codes with lstat and among the table codes without it,
// so the same number can give different keys. A key longer than 80 characters is cut to fit.
void getmrk(i32 code, bool lstat, ftext<80>& key, i32& nkey) {
  std::string_view k = lstat ? svlkey(code) : tblkey(code);
  nkey = static_cast<i32>(k.size() > 80 ? 80 : k.size());
  key.set(k.data(), nkey);
}

void insmrk(i32 unit, i32 code, bool begin, bool lstat) {
  ftext<80> key;
  i32 nkey = 0;
  getmrk(code, lstat, key, nkey);
  insacd(unit, key.data(), begin, nkey);
}

void pghead(i32 unit, const char* text, i32 n, const char* name, i32 nname) {
  // The page heading format is only searched for "t92" in its first 37 characters, not
  // interpreted. If found, PAGE starts at tab position 92; otherwise it follows the text after 12
  // blanks.
  bool t92 = std::string_view(rote.pghfmt.data(), 37).find("t92") != std::string_view::npos;
  fline l;
  l.ch(rote.cff).x(8).a(text, n);
  if (t92)
    l.t(92);
  else
    l.x(12);
  l.a("PAGE").i(4, rote.npage).a(", SERIES ");
  // A given name replaces the series name, even one of length 0; a null pointer or a negative
  // length falls back to rote.srsnam.
  if (name != nullptr && nname >= 0) {
    l.a(name, nname);
  } else {
    // The stored length is held to 0 .. 64 before it is used to read the name.
    i32 ns = rote.nsrsnm < 0 ? 0 : (rote.nsrsnm > 64 ? 64 : rote.nsrsnm);
    l.a(rote.srsnam.data(), ns);
  }
  uput(unit, l);
}

void loghdr(const char* stamp) {
  i32 u = units.unlog;
  i32 nver = nblank(tvkver, static_cast<i32>(std::strlen(tvkver)));
  i32 nbld = nblank(tvkbld, static_cast<i32>(std::strlen(tvkbld)));
  // "Log for Tavisk (Version " ver " Build " bld ") " stamp
  i32 L = 8 + 6 + 10 + nver + 7 + nbld + 2 + 24;
  // Centres the heading on a page of 133 or 80 columns. The fixed parts add up to 57, so a version
  // of 3 and a build of 2 characters give L = 62 and a margin of (80 - 62) / 2 = 9.
  i32 m = ((rote.lwide ? 133 : 80) - L) / 2;
  // A heading wider than the page starts at the left edge.
  if (m < 0) m = 0;
  if (rote.lacces) insacd(u, "header", true);
  fline l;
  l.x(m).a("Log for ").a("Tavisk").a(" (Version ").a(tvkver).a(" Build ").a(tvkbld).a(") ");
  // Exactly 24 characters are taken, the length counted in L, so stamp must hold at least that
  // many.
  l.a(stamp, 24);
  uput(u, l);
  l.clear().x(m);
  // The rule has L / 2 pairs and a closing star: 61 characters for L = 61, and 63 for L = 62.
  for (i32 k = 1; k <= L / 2; ++k) l.a("*-");
  l.a("*");
  uput(u, l);
  if (rote.lacces) {
    insacd(u, "header", false);
    // The column headings get their own marked section, opened only after the first is closed, so
    // the two do not nest.
    insacd(u, "qcontr.hdr", true);
  }
  uput(u, "", 0);
  uput(u, "", 0);
  uput(u, "", 0);
  uput(u, " Type of  Series      Additional                   Series title");
  uput(u, " Adjust.  Ident.      Identifiers");
  uput(u, "", 0);
  if (rote.lacces) insacd(u, "qcontr.hdr", false);
}

namespace {

// Appends n characters of a blank-padded field, a character never set
// showing as a blank.
void field(fline& l, const char* s, i32 n) {
  for (i32 k = 0; k < n; ++k) l.ch(s[k] == '\0' ? ' ' : s[k]);
}

}  // namespace

// Writes the log line of one series, with its title running on to a second line when needed. The
// arguments choose the adjustment label; the name, title and composite type come from the shared
// records, which must be filled before the call.
void qcontr(i32 itype, i32 nper) {
  static const char* const mtyp[5] = {"M-AUTO", "M-NONE", "M-MLT", "M-ADD", "M-LOG"};
  static const char* const qtyp[5] = {"Q-AUTO", "Q-NONE", "Q-MLT", "Q-ADD", "Q-LOG"};
  i32 u = units.unlog;
  const char* typ = "";
  // Types -2 .. 2 map to entries 0 .. 4: type 1 with nper 12 gives entry 3, "M-ADD". A type
  // outside that range leaves the label blank.
  if (itype >= -2 && itype <= 2) typ = (nper == 4 ? qtyp : mtyp)[itype + 2];
  i32 icmpst = mq11.icmpst;
  const char* cmp = icmpst == 3 ? "DIRECT" : (icmpst == 4 ? "INDIRECT" : "");
  if (rote.lacces) insacd(u, "qcontr", true);
  uput(u, "", 0);
  fline l;
  char f7[7], f8[8];
  std::memset(f7, ' ', 7);
  std::memcpy(f7, typ, std::strlen(typ));
  // These fields have fixed widths and no NUL, since "INDIRECT" fills all 8 places; they must be
  // appended with their lengths.
  std::memset(f8, ' ', 8);
  std::memcpy(f8, cmp, std::strlen(cmp));
  l.x(2).a(f7, 7).x(2);
  field(l, rote.srsnam.data(), 6);
  l.a(" -------- -------- ");
  field(l, rote.srstit.data(), 40);
  l.x(2).a(f8, 8);
  uput(u, l);
  if (rote.ntitle > 40) {
    i32 nt = rote.ntitle > 80 ? 80 : rote.ntitle;
    // The title starts after 2 + 7 + 2 + 6 + 19 = 36 characters on the first line, so 36 blanks
    // put characters 41 to 80 right below it.
    l.clear().x(36);
    field(l, rote.srstit.data() + 40, nt - 40);
    uput(u, l);
  }
  if (rote.lacces) insacd(u, "qcontr", false);
}

namespace {

// A name as the failure lists show it, with its extension when one is
// given: "NOT SPECIFIED" when blank.
void name(fline& l, const ftext<namlen>& t, const char* ext = "") {
  i32 n = t.used();
  if (n == 0)
    l.a("NOT SPECIFIED");
  else
    l.fn(t.data(), n).a(ext);
}

}  // namespace

// Writes the closing error lists of a run over many input files. The first nfail entries of
// e.failed and the first nunop of e.unopnd must hold indexes into the two name lists, which are
// read in parallel.
void prtlog(i32 unlog, const entlst_t& e, i32 nunop, i32 nfail, const char* mtanam, i32 nmta,
            const char* lognam, i32 nlog) {
  const namlst& insrs = e.insrs;
  const namlst& outsrs = e.outsrs;
  const farr<i32, 1, mxentr>& unopnd = e.unopnd;
  const farr<i32, 1, mxentr>& failed = e.failed;
  nmta = nblank(mtanam, nmta);
  nlog = nblank(lognam, nlog);
  fline l;
  if (rote.lacces) insacd(unlog, "zero", true);
  l.a(" Error messages for the input files defined in ").fn(mtanam, nmta);
  uput(unlog, l);
  if (rote.lacces) insacd(unlog, "zero", false);

  // This notice goes out even when both counts are 0, so the caller decides whether there is
  // anything to report.
  scrlin("", 0);
  scrlin("", 0);
  l.clear().a("   Check ").fn(lognam, nlog).a(" to see which input files defined in ").fn(mtanam, nmta);
  scrlin(l.b, l.n);
  scrlin("   were terminated due to errors.");

  if (nfail > 0) {
    if (rote.lacces) insacd(unlog, "error", true);
    // An entry with a blank input or output name has no files to point
    // to; it is not lost, since the list of entries that could not open
    // their files shows it ("NOT SPECIFIED").
    bool head = false;
    for (i32 j = 1; j <= nfail; ++j) {
      i32 k = failed(j);
      if (insrs(k).used() == 0 || outsrs(k).used() == 0) continue;
      // The heading waits for the first entry that is really shown, so a list of nothing but
      // skipped entries leaves no heading on its own.
      if (!head) {
        head = true;
        uput(unlog, "", 0);
        uput(unlog, "", 0);
        uput(unlog, "", 0);
        uput(unlog, "  Input or runtime errors were found in the following files:");
      }
      l.clear().x(5);
      name(l, insrs(k), ".spc");
      l.a("  (Error messages stored in ");
      name(l, outsrs(k), ".err");
      l.a(")");
      uput(unlog, l);
    }
    if (rote.lacces) insacd(unlog, "error", false);
  }
  if (nunop > 0) {
    if (rote.lacces) insacd(unlog, "error.files", true);
    uput(unlog, "", 0);
    uput(unlog, "", 0);
    uput(unlog, "", 0);
    uput(unlog,
         "  Tavisk is unable to open input/output files for the following sets of filenames:");
    for (i32 c = 1; c <= nunop; ++c) {
      // c is the running number printed in the list, while k finds the entry's names. The names
      // appear here without an extension.
      i32 k = unopnd(c);
      l.clear().x(2).i(3, c).x(2).a("Input filename:  ");
      name(l, insrs(k));
      uput(unlog, l);
      l.clear().x(7).a("Output filename: ");
      name(l, outsrs(k));
      uput(unlog, l);
    }
    if (rote.lacces) insacd(unlog, "error.files", false);
  }
}

}  // namespace tvka
