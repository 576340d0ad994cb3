// The saved model file: its lines for the kinds of regressors, the user
// block, the coefficients with their fixed markers, the ARIMA part; and the
// round trip through the reader of the estimate spec's file argument, which
// gets back the same model: the coefficients as the ten digits written, the
// user data to the last bit.
#include "mdlout/savmdl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "io/files.h"
#include "records/marks.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "tests/spec/specread.h"
#include "tests/util/lines.h"
#include "util/dflt.h"

namespace tvka::testing {
namespace {

using testing::lines;
using testing::split;

// v in 0.ddd..E+xx with 17 digits, right-aligned in 24 (printf's digits).
std::string e17(double v) {
  // printf writes one digit before the point, so moving the point in front of it raises the
  // exponent by one: 0.25 is 2.5e-01 there and 0.25E+00 here.
  char b[64];
  std::snprintf(b, sizeof b, "%.16e", std::fabs(v));
  const std::string s = b;
  const size_t e = s.find('e');
  // Zero is set apart because the shift would turn its exponent into E+01.
  const int x = v == 0.0 ? 0 : std::stoi(s.substr(e + 1)) + 1;
  char t[64];
  // The first digit and the digits behind the point are joined without the point. The exponent's
  // sign is written separately, so that its two digits come from a value that is not negative.
  std::snprintf(t, sizeof t, "%s0.%s%sE%c%02d", v < 0 ? "-" : "", s.substr(0, 1).c_str(),
                s.substr(2, e - 2).c_str(), x < 0 ? '-' : '+', x < 0 ? -x : x);
  std::string r = t;
  // A negative value fills the field exactly: sign, "0.", 17 digits and "E+xx" make 24. The
  // padding relies on a text no longer than that, hence on exponents of two digits.
  return std::string(24 - r.size(), ' ') + r;
}

// v in 0.ddd..E+xx with 10 digits, right-aligned in 24: the coefficient
// field.
std::string e10(double v) {
  // Works like e17 with nine printf decimals, which makes ten digits in all. The text is 16
  // characters long, or 17 with a sign, so at least seven blanks come before it.
  char b[64];
  std::snprintf(b, sizeof b, "%.9e", std::fabs(v));
  const std::string s = b;
  const size_t e = s.find('e');
  const int x = v == 0.0 ? 0 : std::stoi(s.substr(e + 1)) + 1;
  char t[64];
  std::snprintf(t, sizeof t, "%s0.%s%sE%c%02d", v < 0 ? "-" : "", s.substr(0, 1).c_str(),
                s.substr(2, e - 2).c_str(), x < 0 ? '-' : '+', x < 0 ? -x : x);
  std::string r = t;
  return std::string(24 - r.size(), ' ') + r;
}

// The value a reader gets back from a coefficient field.
double asread(double v) { return std::strtod(e10(v).c_str(), nullptr); }

// What the model holds of its regression and ARIMA parts, to compare the
// model read back with the one saved.
struct mdlsnap {
  // Titles of the regression columns and of their groups. b and fix run parallel to cols, cof and
  // ofix to each other.
  lines cols, grps;
  std::vector<i32> typ;
  std::vector<double> b, cof;
  std::vector<bool> fix, ofix;
  std::string dsn;
};
mdlsnap snap() {
  mdlsnap m;
  for (i32 k = 1; k <= cmdl.nreg; ++k) {
    ftext<pcolwk> t;
    i32 n = 0;
    coltl(k, t, n);
    m.cols.emplace_back(t.c, n);
    m.typ.push_back(cmdl.coltyp(k));
    m.b.push_back(cmdldt.b(k));
    m.fix.push_back(cmdl.colfix(k));
  }
  for (i32 g = 1; g <= cmdl.ngrp; ++g) {
    ftext<pgrpwk> t;
    i32 n = 0;
    grptl(g, t, n);
    m.grps.emplace_back(t.c, n);
  }
  // The last operator's pointer is one past its final coefficient, so the loop covers the
  // coefficients of all operators, differencing included.
  for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k) {
    m.cof.push_back(cmdldt.oprcof(k));
    m.ofix.push_back(cmdl.oprfix(k));
  }
  return m;
}

class Savmdl : public SpecRead {
 protected:
  std::string dir, base;
  void SetUp() override {
    // The base fixture goes first. The output name then points into a fresh directory, so that
    // savmdl() writes base + ".mdl", the path file() reads, and runs do not meet in the same file.
    SpecRead::SetUp();
    char tmpl[] = "/tmp/tvka_h18_mdl_XXXXXX";
    dir = mkdtemp(tmpl);
    base = dir + "/run";
    for (i32 u = 10; u <= 19; ++u) uclose(u);
    cstdc.outfil.set(base.c_str());
    cstdio.lenout = cstdc.outfil.used();
  }
  void TearDown() override {
    // Files are closed before their directory goes. With the error code argument, a failed removal
    // is reported in ec instead of being thrown out of the teardown.
    tvka::fclose(-1);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    SpecRead::TearDown();
  }
  std::string file() {
    // Output still held in buffers must reach the disk first, as the file is opened a second time
    // here. A file that is not there gives an empty string, which the comparisons then show.
    uflush();
    std::FILE* f = std::fopen((base + ".mdl").c_str(), "rb");
    std::string s;
    if (!f) return s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    std::fclose(f);
    return s;
  }
  // Coefficients as an estimation leaves them: awkward values, whose last
  // bits the file must keep.
  void estimates() {
    // The signs alternate: 0.0025, -0.002, and so on.
    for (i32 k = 1; k <= cmdl.nreg; ++k) cmdldt.b(k) = (k % 2 ? 1.0 : -1.0) / (3.0 + k) * 1e-2;
    // Fixed coefficients that have a value keep it. In (0 1 1) the difference stays at 1, and the
    // MA coefficient, second in the array, becomes 1/9.
    for (i32 k = 1; k <= cmdl.oprptr(cmdl.nopr) - 1; ++k)
      if (!cmdl.oprfix(k) || cmdldt.oprcof(k) == dnotst) cmdldt.oprcof(k) = 1.0 / (7.0 + k);
  }
  // nrxy is the number of rows of [X:y] to write from: 120 where there are user regressors, 0
  // otherwise.
  void save(i32 nrxy = 0) {
    savmdl(idate{{1990, 1}}, nrxy, armalg.leastm);
    ASSERT_FALSE(fcnerr);
  }
  // Saves the model, reads the file back in a second spec, and compares.
  void roundtrip(i32 nrxy = 0) {
    save(nrxy);
    // Taken before the read below, which replaces the model in the shared records.
    const mdlsnap before = snap();
    // The reader gets a copy under another name, because the second save writes to base + ".mdl"
    // again.
    std::filesystem::copy_file(base + ".mdl", dir + "/m.mdl", std::filesystem::copy_options::overwrite_existing);
    // With fix=nochange the fixed markers in the file are kept as they stand, which the
    // comparisons of fix and ofix need.
    rdres r = read(srs(120) + "estimate{ file=\"" + dir + "/m.mdl\" fix=nochange }\n");
    ASSERT_TRUE(r.ok) << r.err << file();
    ASSERT_FALSE(r.fatal);
    const mdlsnap after = snap();
    EXPECT_EQ(after.cols, before.cols);
    EXPECT_EQ(after.grps, before.grps);
    EXPECT_EQ(after.typ, before.typ);
    // The sizes are asserted first, since the loop indexes both vectors by the length of one.
    ASSERT_EQ(after.b.size(), before.b.size());
    // The saved value is rounded to ten digits by asread() before the comparison, as the file
    // holds no more of it.
    for (size_t k = 0; k < before.b.size(); ++k) EXPECT_DOUBLE_EQ(after.b[k], asread(before.b[k])) << k;
    EXPECT_EQ(after.fix, before.fix);
    ASSERT_EQ(after.cof.size(), before.cof.size());
    for (size_t k = 0; k < before.cof.size(); ++k)
      EXPECT_DOUBLE_EQ(after.cof[k], asread(before.cof[k])) << k;
    EXPECT_EQ(after.ofix, before.ofix);
    // saved again, the model read back gives the same file
    if (nrxy == 0) {
      // Read before save() overwrites it. A coefficient already rounded to ten digits prints as
      // the same ten digits, so the texts must agree in full.
      const std::string f1 = file();
      save(nrxy);
      EXPECT_EQ(file(), f1);
    }
  }
  // The lines of the variables list in the file.
  lines variables() {
    const lines l = split(file());
    lines v;
    bool in = false;
    for (const std::string& s : l) {
      if (s == "  variables=(") {
        in = true;
        // The opening line is not an entry, so it is passed over. The list ends at a ")" behind
        // exactly five blanks.
        continue;
      }
      if (in && s == "     )") break;
      if (in) v.push_back(s);
    }
    return v;
  }
};

TEST_F(Savmdl, ModelWithoutRegressors) {
  rdres r = read(srs(120) + "arima{ model=(0 1 1)(0 1 1) ma=(0.4 0.6f) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err << r.scr;
  // Index of the first MA coefficient: typopr(2) is the first MA operator, and the pointer of the
  // operator before it gives where its coefficients start.
  const i32 m0 = cmdl.oprptr(cmdl.typopr(2) - 1);
  cmdldt.oprcof(m0) = 0.40180794878596;
  save();
  EXPECT_EQ(split(file()), (lines{"", " arima{model=", "  (0 1 1)(0 1 1)", "   ma  =(",
                                  "    " + e10(0.40180794878596), "    " + e10(0.6) + "f", "   )",
                                  " }"}));
  // each coefficient in a field of 24 with ten significant digits
  EXPECT_EQ(e10(0.25), "        0.2500000000E+00");
  cmdldt.oprcof(m0) = -0.25475999229515214e-2;
  save();
  EXPECT_EQ(split(file())[4], "           -0.2547599923E-02");
  roundtrip();
}

TEST_F(Savmdl, VariablesByKind) {
  // vars is the list as a user types it, want the lines saved for it: one per entry, in the order
  // given and in the same notation, so the reader can take them back.
  struct cs {
    const char* vars;
    lines want;
  } cases[] = {
      {"const td ao1991.Mar ls1992.Jun rp1993.Jan-1993.Jun tc1994.Jul easter[8] labor[8] "
       "thank[3]",
       {"   const", "   td", "   ao1991.Mar", "   ls1992.Jun", "   rp1993.Jan-1993.Jun",
        "   tc1994.Jul", "   easter[8]", "   labor[8]", "   thank[3]"}},
      {"tdnolpyear lpyear seasonal", {"   tdnolpyear", "   lpyear", "   seasonal"}},
      {"td1coef sincos[1,6]", {"   td1coef", "   sincos[1,6]"}},
      {"tdstock[31]", {"   tdstock[31]"}},
      {"td/1995.Jan/", {"   td/1995.Jan/"}},
      {"td/1995.Jan//", {"   td/1995.Jan//"}},
      {"td//1995.Jan/", {"   td//1995.Jan/"}},
      {"seasonal/1995.Jan//", {"   seasonal/1995.Jan//"}},
      {"tdstock[31]//1995.Jan/", {"   tdstock[31]//1995.Jan/"}},
      {"tdnolpyear/1995.Jan/ lpyear/1995.Jan/", {"   tdnolpyear/1995.Jan/", "   lpyear/1995.Jan/"}},
      {"td1coef/1995.Jan/", {"   td1coef/1995.Jan/"}},
      {"td1coef/1995.Jan//", {"   td1coef/1995.Jan//"}},
  };
  for (const cs& c : cases) {
    SCOPED_TRACE(c.vars);
    rdres r = read(srs(120) + "regression{ variables=(" + c.vars + ") }\narima{ model=(0 1 1) }\n");
    ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err << r.scr;
    estimates();
    save();
    EXPECT_EQ(variables(), c.want) << file();
    roundtrip();
  }
}

TEST_F(Savmdl, UserRegressorsNoapplyAndOptions) {
  std::string data;
  // 840 values, 120 observations of seven variables, broken into lines of twenty.
  for (int t = 0; t < 120 * 7; ++t) data += std::to_string(t % 13) + (t % 20 == 19 ? "\n" : " ");
  rdres r = read(srs(120) + "regression{ variables=(td) user=(x1 x2 x3 x4 x5 x6 x7) start=1990.jan\n"
                            " usertype=(holiday) data=(" + data + ")\n"
                            " b=(0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8f 0.9 1 1.1 1.2 1.3 1.4)\n"
                            " eastermeans=no tcrate=0.343 noapply=(ao user) }\n"
                            "arima{ model=(0 1 1) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err << r.scr;
  // the user columns' values as the regression matrix holds them
  const i32 nc = cmdl.ncxy;
  // The values put in below differ from those in the spec, so the checks show that the data block
  // comes from the matrix. td takes columns 1 to 7 and the user variables 8 to 14, stored row by
  // row.
  runtch.cmdlwk = 1;  // [X:y] written here, as the regARIMA stage would
  for (i32 t = 1; t <= 120; ++t)
    for (i32 k = 8; k <= 14; ++k) cmdldt.xy((t - 1) * nc + k) = std::sin(t * k) * 1e3 / 7.0;
  save(120);
  const lines l = split(file());
  // The later lines are counted from here: seven names, the list's end, start and the data heading
  // take ten lines. The data takes two lines for each of the 120 observations, hence the 240 in
  // the offsets.
  int at = -1;
  for (int k = 0; k < static_cast<int>(l.size()); ++k)
    if (l[k] == "  user=(") at = k;
  ASSERT_GE(at, 0) << file();
  EXPECT_EQ(l[at + 1], "   x1");
  EXPECT_EQ(l[at + 7], "   x7");
  EXPECT_EQ(l[at + 8], "     )");
  EXPECT_EQ(l[at + 9], "     start=1990.Jan");
  EXPECT_EQ(l[at + 10], "     data=(");
  // seven values a row: five, then two, each at full precision
  std::string r1 = "    ", r1b = "    ";
  // The first observation, t = 1, where the index into the matrix is simply k.
  for (i32 k = 8; k <= 12; ++k) r1 += e17(cmdldt.xy(k));
  for (i32 k = 13; k <= 14; ++k) r1b += e17(cmdldt.xy(k));
  EXPECT_EQ(l[at + 11], r1);
  EXPECT_EQ(l[at + 12], r1b);
  EXPECT_EQ(l[at + 11 + 240], "     )");
  EXPECT_EQ(l[at + 12 + 240], "     usertype=(");
  EXPECT_EQ(l[at + 13 + 240], "        holiday");
  EXPECT_EQ(l[at + 14 + 240], "     )");
  EXPECT_EQ(l[at + 15 + 240], "     noapply=(");
  EXPECT_EQ(l[at + 16 + 240], "        ao");
  EXPECT_EQ(l[at + 17 + 240], "        user");
  EXPECT_EQ(l[at + 18 + 240], "     )");
  EXPECT_EQ(l[at + 19 + 240], "     b=(");
  // Eighth of the fourteen coefficients, the one marked fixed in the spec. Its "f" follows the
  // 24-character field.
  EXPECT_EQ(l[at + 27 + 240], "    " + e10(0.8) + "f");
  EXPECT_EQ(l[at + 34 + 240], "     )");
  EXPECT_EQ(l[at + 35 + 240], "     eastermeans=no");
  EXPECT_EQ(l[at + 36 + 240], "  tcrate=      0.343000");
  // read back: the same columns, coefficients and data
  std::vector<double> x;
  // Copied now, because the read in roundtrip() replaces the model data.
  for (i32 t = 1; t <= 120; ++t)
    for (i32 k = 8; k <= 14; ++k) x.push_back(cmdldt.xy((t - 1) * nc + k));
  roundtrip(120);
  EXPECT_EQ(usrreg.nusr, 7);
  EXPECT_EQ(armain.nusrob, 120);
  // Compared for equality, not closeness: 17 significant digits are enough to restore a double
  // exactly.
  for (i32 i = 1; i <= 120 * 7; ++i) ASSERT_EQ(armadp.usrx.flat()(i), x[i - 1]) << i;
  // The noapply list comes back as -1 in the flags of ao and user, and eastermeans=no as leastm
  // false.
  EXPECT_EQ(lntadj.adjao, -1);
  EXPECT_EQ(lntadj.adjusr, -1);
  EXPECT_FALSE(armalg.leastm);
  EXPECT_DOUBLE_EQ(cmdl.tcrate, 0.343);
}

TEST_F(Savmdl, MissingValueRegressorsKeepTheCountOfCoefficients) {
  rdres r = read(srs(120) + "regression{ variables=(const ao1992.Jun) }\narima{ model=(0 1 1) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err << r.scr;
  estimates();
  // Taken before the missing value's regressor is added, since the file must give back the model
  // without it.
  const mdlsnap before = snap();
  // a missing value's regressor, as the stage adds one
  adrgef(0.25, "MV1991.Mar", 10, "MV1991.Mar", 10, PRGTMV, false, false);
  save();
  EXPECT_EQ(variables(), (lines{"   const", "   ao1992.Jun"}));
  std::filesystem::copy_file(base + ".mdl", dir + "/m.mdl", std::filesystem::copy_options::overwrite_existing);
  r = read(srs(120) + "estimate{ file=\"" + dir + "/m.mdl\" }\n");
  ASSERT_TRUE(r.ok) << r.err << file();
  const mdlsnap after = snap();
  EXPECT_EQ(after.cols, before.cols);
  // Two coefficients must come back, not three: the 0.25 of MV1991.Mar has to be left out of b as
  // its name is left out of the variables, or the two lists would no longer match.
  ASSERT_EQ(after.b.size(), before.b.size());
  for (size_t k = 0; k < before.b.size(); ++k) EXPECT_DOUBLE_EQ(after.b[k], asread(before.b[k])) << k;
}

TEST_F(Savmdl, TcRateOfPointSevenIsNotWritten) {
  rdres r = read(srs(120) + "regression{ variables=(tc1994.Jul) tcrate=0.7 }\narima{ model=(0 1 1) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err << r.scr;
  estimates();
  save();
  // The rate is left out even though the spec states it; the 0.343 of the test with user
  // regressors is written.
  EXPECT_EQ(file().find("tcrate"), std::string::npos) << file();
  EXPECT_EQ(file().find("eastermeans"), std::string::npos);
}

TEST_F(Savmdl, OnlyUserRegressors) {
  std::string data;
  for (int t = 0; t < 120; ++t) data += std::to_string(t % 5) + (t % 20 == 19 ? "\n" : " ");
  rdres r = read(srs(120) + "regression{ user=x start=1990.jan data=(" + data + ") }\n"
                            "arima{ model=(1 0 0) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err << r.scr;
  estimates();
  runtch.cmdlwk = 1;  // [X:y] written here, as the regARIMA stage would
  // The user variable is the sole regressor, so it is column 1.
  for (i32 t = 1; t <= 120; ++t) cmdldt.xy((t - 1) * cmdl.ncxy + 1) = t % 5;
  save(120);
  const lines l = split(file());
  ASSERT_GE(l.size(), 4u);
  // The variables list is written even when it has no entries, with its end right on the next
  // line.
  EXPECT_EQ(l[1], "  variables=(");
  EXPECT_EQ(l[2], "     )");
  EXPECT_EQ(l[3], "  user=(");
  EXPECT_GE(std::find(l.begin(), l.end(), "   ar  =(") - l.begin(), 0);
  // A model without MA terms gets no "ma" block at all, not an empty one.
  EXPECT_EQ(std::find(l.begin(), l.end(), "   ma  =("), l.end());
  roundtrip(120);
}

}  // namespace
}  // namespace tvka::testing
