// The settings keys of the run header in-process, for the settings that
// specs this version does not read yet (a model, forcing, a composite
// component, metadata) set directly in their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "spec/header.h"
#include "tests/spec/specread.h"
#include "tests/util/runtool.h"
#include "util/fio.h"
#include "tests/util/spnset.h"

namespace tvka::testing {
namespace {

using runtest::lines;

// Each test goes through keys(), which reads a spec, runs the checks, writes the header to a
// temporary file through unit 44 and splits that file into lines. The settings travel through
// global records, so a test may change them between the checks and the header.
class HdrKeys : public SpecRead {
 protected:
  static constexpr int dgunit = 44;
  std::string dpath;

  void SetUp() override {
    SpecRead::SetUp();
    // mkstemp writes the final name over the six X characters, so the template must be a writable
    // array and dpath can be set only afterwards. Only the name is kept: the descriptor is closed
    // and the unit opens the path anew.
    char tmpl[] = "/tmp/tvka_hdrkeys_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) ::close(fd);
    dpath = tmpl;
  }
  void TearDown() override {
    // The unit is closed before its file is removed. The flag and the unit number are global, so
    // they are reset here to keep a later test from writing to a closed unit.
    uclose(dgunit);
    std::remove(dpath.c_str());
    cstdlg.ldgnop = false;
    units.undgn = 0;
    SpecRead::TearDown();
  }

  // Reads a 48-month series with the given extra specs, checks it, sets
  // what set() sets, and returns the keys the header writes.
  lines keys(const std::string& extra, const std::function<void(rdres&)>& set = nullptr,
             bool lsav = true) {
    rdres r = read(srs(48) + extra);
    EXPECT_TRUE(r.ok) << r.err;
    ttlmat tm;
    tm.sscut = r.sscut;
    tm.srsttl = r.ttl;
    tm.nsrttl = r.nttl;
    tm.ttlvec = r.tv;
    tm.ntvec = r.ntv;
    edtarg ea;
    ea.lchkin = true;
    ea.stamp = " Jan  5, 2024  14.03.09 ";
    bool ok = true;
    editor(tm, ea, r.ladj, r.lmodel, ok);
    EXPECT_TRUE(ok) << errfile();
    // The changes are made after editor has run, so its checks do not see them, and before tvkhdr,
    // which takes r.lmodel and the global records as set() leaves them.
    if (set) set(r);
    uclose(dgunit);
    uopen(dgunit, dpath.c_str(), static_cast<int>(dpath.size()), 'w');
    units.undgn = dgunit;
    units.unout = 0;
    cstdlg.ldgnop = true;
    if (cstdio.nopen < 1) cstdio.nopen = 1;
    // This flag decides whether the settings keys are written; with lsav false just the metadata
    // keys remain.
    ctbllg.savtab(tc_series_hdr) = lsav;
    ctbllg.prttab(tc_series_hdr) = false;
    rote.lwide = false;
    tvkhdr(tm, r.ladj, r.lmodel, " Jan  5, 2024  14.03.09 ");
    uclose(dgunit);
    std::FILE* f = std::fopen(dpath.c_str(), "rb");
    std::string s;
    // The character is held in an int so that EOF stays distinct from a byte of value 255.
    int ch;
    while (f && (ch = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(ch));
    if (f) std::fclose(f);
    return runtest::split(s);
  }
};

// The colon is part of the match, so "adjtot" does not find "adjtotstart:", and rfind from
// position 0 accepts the key at the start of a line only.
bool haskey(const lines& l, const std::string& k) {
  for (const auto& x : l)
    if (x.rfind(k + ":", 0) == 0) return true;
  return false;
}
// Everything after the colon is returned, leading blanks included, so the tests also check the
// column widths. A missing key gives "<absent>", which differs from an empty value.
std::string val(const lines& l, const std::string& k) {
  for (const auto& x : l)
    if (x.rfind(k + ":", 0) == 0) return x.substr(k.size() + 1);
  return "<absent>";
}

TEST_F(HdrKeys, DateTimeVersionAndBuildComeFirst) {
  lines l = keys("lnt{ }\n");
  ASSERT_GE(l.size(), 5u);
  // The 24-character stamp is cut after its first 15 characters: the date keeps its leading blank
  // and two trailing ones, and the time gets a blank of its own after the colon.
  EXPECT_EQ(l[0], "date: Jan  5, 2024  ");
  EXPECT_EQ(l[1], "time: 14.03.09 ");
  EXPECT_EQ(l[2], "version: 0.3 ");
  EXPECT_EQ(l[3], "build: 192");
  // no title and no series name (the per-run driver is not involved here)
  EXPECT_EQ(l[4], "srstit: Tavisk");
  // Six is the length of "Tavisk": the fallback title is also recorded in rote.
  EXPECT_EQ(rote.ntitle, 6);
}

TEST_F(HdrKeys, NoModelNoModelKeys) {
  lines l = keys("lnt{ }\n");
  for (const char* k : {"transform", "nfcst", "ciprob", "mvval", "iqtype", "comptype", "compwt",
                        "datatype", "adjtotstart", "divpower", "priortd"})
    EXPECT_FALSE(haskey(l, k)) << k;
  EXPECT_EQ(val(l, "adjtot"), " no");
}

TEST_F(HdrKeys, ModelKeys) {
  lines l = keys("lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    spnset(fctcmn.nfcst, 12);
    // A lam of 0 with fcntyp 1 is reported as Log(y).
    armalm.lam = 0.0;
    armalm.fcntyp = 1;
  });
  EXPECT_EQ(val(l, "transform"), " Log(y)");
  EXPECT_EQ(val(l, "nfcst"), "    12");
  // The test does not set this value or the next one, so both are the settings in force after
  // reading. The second, 0.1E+10, is 1,000,000,000.
  EXPECT_EQ(val(l, "ciprob"), "     0.950000");
  EXPECT_EQ(val(l, "mvval"), "     0.1000000000E+10");
  EXPECT_EQ(val(l, "iqtype"), " ljungbox");
  // the keys in their order
  std::vector<std::string> order;
  for (const auto& x : l) order.push_back(x.substr(0, x.find(':')));
  // An absent key gets the length of the list as its position, so a missing left-hand key makes
  // the comparison fail.
  auto pos = [&](const char* k) { return std::find(order.begin(), order.end(), k) - order.begin(); };
  EXPECT_LT(pos("constant"), pos("transform"));
  EXPECT_LT(pos("transform"), pos("nfcst"));
  EXPECT_LT(pos("iqtype"), pos("samode"));
  // no forecasts: no coverage probability
  l = keys("lnt{ }\n", [](rdres& r) {
    r.lmodel = true;
    spnset(fctcmn.nfcst, 0);
  });
  EXPECT_TRUE(haskey(l, "nfcst"));
  EXPECT_FALSE(haskey(l, "ciprob"));
}

TEST_F(HdrKeys, ForcingKeys) {
  lines l = keys("lnt{ }\n", [](rdres&) {
    frccmn.kfrc = 1;
    frccmn.ifrcst = 1;
    frccmn.kfrtgt = 0;
  });
  EXPECT_EQ(val(l, "adjtot"), " yes");
  EXPECT_EQ(val(l, "adjtotstart"), "     1");
  EXPECT_EQ(val(l, "adjtottarget"), " original");
  EXPECT_EQ(val(l, "adjtottype"), " denton");
  EXPECT_FALSE(haskey(l, "adjtotmode"));
  EXPECT_FALSE(haskey(l, "adjtotfct"));
  l = keys("lnt{ }\n", [](rdres&) {
    // With kfrc 2 the type becomes regression and the lambda, rho, mode and fct keys are checked
    // too; the target goes from original (0) to both (3).
    frccmn.kfrc = 2;
    frccmn.ifrcst = 4;
    frccmn.kfrtgt = 3;
    frccmn.flamda = 0.5;
    frccmn.frho = 0.9;
    frccmn.kfrmod = 1;
    frccmn.lusefc = false;
  });
  EXPECT_EQ(val(l, "adjtottarget"), " both");
  EXPECT_EQ(val(l, "adjtottype"), " regression");
  EXPECT_EQ(val(l, "adjtotlambda"), "     0.500000");
  EXPECT_EQ(val(l, "adjtotrho"), "     0.900000");
  EXPECT_EQ(val(l, "adjtotmode"), " diff");
  EXPECT_EQ(val(l, "adjtotfct"), " no");
}

TEST_F(HdrKeys, ComponentAndOtherKeys) {
  // The seasonalma list has twelve entries, one for each month, and comes out as twelve columns
  // with stable shortened to Stbl.
  lines l = keys("lnt{ trendma=13 seasonalma=(s3x3 s3x5 s3x3 s3x3 s3x3 s3x3 s3x3 s3x3 s3x3 "
                 "s3x3 s3x3 stable) extremeadj=taulog shrink=local }\n",
                 [](rdres&) {
                   mq11.icmptp = 2;
                   mq11.cmpwt = 0.25;
                   cmdl.srstyp = 2;
                   optxin.divpwr = 3;
                 });
  EXPECT_EQ(val(l, "comptype"), " mult");
  EXPECT_EQ(val(l, "compwt"), "     0.250000");
  EXPECT_EQ(val(l, "datatype"), " stock");
  EXPECT_EQ(val(l, "divpower"), "     3");
  EXPECT_EQ(val(l, "trendma"), "    13");
  EXPECT_EQ(val(l, "seasonalma"),
            "  3x3   3x5   3x3   3x3   3x3   3x3   3x3   3x3   3x3   3x3   3x3  Stbl");
  EXPECT_EQ(val(l, "lntotl"), " taumadlog");
  EXPECT_EQ(val(l, "shrink"), " local");
}

TEST_F(HdrKeys, MetadataKeysFollowTheSettings) {
  auto meta = [](rdres&) {
    cmtdat.lmdt = true;
    cmtdic.mdtkey.set("unitsorigin");
    cmtdic.mdtval.set("thousandsOECD");
    // The keys lie end to end in one string and the pointers count from 1, with one more pointer
    // than keys. Key 1 runs from 1 to 5 (units) and key 2 from 6 to 11 (origin); the values split
    // the same way at 10.
    cmtdat.kyptr(0) = 1;
    cmtdat.kyptr(1) = 6;
    cmtdat.kyptr(2) = 12;
    cmtdat.vlptr(0) = 1;
    cmtdat.vlptr(1) = 10;
    cmtdat.vlptr(2) = 14;
    cmtdat.nkey = 2;
    cmtdat.nval = 2;
  };
  lines l = keys("lnt{ }\n", meta);
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[l.size() - 3], "peakwd:     1");
  EXPECT_EQ(l[l.size() - 2], "metadata.units: thousands");
  EXPECT_EQ(l.back(), "metadata.origin: OECD");
  // Without the header's save flag (no -s, no -g) only the metadata keys.
  l = keys("lnt{ }\n", meta, false);
  EXPECT_EQ(runtest::join(l), "metadata.units: thousands\nmetadata.origin: OECD\n");
  // The fixture's own TearDown does not clear this flag, so the test does it before leaving.
  cmtdat.lmdt = false;
}

}  // namespace
}  // namespace tvka::testing
