// The regression effects: the table's columns by kind with their total and
// the residual, and the effect series each column reaches by its type and
// the effect switches.
#include "mdlout/prtref.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/mdlout/rptfix.h"

namespace tvka {
namespace {

using namespace rpttest;

class Ref : public Report {
 protected:
  farr<double, 1, nobsmx> ftd{}, fhol{}, fao{}, fls{}, ftc{}, fusr{}, fsea{}, fmv{};
  static constexpr i32 nr = 4;
  // four rows of [X:y]: column k of row t holds t + k / 10, the series 100 t
  void rows() {
    const i32 nc = cmdl.ncxy;
    for (i32 t = 1; t <= nr; ++t) {
      for (i32 k = 1; k < nc; ++k) cmdldt.xy((t - 1) * nc + k) = t + k / 10.0;
      cmdldt.xy(t * nc) = 100.0 * t;
    }
  }
  void run(bool lprt, bool lsav, i32 nusrty = 0) {
    prtref(idate{{1990, 1}}, nr, lprt, lsav,
           {ftd.view(), fhol.view(), fao.view(), fls.view(), ftc.view(), fusr.view(), fsea.view(),
            fmv.view()},
           nusrty);
  }
  double x(i32 t, i32 k) { return t + k / 10.0; }
  bool zero(const farr<double, 1, nobsmx>& s) {
    for (i32 t = 1; t <= nr; ++t)
      if (s(t) != 0.0) return false;
    return true;
  }
};

TEST_F(Ref, ConstantOnly) {
  newmdl();
  group("Constant", PRGTCN, {"Constant"}, {5.0});
  rows();
  run(false, true);
  const lines s = split(saved("ref"));
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0], "Date\tTotal Reg\tReg Resids");
  EXPECT_EQ(s[2], "199001\t" + ex(0.0, 22, 15, true) + "\t" + ex(100.0, 22, 15, true));
  for (auto* f : {&ftd, &fhol, &fao, &fls, &ftc, &fusr, &fsea, &fmv}) EXPECT_TRUE(zero(*f));
}

TEST_F(Ref, KindsTotalsAndSeries) {
  newmdl();
  group("Trading Day", PRGTTD, {"Mon", "Tue"}, {0.5, -0.25});
  group("Seasonal", PRGTSE, {"Jan"}, {2.0});
  group("AO1990.Feb", PRGTAO, {"AO1990.Feb"}, {3.0});
  group("User-defined", PRGTUD, {"u1"}, {4.0});
  group("MV1990.Mar", PRGTMV, {"MV1990.Mar"}, {-1.0});
  rows();
  lntadj.adjtd = 1;
  lntadj.adjao = 0;
  lntadj.finao = true;  // removed from the final adjusted series only
  lntadj.adjusr = 0;
  usrreg.usrtyp(1) = PRGTTD;  // the user column of user type td
  ctbllg.prttab(65) = true;
  run(true, true, 1);
  const lines s = split(saved("ref"));
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0], "Date\tSeasonal\tTrading Day\tAO\tUser-Defined\tMissing Value\tTotal Reg\tReg "
                  "Resids");
  for (i32 t = 1; t <= nr; ++t) {
    const std::vector<std::string> f = split(s[t + 1], '\t');
    ASSERT_EQ(f.size(), 8u);
    const double td = 0.5 * x(t, 1) - 0.25 * x(t, 2), se = 2 * x(t, 3), ao = 3 * x(t, 4),
                 us = 4 * x(t, 5), mv = -x(t, 6);
    EXPECT_DOUBLE_EQ(std::stod(f[1]), se);
    EXPECT_DOUBLE_EQ(std::stod(f[2]), td);
    EXPECT_DOUBLE_EQ(std::stod(f[3]), ao);
    EXPECT_DOUBLE_EQ(std::stod(f[4]), us);
    EXPECT_DOUBLE_EQ(std::stod(f[5]), mv);
    const double tot = se + td + ao + us + mv;
    EXPECT_DOUBLE_EQ(std::stod(f[6]), tot);
    EXPECT_DOUBLE_EQ(std::stod(f[7]), 100.0 * t - tot);
    // the series: trading day with the user column of type td, the AO by
    // its final switch, the missing value always; the fixed seasonal none
    EXPECT_DOUBLE_EQ(ftd(t), td + us) << t;
    EXPECT_DOUBLE_EQ(fao(t), ao);
    EXPECT_DOUBLE_EQ(fmv(t), mv);
  }
  EXPECT_TRUE(zero(fsea));
  EXPECT_TRUE(zero(fusr));
  EXPECT_TRUE(zero(fhol));
  const lines l = outl();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0].substr(0, 10), "      Date");
  // the longest title, 13 characters, sets the column width: 15
  EXPECT_EQ(l[0].substr(10, 15), "       Seasonal");
}

TEST_F(Ref, SeriesOnly) {
  newmdl();
  group("Trading Day", PRGTTD, {"Mon"}, {1.0});
  group("LS1990.Feb", PRGTLS, {"LS1990.Feb"}, {2.0});
  group("TC1990.Mar", PRGTTC, {"TC1990.Mar"}, {3.0});
  group("Easter[8]", PRGTEA, {"Easter[8]"}, {4.0});
  rows();
  lntadj.adjtd = -1;  // noapply: not removed
  lntadj.adjls = 1;
  lntadj.fintc = true;
  lntadj.adjhol = 0;
  lntadj.adjxhl = true;  // the holiday of the irregular regression
  run(false, false);
  EXPECT_EQ(out(), "");
  EXPECT_FALSE(exists("ref"));
  EXPECT_TRUE(zero(ftd));
  for (i32 t = 1; t <= nr; ++t) {
    EXPECT_DOUBLE_EQ(fls(t), 2 * x(t, 2));
    EXPECT_DOUBLE_EQ(ftc(t), 3 * x(t, 3));
    EXPECT_DOUBLE_EQ(fhol(t), 4 * x(t, 4));
  }
  // the series are added to, not set
  run(false, false);
  EXPECT_DOUBLE_EQ(fls(1), 4 * x(1, 2));
}

}  // namespace
}  // namespace tvka
