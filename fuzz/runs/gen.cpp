// The case generator of the whole-run fuzzer.
//
// A case is drawn in two steps: first the choices that decide what a run
// does (the series and its damage, the transformation, the regressors, the
// model, the adjustment's mode, type and trend filter, the analyses), kept
// in a `spec` record; then the text of every spec file, which adds the
// arguments that only vary the output (print, save, savelog, titles) and
// the rarer options.  The choices are mostly valid, so that runs go past the
// cross-checks into the numeric stages; a few are not, so that the
// messages and the next metafile entries are tried too.
#include "fuzz/runs/gen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace tvka::runfuzz {

namespace {

// splitmix64: small, fast and the same on every platform (the standard
// library's distributions are not).
struct rng {
  std::uint64_t s;
  explicit rng(std::uint64_t seed) : s(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // An integer from lo to hi, both included.
  int in(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  double u() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double real(double lo, double hi) { return lo + (hi - lo) * u(); }
  bool p(double q) { return u() < q; }
  const char* of(std::initializer_list<const char*> l) {
    return *(l.begin() + in(0, static_cast<int>(l.size()) - 1));
  }
  int of(std::initializer_list<int> l) { return *(l.begin() + in(0, static_cast<int>(l.size()) - 1)); }
  double of(std::initializer_list<double> l) {
    return *(l.begin() + in(0, static_cast<int>(l.size()) - 1));
  }
  template <class T>
  const T& of(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(in(0, static_cast<int>(v.size()) - 1))];
  }
};

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.10g", v);
  return b;
}
std::string num(int v) { return std::to_string(v); }

// ---------------------------------------------------------------- dates

struct date {
  int y = 0, p = 1;
};

date add(date d, int k, int period) {
  int t = d.y * period + (d.p - 1) + k;
  int y = t >= 0 ? t / period : -((-t + period - 1) / period);
  return {y, t - y * period + 1};
}

std::string dtext(date d, int period) {
  static const char* const mon[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                      "jul", "aug", "sep", "oct", "nov", "dec"};
  if (period == 12) return std::to_string(d.y) + "." + mon[d.p - 1];
  return std::to_string(d.y) + "." + std::to_string(d.p);
}

// The period name of a month or quarter as the lnt and force specs take it.
std::string pname(int p, int period, rng& r) {
  static const char* const shrt[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
  static const char* const lng[12] = {"january", "february", "march",     "april",
                                      "may",     "june",     "july",      "august",
                                      "september", "october", "november", "december"};
  if (period == 4) return "q" + std::to_string(p);
  return r.p(0.7) ? shrt[p - 1] : lng[p - 1];
}

// ---------------------------------------------------------- the series

// The series of one run, cut and damaged.
struct cut {
  int period = 12;
  date start;
  std::vector<double> v;
  std::string what;  // sample, cut, damage: for the description
  bool missing = false;
  bool nonpos = false;  // zeros or negative values
};

const double mvcode = -99999.0;

// The samples, their periods and starts.
struct sampdef {
  const char* file;
  int period, year, per;
};
constexpr sampdef samples[] = {
    {"AirPassengers.dat", 12, 1949, 1}, {"UKgas.dat", 4, 1960, 1}, {"USAccDeaths.dat", 12, 1973, 1},
    {"ldeaths.dat", 12, 1974, 1},       {"gas.dat", 12, 1956, 1},
};

// A monthly sample summed into quarters.
sample toqtr(const sample& m) {
  sample q;
  q.name = m.name + "/q";
  q.period = 4;
  int skip = (3 - (m.per - 1) % 3) % 3;
  q.year = add({m.year, m.per}, skip, 12).y;
  q.per = (add({m.year, m.per}, skip, 12).p - 1) / 3 + 1;
  for (std::size_t k = static_cast<std::size_t>(skip); k + 2 < m.v.size(); k += 3)
    q.v.push_back(m.v[k] + m.v[k + 1] + m.v[k + 2]);
  return q;
}

// A series of period `period` (0: either) cut to 3 to maxyr years, its start
// sometimes moved to other years, with damage.
cut mkcut(rng& r, const std::vector<sample>& pool, int period, int minyr, int maxyr) {
  sample s;
  for (;;) {
    s = pool[static_cast<std::size_t>(r.in(0, static_cast<int>(pool.size()) - 1))];
    if (s.period == 12 && (period == 4 || (period == 0 && r.p(0.25)))) s = toqtr(s);
    // a period other than 4 and 12 is the relabelling below
    if (period == 0 || s.period == period || (period != 4 && period != 12)) break;
  }
  cut c;
  c.period = s.period;
  const int avail = static_cast<int>(s.v.size());
  int years = r.p(0.5) ? r.in(minyr, std::min(maxyr, 12)) : r.in(minyr, maxyr);
  int n = years * c.period + (r.p(0.3) ? r.in(0, c.period - 1) : 0);
  n = std::max(std::min(n, avail), 3 * c.period);
  int off = r.in(0, avail - n);
  c.v.assign(s.v.begin() + off, s.v.begin() + off + n);
  c.start = add({s.year, s.per}, off, s.period);
  if (r.p(0.15)) c.start.y += r.in(-60, 60);
  if (r.p(0.01)) c.start.y = r.of({1, 1700, 1776, 1901, 2080, 2095, 9950});
  if ((period == 0 && r.p(0.03)) || (period != 0 && period != 4 && period != 12)) {
    // the same values read as a series of another period: no adjustment,
    // a model only
    c.period = period != 0 ? period : r.of({1, 2, 3, 6});
    c.start.p = 1;
    c.what += " period" + num(c.period);
  }
  c.what = s.name + "[" + num(off) + "+" + num(n) + "]";
  // damage
  if (r.p(0.2)) {
    int k = r.p(0.7) ? r.in(-12, 12) : r.in(-30, 30);
    for (double& x : c.v) x *= std::pow(10.0, k);
    c.what += " scale1e" + num(k);
  }
  if (r.p(0.07)) {
    int a = r.in(0, n - 1), len = r.p(0.5) ? 1 : r.in(1, 2 * c.period);
    for (int k = a; k < std::min(n, a + len); ++k) c.v[static_cast<std::size_t>(k)] = 0.0;
    c.what += " zeros";
    c.nonpos = true;
  }
  if (r.p(0.1)) {
    int a = r.in(0, n - 1), len = r.in(c.period / 2, 3 * c.period);
    for (int k = a; k < std::min(n, a + len); ++k)
      c.v[static_cast<std::size_t>(k)] = c.v[static_cast<std::size_t>(a)];
    c.what += " flat";
  }
  if (r.p(0.02)) {
    for (double& x : c.v) x = c.v[0];
    c.what += " constant";
  }
  if (r.p(0.03)) {
    double m = 0;
    for (double x : c.v) m += x;
    m /= n;
    for (double& x : c.v) x -= m;
    c.what += " negative";
    c.nonpos = true;
  }
  if (r.p(0.08)) {
    int k = r.in(1, 4);
    for (int j = 0; j < k; ++j) c.v[static_cast<std::size_t>(r.in(0, n - 1))] = mvcode;
    if (r.p(0.2)) {
      int a = r.in(0, n - 1);
      for (int j = a; j < std::min(n, a + r.in(2, 14)); ++j) c.v[static_cast<std::size_t>(j)] = mvcode;
    }
    c.what += " missing";
    c.missing = true;
  }
  return c;
}

// ------------------------------------------------------------- the choices

// The saved tables of each spec (short names).
const std::vector<const char*> svsrs = {"a1", "mv", "a18", "a19", "b1"};
const std::vector<const char*> svtrn = {"a1c", "a2", "a2p", "a2t", "a3", "a3p", "a4d", "a4p", "trn"};
const std::vector<const char*> svreg = {"rmx", "otl", "ao", "ls", "tc", "td", "hol", "usr", "a10"};
const std::vector<const char*> svest = {"itr", "mdl", "rcm", "est", "acm", "lks", "rts", "ref", "rsd"};
const std::vector<const char*> svchk = {"acf", "pcf", "ac2", "spr"};
const std::vector<const char*> svfct = {"ftr", "fvr", "fct", "btr", "bct"};
const std::vector<const char*> svotl = {"oit", "fts"};
const std::vector<const char*> svidn = {"iac", "ipc"};
const std::vector<const char*> svlnt = {
    "c1",  "d1",  "e1",  "f1",  "b2",  "c2",  "d2",  "e2",  "b3",  "e3",  "c4",  "d4",  "b5",
    "c5",  "d5",  "e5",  "pe5", "b6",  "c6",  "d6",  "e6",  "pe6", "b7",  "c7",  "d7",  "e7",
    "pe7", "b8",  "d8",  "d8b", "e8",  "pe8", "c9",  "d9",  "b10", "c10", "d10", "psf", "fsd",
    "ars", "sns", "b11", "c11", "d11", "sac", "e11", "d12", "tal", "bcf", "tac", "b13", "c13",
    "d13", "pir", "iao", "b17", "c17", "b20", "c20", "h1",  "chl", "d16", "paf", "fad", "d18",
    "e18", "tad", "b19", "c19", "e4",  "sp1", "sp2", "saf", "trf"};
const std::vector<const char*> svxrg = {"a4",  "b14", "c14", "b15", "c15", "b16", "c16", "b18", "c18",
                                        "bxh", "xhl", "bxc", "xca", "bcc", "xcc", "xoi", "xrm", "xrc"};
const std::vector<const char*> svfrc = {"saa", "rnd", "e6a", "p6a", "e6r", "p6r", "cr", "rr", "ffc"};
const std::vector<const char*> svssp = {"sfs", "sis", "chs", "cis", "ads", "ais", "ycs", "yis", "tds"};
const std::vector<const char*> svhst = {"rot", "sfh", "sar", "sae", "chr", "che", "iar", "iae", "trr",
                                        "tre", "tcr", "tce", "sfr", "sfe", "lkh", "fce", "fch"};
const std::vector<const char*> svcmp = {
    "cms", "ia3", "b1",  "cac", "oac", "is0", "id8", "id9", "isf", "ips", "isd", "isa", "itn", "iir",
    "ipi", "ie1", "ie2", "ie3", "ie5", "ip5", "ie6", "ip6", "i6a", "ipf", "i6r", "ipr", "ie7", "ip7",
    "ie8", "ip8", "iee", "i18", "ita", "if1", "ie4", "iaa", "irn", "is1", "is2", "ils", "iao", "ica",
    "iaf", "ipa", "cri", "rri", "iff"};

// A list argument of 1 to k names drawn from v.
std::string names(rng& r, const std::vector<const char*>& v, int k) {
  int n = r.in(1, k);
  std::string t = "(";
  for (int j = 0; j < n; ++j) t += std::string(j ? " " : "") + r.of(v);
  return t + ")";
}

// What the regression spec holds, as far as the other choices care.
struct regsp {
  bool on = false;
  std::vector<std::string> vars;
  bool td = false;      // a trading-day regressor of any kind
  bool tdlpy = false;   // one that carries a leap-year part (td, td1coef)
  bool hol = false;     // a holiday regressor
  bool otl = false;     // an outlier regressor
  bool cnst = false;    // const
  bool seas = false;    // seasonal or sincos
  int nuser = 0;
  std::string udata;    // their values, row by row
  bool ufile = false;   // read from a file rather than given as data
  int ncol = 0;         // regression columns, as far as they are known
  std::vector<std::string> aictest;
  std::string extra;    // the other arguments, as text
};

struct spec {
  cut c;
  int n0 = 0, n1 = 0;   // the span, as indexes into the series
  // how the data come in: 0 inline, 1 a file, 2 a date-and-value file,
  // 3 a data metafile
  int datamode = 0;
  std::string srsextra;
  // transform
  bool tr = false;
  std::string fn;       // function, or empty
  double power = 1.0;
  bool usepower = false;
  std::string trextra;
  regsp reg;
  // model: 0 none, 1 arima, 2 automdl, 3 pickmdl, 4 a saved model file
  int model = 0;
  std::string mdltext;  // the model spec(s) as text
  std::string mdlfile;  // pickmdl model file text
  std::string exact = "arma";
  bool est = false;
  std::string estextra;
  bool savemdl = false;
  std::string mdlread;  // the model file an estimate spec reads
  std::string others;   // outlier, forecast, check, identify specs as text
  bool outlier = false;
  bool forecast = false;
  int maxlead = -1;
  // lnt
  bool lnt = false;
  std::string mode;
  std::string type;
  int trendma = 0;
  std::string lntextra;
  // the other specs
  bool xreg = false;
  std::string xregtext;
  bool force = false;
  bool round = false;
  std::string forcetext;
  bool history = false;
  bool hstaic = false;
  std::string histtext;
  bool sspans = false;
  int sslen = 0;
  std::string sstext;
  std::string metatext;
  // a component of a composite, or the composite itself
  bool component = false;
  bool composite = false;
  std::string cmptext;
};

int span(const spec& s) { return s.n1 - s.n0 + 1; }
date at(const spec& s, int k) { return add(s.c.start, k, s.c.period); }
std::string dat(const spec& s, int k) { return dtext(at(s, k), s.c.period); }
// A date inside the span, away from its ends when it can be.
int inspan(rng& r, const spec& s) {
  int m = span(s) > 8 ? 2 : 0;
  return r.in(s.n0 + m, s.n1 - m);
}

// --------------------------------------------------------------- the series spec

void chseries(rng& r, spec& s) {
  const int n = static_cast<int>(s.c.v.size());
  s.n0 = 0;
  s.n1 = n - 1;
  const int P = s.c.period;
  std::string& x = s.srsextra;
  if (r.p(0.15) && n > 4 * P) {
    s.n0 = r.in(0, n / 5);
    s.n1 = r.in(std::min(n - 1, s.n0 + 3 * P), n - 1);
    x += " span=(" + (s.n0 && r.p(0.8) ? dat(s, s.n0) : "") + "," +
         (s.n1 < n - 1 || r.p(0.3) ? dat(s, s.n1) : "") + ")";
  }
  if (r.p(0.06)) {
    if (r.p(0.5) && span(s) > 4 * P)
      x += " modelspan=(" + dat(s, s.n0 + r.in(0, P)) + "," + dat(s, s.n1 - r.in(0, P)) + ")";
    else
      x += " modelspan=(,0." + std::string(P == 12 ? r.of({"dec", "jun", "mar"}) : r.of({"4", "2"})) +
           ")";
  }
  if (r.p(0.1)) x += " decimals=" + num(r.in(0, 5));
  if (r.p(0.05)) x += " precision=" + num(r.in(0, 5));
  if (r.p(0.15)) x += " name=\"s" + num(r.in(1, 99)) + "\"";
  if (r.p(0.1)) x += " print=" + std::string(r.of({"none", "brief", "default", "all", "(+a1 +b1)"}));
  if (r.p(0.25)) x += " save=" + names(r, svsrs, 3);
  if (r.p(0.05)) x += " spectrumstart=" + dat(s, s.n0 + r.in(0, std::max(0, span(s) - 2 * P)));
  if (r.p(0.04)) x += " type=stock";
  if (r.p(0.05)) x += " divpower=" + num(r.in(-4, 4));
  if (r.p(0.05)) x += " appendfcst=yes";
  if (r.p(0.04)) x += " appendbcst=yes";
  if (r.p(0.05)) x += " spectrumtype=periodogram";
  if (r.p(0.04)) x += " diffspectrum=" + std::string(r.of({"yes", "no", "first"}));
  if (r.p(0.04)) x += " saveprecision=" + num(r.in(1, 15));
  if (r.p(0.04)) x += " savelog=peaks";
  if (r.p(0.03)) x += " trimzero=" + std::string(r.of({"no", "yes"}));
  if (r.p(0.04))
    x += " spectrumseries=" + std::string(r.of({"original", "a19", "b1", "e1", "adjoriginal"}));
  if (r.p(0.04)) x += " maxspecar=" + num(r.in(1, 30));
  if (r.p(0.03)) x += " peakwidth=" + num(r.in(1, 5));
  if (r.p(0.03)) x += " spectrumsig=" + num(r.real(0.5, 10));
  if (r.p(0.02)) x += " yr2000=no";
}

// ------------------------------------------------------------ the transform

void chtransform(rng& r, spec& s) {
  s.tr = r.p(0.85);
  if (!s.tr) return;
  const char* fns[] = {"none", "log", "log", "log", "auto", "auto", "sqrt", "inverse", "", "none"};
  int k = r.in(0, 9);
  s.fn = fns[k];
  if (s.c.nonpos && r.p(0.7)) {
    // zeros or negative values: mostly a transformation that takes them
    s.fn = r.p(0.8) ? "none" : "";
    s.usepower = s.fn.empty();
    s.power = 1.0;
  }
  if (r.p(0.01)) {
    // proportions for the logistic transformation
    s.fn = "logistic";
    double m = 0;
    for (double x : s.c.v) m = std::max(m, std::fabs(x));
    if (m > 0)
      for (double& x : s.c.v)
        if (x != mvcode) x = 0.05 + 0.9 * x / m;
  }
  if (s.fn.empty() && r.p(0.6)) {
    s.usepower = true;
    s.power = r.of({-1.0, -0.5, 0.0, 0.0, 0.33, 0.5, 1.0, 2.0});
  }
  std::string& x = s.trextra;
  const int P = s.c.period;
  if (r.p(0.08)) x += " adjust=" + std::string(r.p(0.7) ? (P == 12 ? "lom" : "loq") : r.of({"lpyear", "lom", "loq", "none"}));
  if (s.fn == "auto" && r.p(0.2)) x += " aicdiff=" + num(r.real(-4, 4));
  if (r.p(0.04)) x += " constant=" + num(r.of({1.0, 10.0, 1000.0}));
  if (r.p(0.05)) {
    // prior factors, temporary or permanent
    const int n = static_cast<int>(s.c.v.size()) + (r.p(0.5) ? 5 * P : 0);
    bool pct = r.p(0.3);
    x += " data=(";
    for (int j = 0; j < n; ++j)
      x += (j % 12 ? " " : "\n  ") + num(pct ? r.real(95, 105) : r.real(0.95, 1.05));
    x += ")";
    x += pct ? " mode=percent" : (r.p(0.8) ? " mode=ratio" : " mode=diff");
    x += " type=" + std::string(r.of({"temporary", "permanent"}));
    if (r.p(0.5)) x += " title=\"Prior\"";
  }
  if (r.p(0.15)) x += " save=" + names(r, svtrn, 3);
  if (r.p(0.05)) x += " print=" + std::string(r.of({"all", "none", "brief"}));
  if (s.fn == "auto" && r.p(0.1)) x += " savelog=autotransform";
}

// ------------------------------------------------------------- the regressors

void chregression(rng& r, spec& s) {
  regsp& g = s.reg;
  g.on = r.p(0.55);
  if (!g.on) return;
  const int P = s.c.period;
  const bool logt = s.fn == "log" || (s.usepower && s.power == 0.0);
  int nv = r.in(0, 4);
  for (int j = 0; j < nv; ++j) {
    int k = r.in(0, 29);
    std::string v;
    if (k <= 5) {
      v = r.of({"td", "td", "tdnolpyear", "td1coef", "td1nolpyear"});
      if (g.td) continue;
      g.td = true;
      g.tdlpy = v == "td" || v == "td1coef";
      bool one = v.rfind("td1", 0) == 0;
      g.ncol += one ? 1 : 6;
      if (g.tdlpy && !logt) g.ncol += 1;
      if (r.p(0.08)) {
        // a change of regime
        std::string d = dat(s, inspan(r, s));
        v += r.of({"/", "//"}) + d + r.of({"/", "//"});
        g.ncol += one ? 1 : 6;
      }
    } else if (k == 6) {
      if (g.td) continue;
      v = "tdstock[" + num(r.of({31, 15, 28, 1})) + "]";
      g.td = true;
      g.ncol += 6;
    } else if (k == 7) {
      v = r.of({"lom", "loq", "lpyear", "lomstock"});
      g.ncol += 1;
    } else if (k <= 11) {
      v = "easter[" + num(r.of({1, 8, 8, 15, 25})) + "]";
      g.hol = true;
      g.ncol += 1;
    } else if (k == 12) {
      v = P == 12 || r.p(0.1) ? "labor[" + num(r.in(1, 25)) + "]" : "easter[8]";
      g.hol = true;
      g.ncol += 1;
    } else if (k == 13) {
      v = P == 12 || r.p(0.1) ? "thank[" + num(r.in(1, 10)) + "]" : "easter[1]";
      g.hol = true;
      g.ncol += 1;
    } else if (k == 14) {
      v = "sceaster[" + num(r.in(1, 24)) + "]";
      g.hol = true;
      g.ncol += 1;
    } else if (k == 15) {
      if (g.cnst) continue;
      v = "const";
      g.cnst = true;
      g.ncol += 1;
    } else if (k == 16) {
      if (g.seas) continue;
      g.seas = true;
      if (r.p(0.6)) {
        v = "seasonal";
        g.ncol += P - 1;
      } else {
        int f = r.in(1, P / 2);
        v = "sincos[" + num(f) + "]";
        g.ncol += 2 * f - (f == P / 2 ? 1 : 0);
      }
    } else if (k <= 23) {
      v = std::string(r.of({"ao", "ao", "ls", "ls", "tc"})) + dat(s, inspan(r, s));
      g.otl = true;
      g.ncol += 1;
    } else if (k <= 25) {
      int a = inspan(r, s), b = inspan(r, s);
      if (a == b) continue;
      v = "rp" + dat(s, std::min(a, b)) + "-" + dat(s, std::max(a, b));
      g.otl = true;
      g.ncol += 1;
    } else {
      continue;
    }
    if (std::find(g.vars.begin(), g.vars.end(), v) == g.vars.end()) g.vars.push_back(v);
  }
  std::string& x = g.extra;
  if (r.p(0.2)) {
    int k = r.in(1, 3);
    for (int j = 0; j < k; ++j) {
      std::string a = j == 0 ? r.of({"td", "td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear"})
                             : r.of({"easter", "user"});
      if (std::find(g.aictest.begin(), g.aictest.end(), a) == g.aictest.end()) g.aictest.push_back(a);
    }
  }
  if (r.p(0.12)) {
    // user regressors, from the series start (or before) to five years past
    // its end
    g.nuser = r.in(1, 3);
    const int before = r.p(0.3) ? r.in(1, 2 * P) : 0;
    const int rows = static_cast<int>(s.c.v.size()) + before + (r.p(0.9) ? 5 * P : 0);
    int kind = r.in(0, 2);
    x += " user=(";
    for (int j = 0; j < g.nuser; ++j) x += std::string(j ? " " : "") + "u" + num(j + 1);
    x += ")";
    if (before) x += " start=" + dtext(add(s.c.start, -before, P), P);
    std::string d;
    int cut = r.in(0, rows - 1);
    for (int i = 0; i < rows; ++i) {
      d += i % 4 ? " " : "\n  ";
      for (int j = 0; j < g.nuser; ++j) {
        double v = kind == 0 ? r.real(-1, 1) : (kind == 1 ? (i >= cut ? 1.0 : 0.0) : ((i + j) % P == 0 ? 1.0 : 0.0));
        d += (j ? " " : "") + num(v);
      }
    }
    g.udata = d;
    g.ufile = r.p(0.3);
    if (r.p(0.3)) {
      x += " usertype=(";
      for (int j = 0; j < g.nuser; ++j)
        x += std::string(j ? " " : "") +
             r.of({"constant", "seasonal", "td", "lom", "lpyear", "easter", "ao", "ls", "holiday",
                   "user", "tc", "thanks", "labor", "sceaster", "tdstock", "lomstock", "rp", "loq"});
      x += ")";
    }
    if (r.p(0.15)) x += " centeruser=" + std::string(r.of({"mean", "seasonal"}));
    g.ncol += g.nuser;
  }
  if (r.p(0.1) && g.ncol > 0) {
    x += " b=(";
    int n = g.ncol + (r.p(0.1) ? r.in(-1, 1) : 0);
    for (int j = 0; j < n; ++j)
      x += std::string(j ? " " : "") + num(r.real(-0.05, 0.05)) + r.of({"", "f", "e", "f"});
    x += ")";
  }
  if (r.p(0.05)) x += " noapply=" + names(r, {"td", "ao", "ls", "holiday", "user", "tc", "userseasonal"}, 2);
  if (r.p(0.04)) x += " eastermeans=no";
  if (r.p(0.04)) x += " tcrate=" + num(r.real(0.3, 0.95));
  if (r.p(0.04)) x += " aicdiff=" + num(r.real(-3, 3));
  if (r.p(0.12)) x += " save=" + names(r, svreg, 3);
  if (r.p(0.05)) x += " print=" + std::string(r.of({"all", "none", "brief", "(+rmx)"}));
  if (!g.aictest.empty() && r.p(0.2)) x += " savelog=aictest";
  if (g.vars.empty() && g.aictest.empty() && g.nuser == 0 && r.p(0.7)) g.on = false;
}

// ------------------------------------------------------------------- models

// A model in the notation, with initial values now and then; its ARMA
// coefficient counts in nar, nma.
std::string notation(rng& r, int P, int& nar, int& nma, bool simple) {
  nar = nma = 0;
  auto order = [&](int hi, int& cnt) {
    if (!simple && r.p(0.08)) {
      int a = r.in(1, 3), b = r.in(a + 1, 5);
      cnt += r.p(0.5) ? 1 : 2;
      return cnt % 2 ? "[" + num(b) + "]" : "[" + num(a) + " " + num(b) + "]";
    }
    int k = r.in(0, hi);
    cnt += k;
    return num(k);
  };
  std::string m = "(" + order(simple ? 2 : 3, nar) + " " + num(r.of({0, 1, 1, 1, 2})) + " " +
                  order(simple ? 2 : 3, nma) + ")";
  if (r.p(0.85)) {
    int sp = r.p(0.5) ? 1 : 0, sq = r.p(0.7) ? 1 : 0;
    nar += sp;
    nma += sq;
    m += "(" + num(sp) + " " + num(r.of({0, 1, 1, 1})) + " " + num(sq) + ")";
    if (!simple && r.p(0.1)) m += num(P);
  }
  return m;
}

std::string coefs(rng& r, int n) {
  std::string t = "(";
  for (int j = 0; j < n; ++j) t += std::string(j ? " " : "") + num(r.real(-0.8, 0.8)) + r.of({"", "", "f", "e"});
  return t + ")";
}

void chmodel(rng& r, spec& s) {
  const int P = s.c.period;
  int k = r.in(0, 99);
  s.model = k < 20 ? 0 : (k < 62 ? 1 : (k < 87 ? 2 : 3));
  std::string& t = s.mdltext;
  if (s.model == 1) {
    int nar, nma;
    t = "arima{ model=" + notation(r, P, nar, nma, false);
    if (r.p(0.12) && nar) t += " ar=" + coefs(r, nar);
    if (r.p(0.15) && nma) t += " ma=" + coefs(r, nma);
    if (r.p(0.05)) t += " title=\"Model\"";
    t += " }\n";
  } else if (s.model == 2) {
    t = "automdl{";
    if (r.p(0.15)) t += " maxorder=(" + num(r.in(1, 4)) + "," + num(r.in(1, 2)) + ")";
    if (r.p(0.1)) t += " maxdiff=(" + num(r.in(0, 2)) + "," + num(r.in(0, 1)) + ")";
    else if (r.p(0.08)) t += " diff=(" + num(r.in(0, 2)) + "," + num(r.in(0, 1)) + ")";
    if (r.p(0.1)) t += " balanced=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.1)) t += " acceptdefault=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.1)) t += " checkmu=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.1)) t += " mixed=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.1)) t += " noautooutlier=" + std::string(r.of({"same", "tramo"}));
    if (r.p(0.08)) t += " rejectfcst=yes fcstlim=" + num(r.real(5, 40));
    if (r.p(0.05)) t += " armalimit=" + num(r.real(0.5, 2));
    if (r.p(0.05)) t += " hrinitial=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.05)) t += " exactdiff=" + std::string(r.of({"yes", "no", "first"}));
    if (r.p(0.05)) t += " ljungboxlimit=" + num(r.real(0.5, 0.99));
    if (r.p(0.05)) t += " reducecv=" + num(r.real(0.05, 0.3));
    if (r.p(0.04)) t += " urfinal=" + num(r.real(1.01, 1.2));
    if (r.p(0.04)) t += " ub1=" + num(r.real(1.01, 1.1)) + " ub2=" + num(r.real(0.8, 0.95));
    if (r.p(0.04)) t += " cancel=" + num(r.real(0.05, 0.2));
    if (r.p(0.04)) t += " firstar=" + num(r.in(2, 4));
    if (r.p(0.04)) t += " percentrse=" + num(r.real(50, 120));
    if (r.p(0.08)) t += " print=" + std::string(r.of({"all", "none", "brief"}));
    if (r.p(0.06)) t += " savelog=" + std::string(r.of({"all", "amd", "(adf b5m)", "mu", "fur"}));
    t += " }\n";
  } else if (s.model == 3) {
    int n = r.in(1, 6), star = r.in(0, n);
    for (int j = 0; j < n; ++j) {
      int nar, nma;
      // a model ends at the next name or "*"
      s.mdlfile += notation(r, P, nar, nma, true) + (j == star ? " *" : " X") + "\n";
    }
    t = "pickmdl{ file=\"models.pml\"";
    if (r.p(0.3)) t += " method=" + std::string(r.of({"best", "first"}));
    if (r.p(0.2)) t += " mode=" + std::string(r.of({"both", "fcst"}));
    if (r.p(0.15)) t += " fcstlim=" + num(r.real(5, 30));
    if (r.p(0.1)) t += " bcstlim=" + num(r.real(5, 30));
    if (r.p(0.1)) t += " qlim=" + num(r.real(1, 20));
    if (r.p(0.1)) t += " overdiff=" + num(r.real(0.8, 1));
    if (r.p(0.1)) t += " outofsample=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.1)) t += " identify=" + std::string(r.of({"first", "all"}));
    if (r.p(0.05)) t += " savelog=amd";
    if (r.p(0.05)) t += " print=all";
    t += " }\n";
  }
  // estimate
  s.est = s.model != 0 ? r.p(0.55) : r.p(0.05);
  if (r.p(s.model == 1 && s.fn != "auto" && s.reg.aictest.empty() ? 0.2 : 0.02))
    s.exact = r.of({"ma", "none"});
  if (s.exact != "arma") s.est = true;
  std::string& e = s.estextra;
  if (r.p(0.06)) e += " maxiter=" + num(r.of({1, 3, 10, 50, 500}));
  if (r.p(0.05)) e += " tol=" + num(r.of({1e-3, 1e-4, 1e-6, 1e-8}));
  if (r.p(0.04)) e += " outofsample=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.04)) e += " step=" + num(r.of({1e-4, 1e-6}));
  if (r.p(0.2)) e += " save=" + names(r, svest, 4);
  if (r.p(0.1)) e += " print=" + std::string(r.of({"all", "none", "brief", "(+itr)"}));
  if (r.p(0.08)) e += " savelog=" + std::string(r.of({"all", "aicc", "(aic bic)", "hq", "afc"}));
  // outlier, forecast, check, identify
  std::string& o = s.others;
  if (r.p(0.35)) {
    s.outlier = true;
    o += "outlier{";
    if (r.p(0.5)) o += " types=" + names(r, {"ao", "ls", "tc", "all", "none"}, 3);
    if (r.p(0.3)) o += " critical=" + (r.p(0.6) ? num(r.real(2.5, 5)) : "(" + num(r.real(2.5, 5)) + "," + num(r.real(2.5, 5)) + ")");
    if (r.p(0.15)) o += " method=" + std::string(r.of({"addone", "addall"}));
    if (r.p(0.1)) o += " lsrun=" + num(r.in(0, 7));
    if (r.p(0.1)) o += " span=(" + dat(s, s.n0 + r.in(0, span(s) / 3)) + "," + (r.p(0.5) ? dat(s, s.n1 - r.in(0, span(s) / 3)) : "") + ")";
    if (r.p(0.05)) o += " tcrate=" + num(r.real(0.3, 0.95));
    if (r.p(0.05)) o += " criticalalpha=" + num(r.real(0.001, 0.1));
    if (r.p(0.05)) o += " defaultcritical=" + std::string(r.of({"ljung", "corrected"}));
    if (r.p(0.04)) o += " almost=" + num(r.real(0.1, 1));
    if (r.p(0.1)) o += " save=" + names(r, svotl, 2);
    if (r.p(0.05)) o += " print=" + std::string(r.of({"all", "none"}));
    o += " }\n";
  }
  if (r.p(0.4)) {
    s.forecast = true;
    o += "forecast{";
    if (r.p(0.7)) {
      s.maxlead = r.of({0, 6, 12, 12, 24, 36, 60});
      o += " maxlead=" + num(s.maxlead);
    }
    if (r.p(0.3)) o += " maxback=" + num(r.of({0, 6, 12, 24, 36}));
    if (r.p(0.1)) o += " probability=" + num(r.real(0.5, 0.99));
    if (r.p(0.08)) o += " exclude=" + num(r.in(0, 12));
    if (r.p(0.2)) o += " save=" + names(r, svfct, 3);
    if (r.p(0.05)) o += " print=" + std::string(r.of({"all", "none"}));
    o += " }\n";
  }
  if (r.p(0.3)) {
    o += "check{";
    if (r.p(0.2)) o += " maxlag=" + num(r.in(1, 36));
    if (r.p(0.1)) o += " qtype=" + std::string(r.of({"lb", "bp", "ljungbox", "boxpierce"}));
    if (r.p(0.05)) o += " acflimit=" + num(r.real(1, 3));
    if (r.p(0.2)) o += " save=" + names(r, svchk, 3);
    if (r.p(0.2)) o += " print=" + std::string(r.of({"all", "none", "brief", "default"}));
    if (r.p(0.1)) o += " savelog=" + std::string(r.of({"all", "nrm", "lbq", "bpq"}));
    o += " }\n";
  }
  if (r.p(0.05)) {
    o += "identify{ diff=(0 1) sdiff=(" + std::string(r.of({"0", "1", "0 1"})) + ")";
    if (r.p(0.3)) o += " maxlag=" + num(r.in(6, 36));
    if (r.p(0.3)) o += " save=" + names(r, svidn, 2);
    o += " }\n";
  }
}

// ---------------------------------------------------------------- the adjustment

void chlnt(rng& r, spec& s) {
  s.lnt = r.p(0.88);
  if (!s.lnt) return;
  const int P = s.c.period;
  if (r.p(s.fn == "auto" ? 0.03 : 0.3)) {
    // mostly a mode that fits the transformation
    const bool logt = s.fn == "log" || (s.usepower && s.power == 0.0);
    if (r.p(0.15)) s.mode = r.of({"mult", "add", "logadd", "pseudoadd"});
    else if (logt) s.mode = r.of({"mult", "logadd", "pseudoadd"});
    else s.mode = "add";
  }
  if (r.p(0.15)) s.type = r.of({"sa", "summary", "trend"});
  if (r.p(0.25)) s.trendma = r.p(0.85) ? r.of({3, 5, 7, 9, 9, 13, 13, 17, 23}) : r.of({25, 33, 51, 101});
  std::string& x = s.lntextra;
  if (r.p(0.3)) {
    const std::vector<const char*> f = {"s3x3", "s3x5", "s3x9", "s3x15", "stable", "msr", "s3x1", "lntdefault"};
    if (r.p(0.7)) {
      x += std::string(" seasonalma=") + r.of(f);
    } else {
      // a filter per period, empty places between commas
      x += " seasonalma=(";
      for (int j = 0; j < P; ++j) x += std::string(j ? ", " : "") + (r.p(0.2) ? "" : r.of(f));
      x += ")";
    }
  }
  if (r.p(0.15)) {
    double a = r.real(1.0, 2.5), b = a + r.real(0, 1.5);
    x += " sigmalim=(" + num(a) + "," + num(b) + ")";
  }
  if (r.p(0.06)) x += " extremeadj=" + std::string(r.of({"std", "wmad", "wmadlog", "tau", "taulog"}));
  if (r.p(0.05)) x += " trendic=" + num(r.real(0.5, 5));
  if (r.p(0.1)) {
    std::string cs = r.of({"none", "signif", "all", "select"});
    x += " calendarsigma=" + cs;
    if (cs == "select" || r.p(0.2)) x += " sigmavec=(" + pname(r.in(1, P), P, r) + " " + pname(r.in(1, P), P, r) + ")";
  }
  if (r.p(0.05)) x += " lnteaster=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.05)) x += " taper=" + num(r.real(0, 1));
  if (r.p(0.05)) x += " keepholiday=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.08)) x += " final=" + names(r, {"ao", "ls", "tc", "user"}, 3);
  if (r.p(0.05)) x += " sfshort=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.2)) x += " print=" + std::string(r.of({"all", "none", "brief", "alltables", "(brief +d11)", "(none +f2 +f3)"}));
  if (r.p(0.55)) x += " save=" + names(r, svlnt, 8);
  if (r.p(0.1)) x += " savelog=" + std::string(r.of({"all", "(m7 q)", "q2", "msr", "(icr fb1 fd8)", "(msf ids)"}));
  if (r.p(0.04)) x += " print1stpass=yes";
  if (r.p(0.04)) x += " excludefcst=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.04)) x += " true7term=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.06)) x += " shrink=" + std::string(r.of({"none", "global", "local"}));
  if (r.p(0.05)) x += " centerseasonal=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.05)) x += " appendfcst=yes";
  if (r.p(0.03)) x += " appendbcst=yes";
  if (r.p(0.03)) x += " spectrumaxis=" + std::string(r.of({"same", "diff"}));
  if (r.p(0.05)) x += " title=(\"Adjusted\" \"series\")";
}

void chxreg(rng& r, spec& s) {
  s.xreg = s.lnt && r.p(0.12);
  if (!s.xreg) return;
  const int P = s.c.period;
  std::string& t = s.xregtext;
  t = "lntregression{";
  std::vector<std::string> v;
  if (r.p(0.7)) v.push_back(r.of({"td", "td", "tdstock[31]", "td1coef", "tdstock[15]"}));
  if (v.empty() || r.p(0.3)) v.push_back("easter[" + num(r.of({1, 8, 15})) + "]");
  if (P == 12 && r.p(0.15)) v.push_back("labor[" + num(r.in(1, 20)) + "]");
  if (P == 12 && r.p(0.15)) v.push_back("thank[" + num(r.in(1, 8)) + "]");
  if (r.p(0.1)) v.push_back("sceaster[" + num(r.in(1, 20)) + "]");
  if (r.p(0.1)) v.push_back("ao" + dat(s, inspan(r, s)));
  if (!v.empty()) {
    t += " variables=(";
    for (std::size_t j = 0; j < v.size(); ++j) t += (j ? " " : "") + v[j];
    t += ")";
  }
  if (r.p(0.15)) t += " aictest=" + names(r, {"td", "tdstock", "td1coef", "easter", "user"}, 2);
  if (r.p(0.2)) t += " critical=" + num(r.p(0.3) ? 0.0 : r.real(2.5, 5));
  if (r.p(0.1)) t += " sigma=" + num(r.real(1.5, 3));
  if (r.p(0.1)) {
    t += " tdprior=(";
    for (int j = 0; j < 7; ++j) t += std::string(j ? " " : "") + num(r.real(0.7, 1.3));
    t += ")";
  }
  if (r.p(0.06)) t += " noapply=" + names(r, {"td", "holiday"}, 1);
  if (r.p(0.06)) t += " holidaynonlin=yes";
  if (r.p(0.05)) t += " eastermeans=no";
  if (r.p(0.06)) t += " forcecal=yes";
  if (r.p(0.15)) t += " prior=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.08)) t += " reweight=yes";
  if (r.p(0.06)) t += " outliermethod=" + std::string(r.of({"addone", "addall"}));
  if (r.p(0.05)) t += " criticalalpha=" + num(r.real(0.001, 0.1));
  if (r.p(0.04)) t += " defaultcritical=" + std::string(r.of({"ljung", "corrected"}));
  if (r.p(0.04)) t += " almost=" + num(r.real(0.1, 1));
  if (r.p(0.08) && span(s) > 5 * P) t += " span=(" + dat(s, s.n0 + r.in(0, P)) + "," + (r.p(0.5) ? dat(s, s.n1 - r.in(0, P)) : "") + ")";
  if (r.p(0.06) && span(s) > 5 * P) t += " outlierspan=(" + dat(s, s.n0 + r.in(0, P)) + "," + dat(s, s.n1 - r.in(0, P)) + ")";
  if (r.p(0.06)) t += " aicdiff=" + num(r.real(-2, 2));
  if (r.p(0.08)) {
    const int rows = static_cast<int>(s.c.v.size()) + 5 * P;
    t += " user=(x1) data=(";
    for (int i = 0; i < rows; ++i) t += (i % 12 ? " " : "\n  ") + num(i % P == 3 ? 1.0 : 0.0);
    t += ") usertype=" + std::string(r.of({"holiday", "td", "user", "easter", "ao"}));
    if (r.p(0.3)) t += " centeruser=" + std::string(r.of({"mean", "seasonal"}));
  }
  if (r.p(0.2)) t += " save=" + names(r, svxrg, 3);
  if (r.p(0.1)) t += " print=" + std::string(r.of({"all", "none", "brief"}));
  if (r.p(0.05)) t += " savelog=aictest";
  t += " }\n";
}

void chforce(rng& r, spec& s) {
  s.force = s.lnt && r.p(0.12);
  if (!s.force) return;
  const int P = s.c.period;
  std::string& t = s.forcetext;
  t = "force{";
  if (r.p(0.6)) t += " type=" + std::string(r.of({"none", "denton", "regress", "denton"}));
  s.round = r.p(0.35);
  if (s.round) t += " round=yes";
  if (r.p(0.3)) t += " target=" + std::string(r.of({"original", "calendaradj", "permprioradj", "both"}));
  if (r.p(0.2)) t += " start=" + pname(r.in(1, P), P, r);
  if (r.p(0.15)) t += " lambda=" + num(r.real(-3, 3));
  if (r.p(0.15)) t += " rho=" + num(r.real(0.05, 1));
  if (r.p(0.1)) t += " mode=" + std::string(r.of({"ratio", "diff"}));
  if (r.p(0.08)) t += " usefcst=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.08)) t += " indforce=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.4)) t += " save=" + names(r, svfrc, 3);
  if (r.p(0.1)) t += " print=" + std::string(r.of({"all", "none"}));
  t += " }\n";
}

void chhistory(rng& r, spec& s) {
  s.history = s.lnt && r.p(0.13);
  if (!s.history) return;
  const int P = s.c.period;
  std::string& t = s.histtext;
  t = "history{";
  if (r.p(0.6)) {
    const std::vector<const char*> es = {"sadj", "seasonal", "sadjchng", "aic", "fcst", "trend", "trendchng"};
    int k = r.in(1, 4);
    t += " estimates=(";
    for (int j = 0; j < k; ++j) {
      std::string e = r.of(es);
      if (e == "aic") s.hstaic = true;
      t += std::string(j ? " " : "") + e;
    }
    t += ")";
  }
  // over a long series mostly the last years: each end date is a run
  if ((r.p(0.25) || (span(s) > 20 * P && r.p(0.8))) && span(s) > 4 * P)
    t += " start=" + dat(s, s.n1 - r.in(P, std::min(span(s) - 3 * P, 6 * P)));
  if (r.p(0.1)) t += " sadjlags=(" + num(r.in(1, 3)) + " " + num(r.in(4, 12)) + ")";
  if (r.p(0.1)) t += " trendlags=(" + num(r.in(1, 3)) + " " + num(r.in(4, 12)) + ")";
  if (r.p(0.1)) t += " fstep=(1 " + num(r.in(2, P)) + ")";
  if (r.p(0.06)) t += " endtable=" + dat(s, s.n1 - r.in(0, P));
  if (r.p(0.08)) t += " fixmdl=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.05)) t += " transparent=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.05)) t += " refresh=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.08)) t += " outlier=" + std::string(r.of({"keep", "remove", "auto", "(remove auto)"}));
  if (r.p(0.05)) t += " outlierwin=" + num(r.in(0, 24));
  if (r.p(0.08)) t += " target=" + std::string(r.of({"concurrent", "final"}));
  if (r.p(0.06)) t += " fixreg=" + names(r, {"td", "holiday", "user", "outlier"}, 2);
  if (r.p(0.04)) t += " lntoutlier=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.04)) t += " fixlntreg=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.05)) t += " additivesa=" + std::string(r.of({"difference", "percent"}));
  if (r.p(0.05)) t += " transformfcst=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.45)) t += " save=" + names(r, svhst, 4);
  if (r.p(0.1)) t += " print=" + std::string(r.of({"all", "none", "brief"}));
  if (r.p(0.1)) t += " savelog=" + std::string(r.of({"all", "asa", "(ach atr)", "asf"}));
  t += " }\n";
}

void chsspans(rng& r, spec& s) {
  s.sspans = s.lnt && r.p(0.15);
  if (!s.sspans) return;
  const int P = s.c.period;
  std::string& t = s.sstext;
  t = "slidingspans{";
  if (r.p(0.4)) {
    s.sslen = r.in(3 * P, std::min(21 * P, std::max(3 * P, span(s) / 2)));
    t += " length=" + num(s.sslen);
  }
  if (r.p(0.2)) t += " numspans=" + num(r.in(2, 4));
  if (r.p(0.08)) t += " start=" + dat(s, s.n0 + r.in(0, 2 * P));
  if (r.p(0.08)) t += " cutseas=" + num(r.real(1, 5));
  if (r.p(0.06)) t += " cutchng=" + num(r.real(1, 5));
  if (r.p(0.05)) t += " cuttd=" + num(r.real(1, 5));
  if (r.p(0.1)) t += " outlier=" + std::string(r.of({"remove", "keep", "yes"}));
  if (r.p(0.1)) t += " fixmdl=" + std::string(r.of({"no", "yes", "clear"}));
  if (r.p(0.05)) t += " fixreg=" + names(r, {"td", "holiday", "user", "outlier"}, 2);
  if (r.p(0.05)) t += " additivesa=" + std::string(r.of({"difference", "percent"}));
  if (r.p(0.04)) t += " lntoutlier=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.04)) t += " fixlntreg=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.04)) t += " transparent=" + std::string(r.of({"yes", "no"}));
  if (r.p(0.45)) t += " save=" + names(r, svssp, 4);
  if (r.p(0.1)) t += " print=" + std::string(r.of({"all", "none", "brief"}));
  if (r.p(0.08)) t += " savelog=" + std::string(r.of({"percent", "percents", "(pct pcs)"}));
  t += " }\n";
}

// Cases at the edges of what the runs hold, drawn only for the specs they
// need, so that every other case stays as it was: a logged series scaled up
// by a large power of ten with no ARIMA spec and a regression of an AO and
// a user regressor (white noise without a mean: the irregular of the AO's
// month can fall far below 1 at full weight), a constant series with constant
// permanent prior factors (no model is estimated for it, and each sliding
// span reads the factors from its own start), and a history of the model
// statistics whose first span end leaves about three years or fewer for
// the first pass of an irregular regression.
void chedges(rng& r, spec& s) {
  const int P = s.c.period;
  const auto& v = s.c.v;
  const std::size_t sc = s.c.what.find(" scale1e");
  const bool logt = s.fn == "log" || (s.usepower && s.power == 0.0);
  regsp& g = s.reg;
  if (sc != std::string::npos && std::atoi(s.c.what.c_str() + sc + 8) >= 8 && logt &&
      s.model == 0 && g.nuser == 0 && r.p(0.8)) {
    g.on = true;
    const std::string ao = "ao" + dat(s, inspan(r, s));
    if (std::find(g.vars.begin(), g.vars.end(), ao) == g.vars.end()) {
      g.vars.push_back(ao);
      g.otl = true;
      g.ncol += 1;
    }
    g.nuser = 1;
    g.extra += " user=(u1)";
    const int rows = static_cast<int>(v.size()) + 5 * P;
    for (int i = 0; i < rows; ++i) g.udata += (i % 4 ? " " : "\n  ") + num(r.real(-2, 2));
    g.ncol += 1;
  }
  const bool cnst = !v.empty() && v[0] != mvcode &&
                    std::all_of(v.begin(), v.end(), [&](double x) { return x == v[0]; });
  if (cnst && s.trextra.find(" data=(") == std::string::npos && r.p(0.5)) {
    s.tr = true;
    const int n = static_cast<int>(v.size()) + (r.p(0.5) ? 5 * P : 0);
    const bool pct = r.p(0.5);
    std::string& x = s.trextra;
    x += " data=(";
    for (int j = 0; j < n; ++j) x += (j % 12 ? " " : "\n  ") + std::string(pct ? "100" : "1");
    x += std::string(")") + (pct ? " mode=percent" : " mode=ratio") + " type=permanent";
    if (s.lnt && !s.sspans && r.p(0.5)) {
      s.sspans = true;
      s.sstext = "slidingspans{ save=(ycs chs sfs) }\n";
    }
  }
  if (s.xreg && !s.history && span(s) > 3 * P && r.p(0.3)) {
    s.history = true;
    s.histtext = "history{ estimates=" + std::string(r.of({"aic", "aic", "fcst", "(aic sadj)"})) +
                 " start=" + dat(s, s.n0 + r.in(P, 3 * P)) + (r.p(0.5) ? " save=(lkh)" : "") +
                 " }\n";
  }
}

void chmeta(rng& r, spec& s) {
  if (!r.p(0.03)) return;
  s.metatext = r.p(0.7) ? "metadata{ keys=(\"src\" \"note\") values=(\"fuzz\" \"case\") }\n"
                        : "metadata{ values=(\"a\" \"b\" \"c\") }\n";
}

// ------------------------------------------------------------ saved models

// The model a saving run writes, now and then holding effects the run chose
// itself, which the second run must read back: trading day by its AIC test
// (beside a length-of-period or leap-year regressor of the spec now and
// then) and the outliers of a search, level shifts among them (a shift may
// be found at the last observation).
void rteff(rng& r, spec& a) {
  regsp& g = a.reg;
  if (r.p(0.4) && !g.td && g.aictest.empty() && g.extra.find(" b=(") == std::string::npos) {
    g.on = true;
    g.aictest.push_back(r.of({"td", "td", "td1coef", "tdnolpyear", "td1nolpyear"}));
    const bool lpr = std::any_of(g.vars.begin(), g.vars.end(), [](const std::string& v) {
      return v == "lom" || v == "loq" || v == "lpyear" || v == "lomstock";
    });
    if (!lpr && r.p(0.5)) {
      g.vars.push_back(r.of({"lom", "loq", "lpyear"}));
      g.ncol += 1;
    }
  }
  if (r.p(0.4) && !a.outlier) {
    a.outlier = true;
    a.others += "outlier{ types=" + std::string(r.of({"ls", "ls", "(ls tc)", "all"})) +
                " critical=" + num(r.of({3.0, 3.0, 3.5})) + " }\n";
  }
}

// ---------------------------------------------------------------- exclusions
//
// Known faults being mended elsewhere: a clause a fault keeps the generator
// off the combination that shows it, so that CI reports only new ones, and
// goes with the fix.  `--all` (gopts::exclude false) turns the list off.
// The clauses draw nothing, so a case is the same case with and without
// them but for what they change.  No fault is known today.
void exclude(spec&) {}

// ------------------------------------------------------------------ texts

std::string values(const std::vector<double>& v, int perline) {
  std::string t;
  for (std::size_t j = 0; j < v.size(); ++j)
    t += (j % static_cast<std::size_t>(perline) ? " " : "\n  ") + num(v[j]);
  return t;
}

// The series spec (or the composite spec) and the data files it names.
std::string srstext(rng& r, const spec& s, const std::string& id, gcase& g) {
  const int P = s.c.period;
  if (s.composite) return s.cmptext;
  std::string t = "series{ title=\"" + s.c.what + "\"";
  t += " start=" + dtext(s.c.start, P);
  if (s.datamode == 3 || r.p(0.8)) t += " period=" + num(P);
  if (s.datamode == 0) {
    t += " data=(" + values(s.c.v, P) + ")";
  } else if (s.datamode == 1) {
    std::string f = id + ".dat";
    g.files.push_back({f, values(s.c.v, 1) + "\n"});
    t += " file=\"" + f + "\"";
  } else if (s.datamode == 2) {
    std::string f = id + "dv.dat", d;
    for (std::size_t j = 0; j < s.c.v.size(); ++j) {
      date a = add(s.c.start, static_cast<int>(j), P);
      d += num(a.y) + " " + num(a.p) + " " + num(s.c.v[j]) + "\n";
    }
    g.files.push_back({f, d});
    t += " file=\"" + f + "\" format=\"datevalue\"";
  }
  if (s.component) t += " comptype=" + std::string(r.of({"add", "add", "add", "sub", "mult", "div"})) + (r.p(0.2) ? " compwt=" + num(r.real(0.5, 3)) : "");
  t += s.srsextra + " }\n";
  return t;
}

// The whole spec file of one run.
std::string spctext(rng& r, const spec& s, const std::string& id, gcase& g) {
  std::string t = srstext(r, s, id, g);
  if (s.tr) {
    t += "transform{";
    if (!s.fn.empty()) t += " function=" + s.fn;
    if (s.usepower) t += " power=" + num(s.power);
    t += s.trextra + " }\n";
  }
  const regsp& gr = s.reg;
  if (gr.on) {
    t += "regression{";
    if (!gr.vars.empty()) {
      t += " variables=(";
      for (std::size_t j = 0; j < gr.vars.size(); ++j) t += (j ? " " : "") + gr.vars[j];
      t += ")";
    }
    if (!gr.aictest.empty()) {
      t += " aictest=(";
      for (std::size_t j = 0; j < gr.aictest.size(); ++j) t += (j ? " " : "") + gr.aictest[j];
      t += ")";
    }
    if (!gr.udata.empty() && gr.ufile) {
      g.files.push_back({id + "u.dat", gr.udata + "\n"});
      t += " file=\"" + id + "u.dat\"";
    } else if (!gr.udata.empty()) {
      t += " data=(" + gr.udata + ")";
    }
    t += gr.extra + " }\n";
  }
  t += s.mdltext;
  if (!s.mdlfile.empty()) g.files.push_back({"models.pml", s.mdlfile});
  if (s.est || s.savemdl || !s.mdlread.empty()) {
    std::string e = s.estextra;
    if (s.savemdl) {
      std::size_t k = e.find(" save=(");
      if (k == std::string::npos) e += " save=(mdl)";
      else e.insert(k + 7, "mdl ");
    }
    if (s.exact != "arma") e = " exact=" + s.exact + e;
    t += "estimate{" + e;
    if (!s.mdlread.empty()) t += " file=\"" + s.mdlread + "\"" + (r.p(0.5) ? " fix=" + std::string(r.of({"nochange", "none", "arma", "reg", "all"})) : "");
    t += " }\n";
  }
  t += s.others;
  if (s.lnt) {
    t += "lnt{";
    if (!s.mode.empty()) t += " mode=" + s.mode;
    if (!s.type.empty()) t += " type=" + s.type;
    if (s.trendma) t += " trendma=" + num(s.trendma);
    t += s.lntextra + " }\n";
  }
  t += s.xregtext + s.forcetext + s.histtext + s.sstext + s.metatext;
  return t;
}

// All choices of one spec over the cut c.
spec chall(rng& r, const cut& c, bool modelfree) {
  spec s;
  s.c = c;
  int k = r.in(0, 99);
  s.datamode = k < 60 ? 0 : (k < 85 ? 1 : 2);
  chseries(r, s);
  chtransform(r, s);
  chregression(r, s);
  if (!modelfree) chmodel(r, s);
  if (c.period != 12 && c.period != 4) {
    if (s.model == 0) {
      s.model = 1;
      s.mdltext = "arima{ model=(0 1 1) }\n";
    }
    chmeta(r, s);
    return s;
  }
  chlnt(r, s);
  chxreg(r, s);
  chforce(r, s);
  chhistory(r, s);
  chsspans(r, s);
  chedges(r, s);
  chmeta(r, s);
  return s;
}

// The flags of an invocation.
void flags(rng& r, gcase& g) {
  if (r.p(0.4)) g.args.push_back("-s");
  if (r.p(0.08)) g.args.push_back("-n");
  if (r.p(0.08)) g.args.push_back("-w");
  if (r.p(0.08)) g.args.push_back("-p");
  if (r.p(0.05)) g.args.push_back("-r");
  if (r.p(0.1)) g.args.push_back("-q");
  if (r.p(0.05)) g.args.push_back("-a");
  if (r.p(0.08)) {
    g.dirs.push_back("gr");
    g.args.push_back("-g");
    g.args.push_back("gr");
  }
}

// ------------------------------------------------ inputs not regular files

// Now and then one data file of the case (a series, user-regressor or data
// metafile file, or prior factors moved from the transform spec into a
// file) becomes an input that is not a regular file.  The draw has a
// stream of its own, so that every other case stays as it was.
void oddinp(std::uint64_t seed, std::uint64_t num, gcase& g) {
  rng r(seed * 0x9e3779b97f4a7c15ULL ^ (num + 0x0dd1e5ULL) * 0x100000001b3ULL);
  r.next();
  if (!r.p(0.03)) return;
  // the candidates: the data files, and the prior factors of the specs
  std::vector<std::string> dat;
  std::vector<std::size_t> pri;
  for (std::size_t k = 0; k < g.files.size(); ++k) {
    const std::string& f = g.files[k].first;
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".dat") == 0) dat.push_back(f);
    const std::string& t = g.files[k].second;
    const std::size_t tr = t.find("transform{");
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".spc") == 0 && tr != std::string::npos &&
        t.find(" data=(", tr) < t.find(" }", tr))
      pri.push_back(k);
  }
  const int nc = static_cast<int>(dat.size() + pri.size());
  if (nc == 0) return;
  const int c = r.in(0, nc - 1);
  oddin o;
  if (c < static_cast<int>(dat.size())) {
    o.name = dat[static_cast<std::size_t>(c)];
    for (std::size_t k = 0; k < g.files.size(); ++k)
      if (g.files[k].first == o.name) {
        g.files.erase(g.files.begin() + static_cast<long>(k));
        break;
      }
  } else {
    // the transform spec reads its factors from the odd file instead
    auto& [f, t] = g.files[pri[static_cast<std::size_t>(c) - dat.size()]];
    o.name = f.substr(0, f.size() - 4) + "p.dat";
    const std::size_t b = t.find(" data=(", t.find("transform{"));
    t.replace(b, t.find(')', b) - b + 1, " file=\"" + o.name + "\"");
  }
  o.kind = "pdz0"[r.in(0, 3)];
  if (o.kind == '0') o.size = r.p(0.5) ? r.in(1, 5000) : (1LL << r.in(16, 24));
  g.odds.push_back(o);
  g.desc += std::string(" odd:") + o.kind + " " + o.name;
}

// One later entry of the input metafile mta (of the files of the case) to
// run alone after the metafile: its spec and output name, with the flags
// the metafile ran with.  Drawn after everything else, so that the case's
// files and command line are those it would be without the comparison.
void mksolo(rng& r, gcase& g, const std::string& mta) {
  std::vector<std::vector<std::string>> ent;
  for (const auto& [name, text] : g.files) {
    if (name != mta) continue;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
      std::istringstream w(l);
      std::vector<std::string> e;
      for (std::string t; w >> t;) e.push_back(t);
      if (!e.empty()) ent.push_back(e);
    }
  }
  if (ent.size() < 2 || g.args.size() < 2) return;
  const std::vector<std::string>& e = ent[static_cast<std::size_t>(r.in(1, static_cast<int>(ent.size()) - 1))];
  g.solo.dir = "solo";
  g.solo.args = e;
  g.solo.args.insert(g.solo.args.end(), g.args.begin() + 2, g.args.end());
  g.solo.base = e.size() > 1 ? e[1] : e[0];
  g.desc += "; entry " + e[0] + " again alone";
}

std::string join(const std::vector<std::string>& v) {
  std::string t;
  for (const auto& a : v) t += (t.empty() ? "" : " ") + a;
  return t;
}

}  // namespace

bool ldsmpl(const std::string& dir, std::vector<sample>& out, std::string& err) {
  out.clear();
  for (const sampdef& d : samples) {
    std::ifstream f(dir + "/" + d.file);
    sample s;
    s.name = d.file;
    s.period = d.period;
    s.year = d.year;
    s.per = d.per;
    double x;
    while (f >> x) s.v.push_back(x);
    if (s.v.size() < static_cast<std::size_t>(3 * d.period)) {
      err = "cannot read the sample series " + dir + "/" + d.file;
      return false;
    }
    out.push_back(s);
  }
  return true;
}

gcase mkcase(std::uint64_t seed, std::uint64_t num_, const std::vector<sample>& pool, const gopts& o) {
  rng r(seed * 0x100000001b3ULL ^ (num_ + 0x51ed2705ULL) * 0x9e3779b97f4a7c15ULL);
  r.next();
  gcase g;
  bool solo = false;  // an entry of the metafile run alone too
  int kind = r.in(0, 99);
  if (kind < 52) {
    // one spec file
    spec s = chall(r, mkcut(r, pool, 0, 3, 40), false);
    if (o.exclude) exclude(s);
    g.files.push_back({"t.spc", spctext(r, s, "t", g)});
    g.args = {"t"};
    g.desc = "single";
  } else if (kind < 62) {
    // an input metafile of 2 to 4 specs; some entries name an output
    int n = r.in(2, 4);
    std::string mta;
    for (int j = 0; j < n; ++j) {
      spec s = chall(r, mkcut(r, pool, 0, 3, 40), false);
      if (o.exclude) exclude(s);
      std::string id = "m" + num(j + 1);
      g.files.push_back({id + ".spc", spctext(r, s, id, g)});
      mta += id + (r.p(0.3) ? " out" + num(j + 1) : "") + "\n";
    }
    g.files.push_back({"runs.mta", mta});
    g.args = {"-m", "runs"};
    g.desc = "metafile";
    solo = true;
  } else if (kind < 78) {
    // components and their composite, with -c (mostly) or without
    const bool cflag = r.p(0.8);
    int n = r.in(2, 4);
    cut base = mkcut(r, pool, 0, 3, 30);
    std::string mta;
    for (int j = 0; j < n; ++j) {
      cut c = mkcut(r, pool, base.period, 3, 40);
      // the same dates as the first component, most of the time
      if (r.p(0.85)) {
        c.start = base.start;
        c.v.resize(base.v.size(), c.v.empty() ? 100.0 : c.v.back());
      }
      spec s = chall(r, c, false);
      s.component = true;
      // components mostly over their whole series, so that they add up
      if (r.p(0.85) && s.srsextra.find(" span=") != std::string::npos) {
        std::size_t k = s.srsextra.find(" span="), e = s.srsextra.find(')', k);
        s.srsextra.erase(k, e - k + 1);
        s.n0 = 0;
        s.n1 = static_cast<int>(s.c.v.size()) - 1;
      }
      if (r.p(0.9)) s.datamode = r.p(0.7) ? 0 : 1;
      if (o.exclude) exclude(s);
      std::string id = "c" + num(j + 1);
      g.files.push_back({id + ".spc", spctext(r, s, id, g)});
      mta += id + "\n";
    }
    spec t = chall(r, base, false);
    t.composite = true;
    t.cmptext = "composite{ title=\"Total\"";
    if (r.p(0.3)) t.cmptext += " name=\"total\"";
    if (r.p(0.4)) t.cmptext += " save=" + names(r, svcmp, 5);
    if (r.p(0.1)) t.cmptext += " print=" + std::string(r.of({"all", "none", "brief"}));
    if (r.p(0.08)) t.cmptext += " decimals=" + num(r.in(0, 3));
    if (r.p(0.08)) t.cmptext += " indoutlier=" + std::string(r.of({"yes", "no"}));
    if (r.p(0.05)) t.cmptext += " appendfcst=yes";
    if (r.p(0.05)) t.cmptext += " type=" + std::string(r.of({"flow", "stock"}));
    if (r.p(0.05)) t.cmptext += " savelog=all";
    if (r.p(0.05)) t.cmptext += " spectrumtype=periodogram";
    t.cmptext += " }\n";
    t.xreg = false;
    t.xregtext.clear();
    if (o.exclude) exclude(t);
    g.files.push_back({"tot.spc", spctext(r, t, "tot", g)});
    mta += "tot\n";
    g.files.push_back({"comp.mta", mta});
    g.args = {"-m", "comp"};
    if (cflag) g.args.push_back("-c");
    g.desc = cflag ? "composite -c" : "composite without -c";
  } else if (kind < 90) {
    // a saved model read back by a second spec over the same series
    cut c = mkcut(r, pool, 0, 4, 40);
    spec a = chall(r, c, false);
    if (a.model == 0) a.model = 1, a.mdltext = "arima{ model=(0 1 1)(0 1 1) }\n";
    a.savemdl = true;
    rteff(r, a);
    if (o.exclude) exclude(a);
    g.files.push_back({"a.spc", spctext(r, a, "a", g)});
    spec b = chall(r, c, true);
    b.tr = a.tr;
    b.fn = a.fn;
    b.usepower = a.usepower;
    b.power = a.power;
    b.trextra = a.trextra;
    b.reg = regsp{};
    b.mdlread = "a.mdl";
    b.est = true;
    if (o.exclude) exclude(b);
    g.files.push_back({"b.spc", spctext(r, b, "b", g)});
    g.files.push_back({"rt.mta", "a\nb\n"});
    g.args = {"-m", "rt"};
    g.desc = "saved model";
  } else if (kind < 98) {
    // one spec over the files of a data metafile
    const int P = r.p(0.8) ? 12 : 4;
    int n = r.in(1, 3);
    std::string dta;
    cut c0 = mkcut(r, pool, P, 3, 40);
    spec s = chall(r, c0, false);
    s.datamode = 3;
    s.srsextra.clear();
    if (r.p(0.3)) s.srsextra += " save=(a1)";
    if (o.exclude) exclude(s);
    for (int j = 0; j < n; ++j) {
      cut c = j == 0 ? c0 : mkcut(r, pool, P, 3, 40);
      std::string f = "d" + num(j + 1) + ".dat";
      g.files.push_back({f, values(c.v, 1) + "\n"});
      dta += f + (r.p(0.3) ? " o" + num(j + 1) : "") + "\n";
    }
    // the data of a data metafile start where the spec file says
    std::string txt = spctext(r, s, "d", g);
    g.files.push_back({"d.spc", txt});
    g.files.push_back({"list.dta", dta});
    g.args = {"-i", "d", "-d", "list"};
    g.desc = "data metafile";
  } else {
    // input check only
    spec s = chall(r, mkcut(r, pool, 0, 3, 40), false);
    g.files.push_back({"t.spc", spctext(r, s, "t", g)});
    g.args = {"t", "-v"};
    g.desc = "check only";
  }
  flags(r, g);
  oddinp(seed, num_, g);
  g.desc += ": tvka " + join(g.args);
  if (solo) mksolo(r, g, "runs.mta");
  return g;
}

}  // namespace tvka::runfuzz
