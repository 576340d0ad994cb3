/*
 * Sends messages to the screen, the error file, the main output, the log and the diagnostics file,
 * and ends a run that cannot go on. Text bound for the error file is normally preceded by errhdr,
 * which names the sliding span or history run it belongs to, once for each. What the analyses are
 * doing is read through the pointers handed to errsrc. A fatal stop goes through abend_record,
 * which notes the failed analysis, closes the files and sets fcnerr; abend then throws run_abort,
 * while intfail returns to its caller.
 */
#include "util/errors.h"

#include <cstring>

#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

namespace {

// A null pointer in here is allowed and reads as "no" or 0 in the helpers below.
errsrc_t src;

bool sspnot() { return src.sspsvl != nullptr && *src.sspsvl; }
bool hstnot() {
  for (i32 k = 0; src.hstsvl != nullptr && k < src.nhstsv; ++k)
    if (src.hstsvl[k]) return true;
  return false;
}
i32 curspn() { return src.ispan != nullptr ? *src.ispan : 0; }
i32 currev() { return src.nrv != nullptr ? *src.nrv : 0; }

// fstop sets nopen to 0 but leaves ldgnop alone, so the last test is what keeps lines from going
// to a closed file.
bool dgnopen() { return hiddn.idgnlv > 0 && cstdlg.ldgnop && cstdio.nopen > 0; }

// A failure note of an analysis in the log, wrapped in markers of key "p".
void lognot(const char* text) {
  if (rote.lacces) insacd(units.unlog, "p", true);
  uput(units.unlog, "", 0);
  uput(units.unlog, text);
  if (rote.lacces) insacd(units.unlog, "p", false);
}

void rule(i32 unit) {
  fline l;
  for (int k = 0; k < 40; ++k) l.a("*-");
  uput(unit, l);
}

}  // namespace

// Only the pointers are copied: the variables behind them must outlive their use here, and their
// values are read afresh at each message.
void errsrc(const errsrc_t& s) { src = s; }

void dgnkey(const char* key, const char* value) {
  if (!dgnopen()) return;
  fline l;
  l.a(key).a(": ").a(value);
  uput(units.undgn, l);
}

void dgnlin(const char* line, i32 n) {
  if (!dgnopen()) return;
  uput(units.undgn, line, n);
}

void dgntim(const char* key, double t) {
  if (!dgnopen()) return;
  fline l;
  l.a(key).a(":").e(15, 8, t);
  uput(units.undgn, l);
}

// A negative n means text ends in a null. Text beyond msgmax characters is cut, and line has room
// for the blank put in front.
void writln(const char* text, i32 unit1, i32 unit2, bool blank, i32 n) {
  if (n < 0) n = static_cast<i32>(std::strlen(text));
  if (n > msgmax) n = msgmax;
  if (unit1 == units.unerr || unit2 == units.unerr) {
    // The inner test matters because erroln passes 0 as unit2, which would equal unerr when there
    // is no error file.
    if (units.unerr > 0) errhdr();
  }
  char line[msgmax + 2];
  line[0] = ' ';
  if (n > 0) std::memcpy(line + 1, text, static_cast<std::size_t>(n));
  if (unit1 > 0) {
    if (blank) uput(unit1, "  ", 2);
    uput(unit1, line, n + 1);
  }
  if (unit2 > 0) {
    if (blank) uput(unit2, "  ", 2);
    uput(unit2, line, n + 1);
  }
}

void errlin(const char* text, bool blank, i32 n) {
  writln(text, cstdio.unscr, units.unerr, blank, n);
}

void wrnlin(const char* text, bool blank, i32 n) { writln(text, units.unerr, scrwrn(), blank, n); }

void errrec(const char* s, i32 n) {
  uput(cstdio.unscr, s, n);
  if (units.unerr > 0) {
    errhdr();
    uput(units.unerr, s, n);
  }
}

// The screen and the error file get different wordings of the same message.
void errrec(const char* s, const char* serr) {
  uput(cstdio.unscr, s);
  if (units.unerr > 0) {
    errhdr();
    uput(units.unerr, serr);
  }
}

void wrnrec(const char* s, i32 n) {
  uput(scrwrn(), s, n);
  if (units.unerr > 0) {
    errhdr();
    uput(units.unerr, s, n);
  }
}

void scrlin(const char* s, i32 n) { uput(cstdio.unscr, s, n); }

void errfil(const char* s, i32 n, bool hdr) {
  if (units.unerr <= 0) return;
  if (hdr) errhdr();
  uput(units.unerr, s, n);
}

// The main output comes first, without a header; errlin then covers the screen and the error file.
void erroln(const char* text, bool blank) {
  writln(text, units.unout, 0, blank);
  errlin(text, blank);
}

void outerr(const char* s, i32 n, bool hdr) {
  uput(units.unout, s, n);
  if (units.unerr <= 0) return;
  if (hdr) errhdr();
  uput(units.unerr, s, n);
}

void scrrec(i32 scr, const char* s, i32 n) {
  if (scr > 0) uput(scr, s, n);
  errfil(s, n);
}

void msgrec(i32 u, const char* s, i32 n, bool hdr) {
  if (u <= 0) return;
  if (hdr && u == units.unerr) errhdr();
  uput(u, s, n);
}

// Key "p" gives ":b.p" to open and ":e.p" to close; with n given, the key needs no terminator.
void insacd(i32 unit, const char* key, bool begin, i32 n) {
  if (n < 0) n = static_cast<i32>(std::strlen(key));
  fline l;
  l.a(begin ? ":b." : ":e.").a(key, n);
  uput(unit, l);
}

void fstop() {
  for (i32 k = 1; k <= cstdio.nopen && k <= npool; ++k) uclose(cstdio.upool(k));
  cstdio.nopen = 0;
}

// The notes must be written before fstop, since dgnkey drops its lines once nopen is 0. Sliding
// spans are tested first, so only one analysis is reported as failed.
void abend_record() {
  if (hiddn.issap == 2) {
    if (hiddn.idgnlv > 0) dgnkey("sspans", "failed");
    if (sspnot()) lognot(" Sliding spans analysis failed : check error file.");
  } else if (hiddn.irev == 4) {
    if (hiddn.idgnlv > 0) {
      dgnkey("history", "failed");
      if (hiddn.irvsa > 0) dgnkey("historysa", "failed");
    }
    if (hstnot()) lognot(" History analysis failed : check error file.");
  }
  if (hiddn.idgnlv > 0 && cstdlg.ldgnop) dgnkey("errorstop", "yes");
  fstop();
  fcnerr = true;
}

// Does not return: the exception unwinds to whoever catches run_abort, with the files already
// closed.
void abend() {
  abend_record();
  throw run_abort{};
}

// lsthdr holds the span or run last announced, so later messages of the same one get no second
// header. States 3 and 5 draw one closing rule and set lsthdr to notset so that it is not
// repeated. The unit is not tested here: callers first make sure that unerr is positive. Lines go
// out by uput, as errrec would call back into this function.
void errhdr() {
  if (hiddn.issap < 2 && hiddn.irev < 4) return;
  const i32 ispan = curspn(), nrv = currev();
  if (hiddn.issap == 2 && hiddn.lsthdr == ispan) return;
  if (hiddn.irev == 4 && hiddn.lsthdr == nrv) return;
  i32 u = units.unerr;
  uput(u, " ", 1);
  if (hiddn.issap == 2) {
    rule(u);
    uput(u, " ", 1);
    fline l;
    l.a("  Error/Warning Messages for sliding span # ").i(1, ispan).a(":");
    uput(u, l);
    hiddn.lsthdr = ispan;
  } else if (hiddn.issap == 3 && hiddn.lsthdr != notset) {
    rule(u);
    uput(u, " ", 1);
    hiddn.lsthdr = notset;
  } else if (hiddn.irev == 4) {
    rule(u);
    uput(u, " ", 1);
    fline l;
    i32 n = hiddn.nrvend;
    if (n < 0) n = 0;
    if (n > 10) n = 10;
    l.a("  Error/Warning Messages for history run ending ").a(hiddn.crvend.data(), n).a(":");
    uput(u, l);
    hiddn.lsthdr = nrv;
  } else if (hiddn.irev == 5 && hiddn.lsthdr != notset) {
    rule(u);
    uput(u, " ", 1);
    hiddn.lsthdr = notset;
  }
}

// When set, it receives the bare text before intfail writes anything.
void (*intfhk)(const char* text) = nullptr;

void intfail(const char* text) {
  if (intfhk) intfhk(text);
  fline l;
  // At most 190 characters of the text are taken, which bounds the line even for a long message.
  l.a(" ERROR: Internal error: ").a(text, static_cast<int>(strnlen(text, 190))).a(".");
  uput(cstdio.unscr, "", 0);
  uput(cstdio.unscr, l.c_str(), l.len());
  // nopen is tested too, because unerr can keep its number after fstop has closed the files.
  if (units.unerr > 0 && cstdio.nopen > 0) {
    errhdr();
    uput(units.unerr, "", 0);
    uput(units.unerr, l.c_str(), l.len());
  }
  abend_record();
}

}  // namespace tvka
