/*
 * Writes spectra as tab-separated text and turns the peak codes gathered during a run into log
 * lines and diagnostics keys. The codes collect through addpk in the shared lists of crho, whose
 * used lengths sit in rho and include a trailing blank while a list is open. savpk closes both
 * lists first, then splits them into direct and indirect parts and writes what the state and the
 * switches ask for. Every addpk call for a series therefore has to come before savpk.
 */
#include "spectra/spcsav.h"

#include <cstring>

#include "io/files.h"
#include "io/log.h"
#include "records/spec.h"
#include "util/convert.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/output.h"

namespace tvka {

void savspp(i32 tbl, const spc61& spec, const spc61& frq, const char* label, bool lgraf,
            i32 nlabel) {
  if (nlabel < 0) nlabel = static_cast<i32>(std::strlen(label));
  i32 unit = 0;
  bool ok = false;
  opnfil(true, lgraf, tbl, unit, ok);
  if (!ok) abend();
  const char tab = cchars.ctab;
  fline l;
  l.a("Pos").ch(tab).a("Frequency").ch(tab).a(label, nlabel);
  uput(unit, l);
  l.clear().a("---").ch(tab).ch('-', 23).ch(tab).ch('-', 23);
  uput(unit, l);
  for (i32 j = 0; j <= 60; ++j) {
    // pos is the 1-based next free place in buf, so buf[pos - 1] is where the tab goes and pos - 1
    // is the final length. For j = 7 pos moves from 1 to 2, the tab lands in buf[1] and the
    // frequency starts at pos 3.
    char buf[50];
    i32 pos = 1;
    itoc(j, buf, 50, pos);
    buf[pos - 1] = tab;
    ++pos;
    dtoc(frq(j + 1), buf, 50, pos);
    buf[pos - 1] = tab;
    ++pos;
    dtoc(spec(j + 1), buf, 50, pos);
    uput(unit, buf, pos - 1);
  }
  fclose(unit);
}

void addpk(ftext<35>& list, i32& n, const char* code) {
  const i32 m = static_cast<i32>(std::strlen(code));
  // The blank counts towards the 35 places: a three-letter code fits at n = 31 (31 + 3 + 1 = 35)
  // but is dropped at n = 32. List and length then stay as they were.
  if (n < 0 || n + m + 1 > ftext<35>::len) return;
  for (i32 k = 0; k < m; ++k) list(n + 1 + k) = code[k];
  list(n + m + 1) = ' ';
  n += m + 1;
}

namespace {

// Closes one list: "none" when empty, else without its trailing blank.
void pkclos(ftext<35>& list, i32& n) {
  // Close a list only once after it is filled: "rsd " goes from length 4 to 3, and a second call
  // would cut into the code itself.
  if (n <= 0) {
    list.set("none");
    n = 4;
  } else {
    n -= 1;
  }
}

// The direct and indirect parts of a closed list, as (start, length)
// pairs into the list; a part of length 0 reads "none".
struct pkpart {
  i32 d0 = 1, dn = 0, i0 = 1, in = 0;
};

pkpart pksplt(const ftext<35>& list, i32 n, i32 d) {
  pkpart p;
  // Clamping d to 0..n keeps both parts inside the list. With n = 11 and d = 7 the direct part is
  // places 1 to 7 and the indirect part starts at 8 with length 4, its leading blank included.
  if (d < 0) d = 0;
  if (d > n) d = n;
  if (n == 4 && std::memcmp(list.c, "none", 4) == 0) return p;
  p.dn = d;
  p.i0 = d + 1;
  p.in = n - d;
  return p;
}

void logln(const char* head, const ftext<35>& list, i32 at, i32 n) {
  fline l;
  l.a(head);
  if (n > 0)
    l.a(list.c + at - 1, n);
  else
    l.a("none");
  uput(units.unlog, l);
}

void dgnprt(const char* key, const ftext<35>& list, i32 at, i32 n) {
  // Room for a full list of 35 characters and the terminator, which has to be added here because a
  // part is cut out of the list by length.
  char v[36];
  if (n > 0) {
    std::memcpy(v, list.c + at - 1, static_cast<std::size_t>(n));
    v[n] = '\0';
  } else {
    std::memcpy(v, "none", 5);
  }
  dgnkey(key, v);
}

}  // namespace

void savpk(i32 state, i32 dgnlvl, i32 ndsf, i32 ndtd) {
  // Closing comes before the lengths are read and the lists are split, so that an empty list is
  // already "none" and no trailing blank is counted in the indirect part.
  pkclos(crho.sfpks, rho.nsfpk);
  pkclos(crho.tdpks, rho.ntdpk);
  const ftext<35>& sf = crho.sfpks;
  const ftext<35>& td = crho.tdpks;
  const i32 nsf = rho.nsfpk, ntd = rho.ntdpk;
  const pkpart psf = pksplt(sf, nsf, ndsf);
  const pkpart ptd = pksplt(td, ntd, ndtd);
  const auto& sv = csvllg.svltab;
  const i32 ul = units.unlog;
  if (state < 3) {
    if (sv(sk_series_spk)) {
      if (rote.lacces) insmrk(ul, sk_series_spk, true, true);
      logln("  Seasonal Spectral Peaks : ", sf, 1, nsf);
      logln("        TD Spectral Peaks : ", td, 1, ntd);
      if (rote.lacces) insmrk(ul, sk_series_spk, false, true);
    }
  } else if (state > 3) {
    // This one switch turns on both the direct and the indirect block, with a spacer line between
    // them; the other two switches each turn on one block.
    const bool all = sv(sk_composite_spk);
    if (all || sv(sk_composite_dpk)) {
      if (rote.lacces) insmrk(ul, sk_composite_dpk, true, true);
      logln("  Seasonal Spectral Peaks (direct) : ", sf, psf.d0, psf.dn);
      logln("        TD Spectral Peaks (direct) : ", td, ptd.d0, ptd.dn);
      if (rote.lacces) insmrk(ul, sk_composite_dpk, false, true);
    }
    if (all) uput(ul, "  ", 2);
    if (all || sv(sk_composite_ipk)) {
      if (rote.lacces) insmrk(ul, sk_composite_ipk, true, true);
      logln("  Seasonal Spectral Peaks (indirect) : ", sf, psf.i0, psf.in);
      logln("        TD Spectral Peaks (indirect) : ", td, ptd.i0, ptd.in);
      if (rote.lacces) insmrk(ul, sk_composite_ipk, false, true);
    }
  }
  // The keys depend on dgnlvl alone, not on the log switches, so state 3, which logs nothing,
  // still writes its two whole lists.
  if (dgnlvl > 0) {
    dgnprt("peaks.seas", sf, 1, nsf);
    dgnprt("peaks.td", td, 1, ntd);
    if (state > 3) {
      dgnprt("peaks.seas.dir", sf, psf.d0, psf.dn);
      dgnprt("peaks.seas.ind", sf, psf.i0, psf.in);
      dgnprt("peaks.td.dir", td, ptd.d0, ptd.dn);
      dgnprt("peaks.td.ind", td, ptd.i0, ptd.in);
    }
  }
}

}  // namespace tvka
