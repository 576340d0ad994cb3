// The transformation of the regARIMA stage through whole runs of the
// program: a value it cannot take is refused the same way with and without
// the irregular regression, whose trading-day factors, taken out of the
// series additively before the model, would otherwise move it.
#include <gtest/gtest.h>

#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path data = fs::path(TVKA_TESTDATA) / "runs";

// The lines of a run's error file after its heading (which names the spec).
lines errbody(const fs::path& p) {
  const lines l = split(slurp(p));
  return l.size() > 2 ? lines(l.begin() + 2, l.end()) : lines{};
}

// Quarterly sums of the lung-disease deaths, 1974.1 to 1979.4, the last
// one 0: refused under a power or the log transformation with the
// irregular regression as without it (where the power transformation used
// to take the zero moved by the trading-day factors, and the run halted on
// forecasts it could not take back).
TEST(Transformation, ZeroRefusedWithTheIrregularRegression) {
  struct c {
    const char* tr;
    const char* msg;
  } cases[] = {
      {"power=0.5", " ERROR: Do not take BoxCox transform, y(   24)=  0.00000000D+00."},
      {"power=-1", " ERROR: Do not take BoxCox transform, y(   24)=  0.00000000D+00."},
      {"function=log", " ERROR: Do not take log of a zero, y(   24)=  0.00000000D+00."},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.tr);
    tmpdir d;
    fs::copy_file(data / "ldeaths-quarters-zero.dat", d / "y.dat");
    const std::string base =
        std::string("series{ title=\"zero\" file=\"y.dat\" start=1974.1 period=4 }\n") +
        "transform{ " + k.tr + " }\n" +
        "regression{ variables=(ls1976.2 rp1977.1-1978.1) }\n"
        "arima{ model=(0 1 1)(0 1 1) }\n"
        "lnt{ mode=add }\n";
    write(d / "a.spc", base);
    write(d / "b.spc", base + "lntregression{ variables=(td ao1975.3) }\n");
    const result a = run(d.dir, {"a"}), b = run(d.dir, {"b"});
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(b.status, 1);
    const lines ea = errbody(d / "a.err"), eb = errbody(d / "b.err");
    EXPECT_EQ(eb, ea);
    ASSERT_EQ(ea.size(), 3u) << join(ea);
    EXPECT_EQ(ea[2], k.msg);
    const lines sa = afterbanner(a.out), sb = afterbanner(b.out);
    ASSERT_EQ(sb.size(), sa.size()) << join(sb);
    // the screen the same but for the names of the files
    for (std::size_t j = 0; j < sa.size(); ++j) {
      std::string x = sa[j];
      for (const char* f : {"a.spc", "a.out", "a.err"})
        for (std::size_t p = x.find(f); p != std::string::npos; p = x.find(f)) x[p] = 'b';
      EXPECT_EQ(sb[j], x);
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
