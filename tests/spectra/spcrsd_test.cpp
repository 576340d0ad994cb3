// The spectrum of the regARIMA residuals: the start of the segment, the
// warning and report when the table prints, the keys, the peak list and
// the periods it refuses.
#include "spectra/spcsav.h"
#include "tests/spectra/spcfix.h"

namespace tvka {
namespace {

using spctest::lcg;
using spctest::Spc;
using testing::contains;

class Rsd : public Spc {
 protected:
  farr<double, 1, parmrw> r{};  // the residual vectors of the estimation
  idate beg{}, end{};
  void SetUp() override {
    Spc::SetUp();
    beg(1) = 1986;
    beg(2) = 2;
    end(1) = 1992;
    end(2) = 12;
  }
  // n residuals of noise, with a seasonal wave of the given amplitude
  void resid(int n, double amp) {
    lcg g;
    g.s = 1;
    for (int t = 1; t <= n; ++t) r(t) = g.next() + amp * std::cos(2 * 3.14159265358979 * t / 6.0);
  }
  void run(int n, int period = 12) {
    spcrsd(r.view(), n, beg, period, end, tc_check_spr, 2, false);
  }
};

TEST_F(Rsd, SeasonalPeakPrintedWhenTheTableIs) {
  resid(83, 0.8);
  rho.lsvpk = true;
  ctbllg.prttab(tc_check_spr) = true;
  rho.spcbeg(1) = 1985;  // before the first residual: from 1986.Feb
  run(83);
  EXPECT_EQ(errfile(),
            "  \n WARNING: At least one visually significant seasonal peak has been found\n"
            "          in the estimated spectrum of the regARIMA residuals.\n");
  // the report, then the chart: its title, and the seasonal and
  // trading-day frequencies marked since 83 residuals are enough
  const std::string o = out();
  const std::string want =
            "\n\n  At least one visually significant residual seasonal peaks has been\n"
            "  found in the spectral plot of the following series starting in 1986.Feb:\n"
            "\n          regARIMA model residuals (1 Seasonal peak(s))\n\n"
            " G Rs 10*LOG(SPECTRUM) of the regARIMA model residuals.\n"
            "      Spectrum estimated from 1986.Feb to 1992.Dec.\n"
            "++++++++++I++++++++";
  EXPECT_EQ(o.substr(0, want.size()), want) << o;
  EXPECT_TRUE(o.ends_with("\n          S=SEASONAL FREQUENCIES, T=TRADING DAY FREQUENCIES\n")) << o;
  EXPECT_TRUE(contains(dgn(), "spcrsd.s2:")) << dgn();
  EXPECT_TRUE(contains(dgn(), "spcrsd.s.dom: s2\n")) << dgn();
  EXPECT_TRUE(contains(dgn(), "spcrsd.t1:")) << dgn();  // 83 residuals: enough
  EXPECT_EQ(std::string(crho.sfpks.c, 4), "rsd ");
  EXPECT_EQ(rho.nsfpk, 4);
}

TEST_F(Rsd, TableNotPrintedStillListsAndWritesKeys) {
  resid(60, 0.8);
  rho.lsvpk = true;
  ctbllg.savtab(tc_check_spr) = true;
  rho.spcbeg(1) = 1986;
  rho.spcbeg(2) = 2;
  run(60);
  EXPECT_EQ(errfile(), "");
  EXPECT_EQ(out(), "");
  const std::string d = dgn();
  EXPECT_FALSE(contains(d, "spcrsd.t1")) << d;  // 60 residuals: no trading-day tests
  EXPECT_TRUE(contains(d, "spcrsd.s.dom: s2\nspcrsd.dom: s2\n")) << d;
  EXPECT_EQ(std::string(crho.sfpks.c, 4), "rsd ");
  const runtest::lines l = runtest::split(runtest::slurp(tmp / "out.spr"));
  ASSERT_EQ(l.size(), 63u);
  EXPECT_EQ(l[0], "Pos\tFrequency\tSpectrum_Rsd");
}

TEST_F(Rsd, ConstantResidualsAndOtherPeriods) {
  for (int t = 1; t <= 80; ++t) r(t) = 0.25;
  ctbllg.savtab(tc_check_spr) = ctbllg.prttab(tc_check_spr) = true;
  rho.spcbeg(1) = 1986;
  rho.spcbeg(2) = 2;
  run(80);
  EXPECT_EQ(errfile(),
            "  \n NOTE: No spectrum of the regARIMA model residuals was estimated:\n"
            "       the data analysed have no variation.\n");
  EXPECT_EQ(dgn(), "");
  EXPECT_FALSE(std::filesystem::exists(tmp / "out.spr"));
  resid(80, 0.0);
  run(80, 6);
  EXPECT_TRUE(contains(errfile(),
                  " ERROR: Spectral plots currently can only be generated for monthly or\n"
                  "        quarterly time series.\n"));
  EXPECT_EQ(dgn(), "");
}

}  // namespace
}  // namespace tvka
