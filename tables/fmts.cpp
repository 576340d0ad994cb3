/*
 * Picks one of twelve row layouts for a series and turns it into the format texts its tables print
 * with. The extreme values give a needed width, that gives a field width and a count of values per
 * line, and these give a template index; cnvfmt then fills the template's placeholders with field
 * texts made by fldtxt. The choice is left in the shared records tfmt, tfmtd and colhdr, which
 * bldfmt and fmtcol read, so tfmts has to run before them. intfmt and numfmt stand apart: they
 * measure arrays and leave those records alone.
 */
#include "tables/fmts.h"

#include <cmath>
#include <cstring>

#include "records/spec.h"
#include "util/errors.h"
#include "util/ffmt.h"

namespace tvka {

namespace {

// The plain templates: odd entries year rows, even entries summary rows.
constexpr std::string_view plain[24] = {
    "(2x,i4,3x,3(3(1x,@):,/,9x),3(1x,@),4x,#)",
    "(1x,a5,3x,3(3(1x,@):,/,9x),3(1x,@))",
    "(2x,i4,4x,3(1x,@):,/,11x,@,35x,#)",
    "(1x,a5,4x,3(1x,@):,/,11x,@)",
    "(2x,i4,3x,2(4(1x,@):,/,9x),4(1x,@),3x,#)",
    "(1x,a5,3x,2(4(1x,@):,/,9x),4(1x,@))",
    "(2x,i4,3x,4(1x,@),3x,#)",
    "(1x,a5,3x,4(1x,@))",
    "(2x,i4,4x,2(4(6x,@):,/,9x),4(6x,@),10x,#)",
    "(1x,a5,4x,2(4(6x,@):,/,9x),4(6x,@))",
    "(2x,i4,4x,4(6x,@),10x,#)",
    "(1x,a5,4x,4(6x,@))",
    "(2x,i4,4x,6(1x,@):,/,10x,6(1x,@),4x,#)",
    "(1x,a5,4x,6(1x,@):,/,10x,6(1x,@))",
    "(2x,i4,4x,6(1x,@):,/,10x,6(1x,@),4x,#)",
    "(1x,a5,4x,6(1x,@):,/,10x,6(1x,@))",
    "(2x,i4,4x,8(1x,@):,/,10x,4(1x,@),56x,#)",
    "(1x,a5,4x,8(1x,@):,/,10x,4(1x,@))",
    "(2x,i4,4x,12(1x,@),4x,#)",
    "(1x,a5,4x,12(1x,@))",
    "(2x,i4,3x,5(2(1x,@):,/,9x),2(1x,@),4x,#)",
    "(1x,a5,3x,5(2(1x,@):,/,9x),2(1x,@)))",
    "(2x,i4,3x,2(1x,@):,/,9x,2(1x,@),4x,#)",
    "(1x,a5,3x,2(1x,@):,/,9x,2(1x,@))",
};

// The same with a mark field after each value: the blank before a value
// moves behind it and holds the mark.
constexpr std::string_view marked[24] = {
    "(2x,i4,3x,3(3(@,a):,/,9x),3(@,a),4x,#)",
    "(1x,a5,3x,3(3(@,a):,/,9x),3(@,a))",
    "(2x,i4,4x,3(@,a):,/,9x,@,a,35x,#)",
    "(1x,a5,4x,3(@,a):,/,9x,@,a1)",
    "(2x,i4,3x,2(4(@,a):,/,9x),4(@,a),3x,#)",
    "(1x,a5,3x,2(4(@,a):,/,9x),4(@,a))",
    "(2x,i4,3x,4(@,a),3x,#)",
    "(1x,a5,3x,4(@,a))",
    "(2x,i4,4x,2(4(5x,@,a):,/,9x),4(5x,@,a),10x,#)",
    "(1x,a5,4x,2(4(5x,@,a):,/,9x),4(5x,@,a))",
    "(2x,i4,4x,4(5x,@,a),10x,#)",
    "(1x,a5,4x,4(5x,@,a))",
    "(2x,i4,4x,6(@,a):,/,10x,6(@,a),4x,#)",
    "(1x,a5,4x,6(@,a):,/,10x,6(@,a))",
    "(2x,i4,4x,6(@,a):,/,10x,6(@,a),4x,#)",
    "(1x,a5,4x,6(@,a):,/,10x,6(@,a))",
    "(2x,i4,4x,8(@,a):,/,10x,4(@,a),56x,#)",
    "(1x,a5,4x,8(@,a):,/,10x,4(@,a))",
    "(2x,i4,4x,12(@,a),4x,#)",
    "(1x,a5,4x,12(@,a))",
    "(2x,i4,3x,5(2(@,a):,/,9x),2(@,a),4x,#)",
    "(1x,a5,3x,5(2(@,a):,/,9x),2(@,a)))",
    "(2x,i4,3x,2(@,a):,/,9x,2(@,a),4x,#)",
    "(1x,a5,3x,2(@,a):,/,9x,2(@,a))",
};

// Digits of a non-negative integer.
i32 ndig(i32 v) {
  // Starts at one so that zero still gets a digit; 110 goes to 11, then 1, giving 3.
  i32 n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// Appends the integer v (>= 0) with no blanks.
void num(fline& l, i32 v) {
  if (v < 0) v = 0;
  l.i(ndig(v), v);
}

const char* const qnames[4] = {"1st", "2nd", "3rd", "4th"};
// The months' abbreviations, three letters each, one after another.
constexpr char mnames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

}  // namespace

std::string_view fmttpl(i32 k) {
  if (k < 1 || k > 24) oob(k, 1, 24);
  return plain[k - 1];
}

std::string_view mrktpl(i32 k) {
  if (k < 1 || k > 24) oob(k, 1, 24);
  return marked[k - 1];
}

void cnvfmt(std::string_view tpl, char* out, i32 outcap, std::string_view fobs,
            std::string_view fsum, i32 tlen, i32& outlen) {
  while (!fobs.empty() && fobs.back() == ' ') fobs.remove_suffix(1);
  while (!fsum.empty() && fsum.back() == ' ') fsum.remove_suffix(1);
  // A tlen past the end of the template means the whole template.
  if (tlen > static_cast<i32>(tpl.size())) tlen = static_cast<i32>(tpl.size());
  i32 n = 0;
  auto put = [&](std::string_view s) {
    // Checked before the copy, so a layout that is too long stops here and never writes past out.
    if (n + static_cast<i32>(s.size()) > outcap) interr("row layout longer than its text");
    std::memcpy(out + n, s.data(), s.size());
    n += static_cast<i32>(s.size());
  };
  // Only the two placeholders are special: "(1x,@)" with fobs "f8.1" becomes "(1x,f8.1)".
  for (i32 j = 0; j < tlen; ++j) {
    const char c = tpl[static_cast<std::size_t>(j)];
    if (c == '@')
      put(fobs);
    else if (c == '#')
      put(fsum);
    else
      put(std::string_view(&c, 1));
  }
  for (i32 j = n; j < outcap; ++j) out[j] = ' ';
  outlen = n;
}

// Width 12 with d = 1 gives "f12.1", with d = -1 and kind 'a' it gives "a12". No terminating null
// is written, so the caller must keep the returned length with buf.
i32 fldtxt(char* buf, char kind, i32 w, i32 d) {
  fline l;
  l.ch(kind);
  num(l, w);
  if (d >= 0) {
    l.a(".");
    num(l, d);
  }
  std::memcpy(buf, l.b, static_cast<std::size_t>(l.n));
  return l.n;
}

void bldfmt(bool lmark, i32 w, i32 d, ftext<110>& fmt1, i32& n1, ftext<110>& fmt2, i32& n2) {
  char fo[16], fs[16];
  const i32 no = fldtxt(fo, 'f', w, d);
  // The yearly field follows tfmt.iwid, not w, so it keeps its width when a caller narrows the
  // value field to make room for a mark.
  const i32 ns = fldtxt(fs, 'f', tfmt.iwid + 2, d);
  const std::string_view vo(fo, static_cast<std::size_t>(no)), vs(fs, static_cast<std::size_t>(ns));
  const std::string_view t1 = lmark ? mrktpl(tfmt.ifmt) : fmttpl(tfmt.ifmt);
  const std::string_view t2 = lmark ? mrktpl(tfmt.ifmt + 1) : fmttpl(tfmt.ifmt + 1);
  cnvfmt(t1, fmt1, vo, vs, static_cast<i32>(t1.size()), n1);
  cnvfmt(t2, fmt2, vo, vs, static_cast<i32>(t2.size()), n2);
}

void tfmts3(i32 ndec, i32 kmode, i32 iwid, bool lwide, ftext<132>& fmtsum) {
  i32 d = ndec;
  // Multiplicative mode takes two decimals whatever ndec is; log-additive mode does so only when
  // ndec is 0.
  if (kmode == mdmult || (kmode == mdlogadd && ndec == 0)) d = 2;
  char ft[16], fo[16];
  const i32 nt = fldtxt(ft, 'f', iwid + 4, d);
  const i32 no = fldtxt(fo, 'f', iwid + 2, d);
  fline l;
  if (!lwide) {
    l.a("(/,'  Table Total- ',").a(ft, nt).a(",3x,'Mean- ',").a(fo, no);
    l.a(",3x,'Std. Dev.- ',").a(fo, no).a(",/,");
    // The count of blanks puts 'Min - ' right under 'Mean- ': 15 characters of heading, iwid + 4
    // for the total and 3 blanks make iwid + 22. The 8 blanks before 'Max - ' likewise bring its
    // value under the standard deviation. A changed literal or width needs these counts changed
    // too.
    num(l, iwid + 22);
    l.a("x,'Min - ',").a(fo, no).a(",8x,'Max - ',").a(fo, no).a(")");
  } else {
    l.a("(/,15x,'Table Total- ',").a(ft, nt).a(",8x,'Mean- ',").a(fo, no);
    l.a(",8x,'Std. Deviation- ',").a(fo, no).a(",/,");
    // The same alignment for the wide form: 15 blanks, 13 characters, iwid + 4 and 8 blanks make
    // iwid + 40.
    num(l, iwid + 40);
    l.a("x,'Min - ',").a(fo, no).a(",18x,'Max - ',").a(fo, no).a(")");
  }
  if (l.n > 132) interr("summary-line layout longer than its text");
  fmtsum.set(l.b, l.n);
}

void tfmts(i32 nper, i32 ndec, double xmax, double xmin, i32 kmode, bool lwide, bool& ok) {
  ok = true;
  // Blanked before a width is found, so after a failure both row layouts are blank while the other
  // fields keep what they held.
  tfmt.fmt1.blank();
  tfmt.fmt2.blank();
  // int(log10 |v|), truncated toward zero; values beyond any field count
  // as 100 digits
  auto ilog = [](double v) -> i32 {
    double a = std::fabs(v);
    // Zero has no logarithm; this test also catches a NaN, which then counts as one digit.
    if (!(a > 0.0)) return 0;
    double g = std::log10(a);
    if (!(g < 100.0)) g = 100.0;
    if (g < -100.0) g = -100.0;
    return static_cast<i32>(g);
  };
  // The width needed: ilog + 1 digits, ndec decimals, the point and a sign. For 12345.6 with one
  // decimal that is 1 + 4 + 3 = 8.
  i32 l = 0;
  if (kmode == mdadd && std::fabs(xmin) > xmax)
    l = ndec + ilog(xmin) + 3;
  else if (xmax == 0.0)
    l = ndec + 3;
  else
    l = ndec + ilog(xmax) + 3;
  if (kmode == mdmult || kmode == mdlogadd) {
    // As the narrowest field is 8, this floor matters only from five decimals on: 0.5 with ndec 5
    // needs 8, but the floor of 9 moves it to the 12-wide field.
    const i32 floor = ndec == 0 ? 6 : ndec + 4;
    if (l < floor) l = floor;
  }
  i32 iwid = 0, npl = 0;
  // With one blank before each value, a printed line of values stays within 54 columns: 6 of 9, 4
  // of 13, 3 of 16 or 2 of 22.
  if (l <= 8) {
    iwid = 8;
    npl = 6;
  } else if (l <= 12) {
    iwid = 12;
    npl = 4;
  } else if (l <= 15) {
    iwid = 15;
    npl = 3;
  } else if (l <= 21) {
    iwid = 21;
    npl = 2;
  } else {
    const i32 us = cstdio.unscr, ue = units.unerr;
    writln("ERROR: Data too large for Tavisk print format.", us, ue, true);
    writln("       Try dividing the series by power of 10, or use the", us, ue, false);
    writln("       divpower argument found in the series and composite specs.", us, ue, false);
    ok = false;
    return;
  }
  if (lwide) npl *= 2;
  // Four quarters fill one line, so the room left over goes to a wider field. It is never narrower
  // than the data needs: only widths up to 8, or up to 15 in the wide form, get here.
  if (nper == 4 && npl > 4) {
    iwid = lwide ? 15 : 12;
    npl = 4;
  }
  i32 ifmt = 0;
  // The index is that of the year row; the summary row of the same layout is the next one.
  switch (npl) {
    case 2: ifmt = 21; break;
    case 3: ifmt = 1; break;
    case 4: ifmt = 5; break;
    case 6: ifmt = 13; break;
    case 8: ifmt = 17; break;
    default: ifmt = 19; break;
  }
  // Steps to the quarterly pair. Quarterly npl is at most 4 by now, so only 1, 5 and 21 are moved,
  // to 3, 7 and 23.
  if (nper == 4) ifmt += 2;
  if (lwide) {
    // The width test singles out the quarterly case, 7 to 11. Four values of width 21 also reach
    // npl 4 but keep the closely spaced layout.
    if (npl == 4 && iwid <= 15) ifmt += 4;
    if (npl == 6) ifmt += 2;
  }
  tfmt.ifmt = ifmt;
  tfmt.npl = npl;
  tfmt.iwid = iwid;
  // bldfmt reads ifmt and iwid from tfmt, so they must be stored first.
  bldfmt(false, iwid, ndec, tfmt.fmt1, tfmt.nfmt1, tfmt.fmt2, tfmt.nfmt2);

  const bool l1 = ifmt == 1 || ifmt == 5 || ifmt == 7 || ifmt == 21 || ifmt == 23;
  // These three numbers repeat blanks spelled out in the plain templates: after the row label,
  // before each value and before the yearly field. Layout 11, for example, has 4x, 6x and 10x. A
  // template and its numbers must change together.
  tfmtd.iwd(1) = l1 ? 3 : 4;
  tfmtd.iwd(2) = (ifmt == 9 || ifmt == 11) ? 6 : 1;
  if (ifmt == 3)
    tfmtd.iwd(3) = 35;
  else if (ifmt == 5 || ifmt == 7)
    tfmtd.iwd(3) = 3;
  else if (ifmt == 9 || ifmt == 11)
    tfmtd.iwd(3) = 10;
  else if (ifmt == 17)
    tfmtd.iwd(3) = 56;
  else
    tfmtd.iwd(3) = 4;

  tfmts3(ndec, kmode, iwid, lwide, tfmt.fmtsum);

  // the column heading: text fields, starting like the summary rows
  char ao[16], as[16];
  const i32 nao = fldtxt(ao, 'a', iwid, -1);
  const i32 nas = fldtxt(as, 'a', iwid + 2, -1);
  const std::string_view t = fmttpl(ifmt);
  i32 nh = 0;
  cnvfmt(t, colhdr.hdrfmt, std::string_view(ao, static_cast<std::size_t>(nao)),
         std::string_view(as, static_cast<std::size_t>(nas)), static_cast<i32>(t.size()), nh);
  // The year row starts "(2x,i4", but a heading has text there, so its first six characters are
  // replaced by the summary row's "(1x,a5". This needs fmt2 already built.
  for (i32 j = 1; j <= 6; ++j) colhdr.hdrfmt(j) = tfmt.fmt2(j);
  for (i32 k = 0; k <= 13; ++k) colhdr.colttl(k).blank();
  // Months and quarters get names, other periods their number; at most 13 titles are filled. A
  // three-letter title in a 12-wide field takes columns 10 to 12.
  for (i32 k = 1; k <= nper && k <= 13; ++k) {
    char nm[8];
    i32 nn = 0;
    if (nper == 12) {
      std::memcpy(nm, &mnames[3 * (k - 1)], 3);
      nn = 3;
    } else if (nper == 4) {
      std::memcpy(nm, qnames[k - 1], 3);
      nn = 3;
    } else {
      nn = ndig(k);
      fmti(nm, nn, k);
    }
    // right-aligned to end at column iwid
    for (i32 j = 0; j < nn; ++j) colhdr.colttl(k)(iwid - nn + 1 + j) = nm[j];
  }
}

void intfmt(fvec<const i32> ivals, i32 n, i32& iwid) {
  iwid = 0;
  for (i32 k = 1; k <= n; ++k) {
    const i32 v = ivals(k);
    i32 nd = 1;
    if (v != 0) {
      // Negated as a double because the lowest i32 has no positive counterpart.
      const float a = static_cast<float>(v < 0 ? -static_cast<double>(v) : v);
      nd = static_cast<i32>(std::log10(a)) + 1;
      if (nd < 0) nd = 0;
    }
    // The sign takes a column: -42 has two digits and needs 3.
    if (v < 0) ++nd;
    if (nd > iwid) iwid = nd;
  }
}

void numfmt(fvec<const double> vals, i32 n, i32 ndec, i32& iwid, i32& idec) {
  constexpr double lg95 = 0.9777236052888477;  // log10 9.5
  iwid = 0;
  idec = 0;
  for (i32 k = 1; k <= n; ++k) {
    const double v = vals(k);
    // Zero stands in as log 1, so it is given two digits.
    double c = v == 0.0 ? 1.0 : std::log10(std::fabs(v));
    if (!(c < 400.0)) c = 400.0;  // not a finite magnitude: as wide as any
    if (c < -400.0) c = -400.0;
    i32 w = static_cast<i32>(c) + 1;
    // Magnitudes below 0.1 would come out with no digit or fewer; one is kept before the point.
    if (w < 1) w = 1;
    if (v < 0.0) ++w;
    if (ndec > 0) w += ndec + 1;
    if (w > iwid) iwid = w;
    // Decimals needed for a first significant digit, with 9.5 as the point where rounding carries:
    // 0.05 gives ceil(2.28) - 1 = 2, while 0.096 gives 1 since it rounds to 0.1. The condition
    // leaves out values from about 90 up, whose distance from 9.5 would otherwise be taken for
    // decimals. idec does not enter iwid, which counts ndec.
    if (v != 0.0 && c - lg95 < lg95) {
      const i32 d = static_cast<i32>(std::ceil(std::fabs(c - lg95))) - 1;
      if (d > idec) idec = d;
    }
  }
}

colarg fmtcol(i32 np, i32 iwid, i32 u, i32 ntype, const char* ylabel) {
  colarg ch;
  ch.ncol = np + 1;
  ch.npl = tfmt.npl;
  // The caller's width, which may differ from tfmt.iwid; the values per line and the gaps still
  // come from the shared records.
  ch.iwid = iwid;
  ch.nper = np;
  ch.unit = u;
  ch.ntype = ntype;
  ch.ylabel = ylabel;
  ch.iwd2 = tfmtd.iwd(2);
  ch.iwd3 = tfmtd.iwd(3);
  ch.hdrfmt = colhdr.hdrfmt.c;
  ch.hdrlen = colhdr.hdrfmt.used();
  return ch;
}

}  // namespace tvka
