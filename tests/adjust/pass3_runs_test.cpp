// The seasonality tests of D 8 over whole runs with backcasts: the stable
// F-test takes the span, the Kruskal-Wallis and moving-seasonality tests
// take D 8 from the first backcast to the end of the span.  Each printed
// statistic is checked against its textbook formula over the D 8 values the
// run leaves in its records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "run/tvka.h"
#include "tests/util/runtool.h"
#include "util/fio.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// Runs the program in-process in dir, its screen discarded, so that the
// records keep what the run left in them.
void inproc(const fs::path& dir, const std::vector<std::string>& args) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  std::FILE* scr = std::tmpfile();
  uattach(6, scr);
  std::vector<std::string> store = {"tvka"};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  EXPECT_EQ(tvkmain(static_cast<int>(store.size()), argv.data()), 0);
  uflush();
  uattach(6, nullptr);
  std::fclose(scr);
  ASSERT_EQ(chdir(old), 0);
}

// The numbers of the line after the first line of out that begins with
// head, or of that line itself after head when next is false.
std::vector<double> nums(const lines& out, const std::string& head, bool next) {
  for (std::size_t k = 0; k + 1 < out.size(); ++k) {
    if (out[k].rfind(head, 0) != 0) continue;
    std::istringstream s(next ? out[k + 1] : out[k].substr(head.size()));
    std::vector<double> v;
    double x = 0;
    while (s >> x) v.push_back(x);
    return v;
  }
  return {};
}

// Kruskal-Wallis H of the values x(first..last) grouped by calendar month
// (position p is month (p - 1) mod 12 + 1), ranks 1..n.
double kwh(const std::vector<double>& x, int first, int last) {
  std::vector<int> idx;
  for (int p = first; p <= last; ++p) idx.push_back(p);
  std::sort(idx.begin(), idx.end(), [&](int a, int b) { return x[a] < x[b]; });
  double r[13] = {}, c[13] = {};
  for (std::size_t k = 0; k < idx.size(); ++k) {
    const int m = (idx[k] - 1) % 12 + 1;
    r[m] += static_cast<double>(k + 1);
    c[m] += 1;
  }
  const double n = static_cast<double>(idx.size());
  double s = 0;
  for (int m = 1; m <= 12; ++m)
    if (c[m] > 0) s += r[m] * r[m] / c[m];
  return 12.0 / (n * (n + 1)) * s - 3.0 * (n + 1);
}

// One-way analysis of variance by month of x(first..last), multiplicative
// scale: F of the months.
double fstab(const std::vector<double>& x, int first, int last) {
  double sum = 0, ssq = 0, s[13] = {}, c[13] = {};
  for (int p = first; p <= last; ++p) {
    const int m = (p - 1) % 12 + 1;
    sum += x[p];
    ssq += x[p] * x[p];
    s[m] += x[p];
    c[m] += 1;
  }
  const double n = last - first + 1;
  double btw = -sum * sum / n;
  for (int m = 1; m <= 12; ++m) btw += s[m] * s[m] / c[m];
  const double tot = ssq - sum * sum / n;
  return (btw / 11.0) / ((tot - btw) / (n - 12.0));
}

// Two-way analysis of variance (years by months) of |x - 1| over the
// complete years of first..last: F of the years and their number.
double fmove(const std::vector<double>& x, int first, int last, int& ny) {
  const int y0 = (first + 22) / 12, y1 = last / 12;  // year k covers 12k - 11 .. 12k
  ny = y1 - y0 + 1;
  auto z = [&](int y, int m) { return std::fabs(x[12 * (y - 1) + m] - 1.0); };
  double mean = 0;
  for (int y = y0; y <= y1; ++y)
    for (int m = 1; m <= 12; ++m) mean += z(y, m);
  mean /= 12.0 * ny;
  double sy = 0, sm = 0, st = 0;
  for (int y = y0; y <= y1; ++y) {
    double a = 0;
    for (int m = 1; m <= 12; ++m) {
      a += z(y, m);
      st += (z(y, m) - mean) * (z(y, m) - mean);
    }
    sy += (a / 12.0 - mean) * (a / 12.0 - mean);
  }
  for (int m = 1; m <= 12; ++m) {
    double a = 0;
    for (int y = y0; y <= y1; ++y) a += z(y, m);
    sm += (a / ny - mean) * (a / ny - mean);
  }
  sy *= 12.0;
  sm *= ny;
  const double err = st - sy - sm;
  return (sy / (ny - 1)) / (err / (11.0 * (ny - 1)));
}

class D8Tests : public ::testing::Test {
 protected:
  void TearDown() override { rstall(); }
};

TEST_F(D8Tests, RankAndMovingTestsTakeTheBackcasts) {
  struct tcase {
    int nback;
    double h;  // the Kruskal-Wallis statistic printed
    int nyrs;  // complete years of the moving-seasonality test
  } cases[] = {{5, 136.6433, 12}, {12, 142.9017, 13}};
  for (const tcase& c : cases) {
    SCOPED_TRACE(c.nback);
    tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "air.dat");
    write(t / "air.spc",
          "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\n"
          "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
          "forecast{ maxback=" + std::to_string(c.nback) + " }\nlnt{ mode=mult }\n");
    inproc(t.dir, {"air"});
    const i32 p1 = foscmn.pos1ob, pf = foscmn.posfob, pl = foscmn.poslob;
    ASSERT_EQ(pf - p1, c.nback);
    std::vector<double> d8(nobsmx + 1, 0.0);
    for (i32 p = p1; p <= pl; ++p) d8[p] = work3.wrk3(p);
    // no ties: the ranks need no convention
    std::set<double> vals(d8.begin() + p1, d8.begin() + pl + 1);
    ASSERT_EQ(static_cast<i32>(vals.size()), pl - p1 + 1);
    const lines out = split(slurp(t / "air.out"));

    const std::vector<double> kw = nums(out, "  Kruskal-Wallis statistic", true);
    ASSERT_EQ(kw.size(), 3u) << join(out);
    EXPECT_NEAR(kw[0], kwh(d8, p1, pl), 5e-5);
    EXPECT_NEAR(kw[0], c.h, 5e-5);
    EXPECT_EQ(kw[1], 11);
    // over the span alone it would differ
    EXPECT_GT(std::fabs(kwh(d8, pf, pl) - kw[0]), 1.0);

    const std::vector<double> fs = nums(out, "  Between months", false);
    ASSERT_EQ(fs.size(), 4u) << join(out);
    EXPECT_NEAR(fs[3], fstab(d8, pf, pl), 5e-4);
    EXPECT_EQ(fs[1], 11);

    int ny = 0;
    const double fm = fmove(d8, p1, pl, ny);
    EXPECT_EQ(ny, c.nyrs);
    const std::vector<double> mv = nums(out, "  Between Years", false);
    ASSERT_EQ(mv.size(), 4u) << join(out);
    EXPECT_EQ(mv[1], ny - 1);
    EXPECT_NEAR(mv[3], fm, 5e-4);
  }
}

}  // namespace
}  // namespace tvka::runtest
