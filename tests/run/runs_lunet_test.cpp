// Whole runs of the Lunet adjustment: the passes from the series to the E
// tables, checked against values computed independently of the program (a
// separate transcription of the method, in double precision, in the same
// order of operations), and the printed tables, tests, filter choices,
// diagnostics keys and refusals of whole runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// The values of a saved table by their line: 1 is the first observation.
std::vector<double> saved(const fs::path& p) {
  std::vector<double> v;
  const lines l = split(slurp(p));
  for (std::size_t k = 2; k < l.size(); ++k) {
    const std::size_t tab = l[k].find('\t');
    if (tab != std::string::npos) v.push_back(std::stod(l[k].substr(tab + 1)));
  }
  return v;
}

// The lines of out from the first line equal to first, n of them.
lines block(const lines& out, const std::string& first, std::size_t n) {
  const auto at = std::find(out.begin(), out.end(), first);
  if (at == out.end() || out.end() - at < static_cast<std::ptrdiff_t>(n)) return {};
  return lines(at, at + static_cast<std::ptrdiff_t>(n));
}

using testing::hasline;

// An independently computed value of a table at an observation (1 the first).
struct refval {
  const char* table;
  int obs;
  double value;
};

void expectvals(const fs::path& dir, const std::string& name, const std::vector<refval>& want) {
  std::map<std::string, std::vector<double>> got;
  for (const auto& w : want) {
    SCOPED_TRACE(std::string(w.table) + " " + std::to_string(w.obs));
    auto& v = got[w.table];
    if (v.empty()) v = saved(dir / (name + "." + w.table));
    ASSERT_GE(v.size(), static_cast<std::size_t>(w.obs));
    EXPECT_NEAR(v[w.obs - 1], w.value, std::fabs(w.value) * 1e-12);
  }
}

// Whether l is "blnt:" or "elnt:" and seconds in e15.8: " 0.12345678E-02".
bool timkey(const std::string& l) {
  if (l.size() != 5 + 15 || (l.rfind("blnt:", 0) != 0 && l.rfind("elnt:", 0) != 0)) return false;
  const std::string v = l.substr(5);
  auto dig = [&](std::size_t k) { return v[k] >= '0' && v[k] <= '9'; };
  bool ok = (v[0] == ' ' || v[0] == '-') && v[1] == '0' && v[2] == '.' && v[11] == 'E' &&
            (v[12] == '-' || v[12] == '+') && dig(13) && dig(14);
  for (std::size_t k = 3; k < 11; ++k) ok = ok && dig(k);
  return ok;
}

const char* const airspc =
    "series{ title=\"Airline passengers\" file=\"AirPassengers.dat\" start=1949.jan period=12 }\n";

TEST(Lunet, AirPassengersAsComputedIndependently) {
  tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  write(t / "air.spc", std::string(airspc) + "lnt{ print=(+asf) save=(d10 d11 d12 d13) }\n");
  result r = run(t.dir, {"air", "-s"});
  EXPECT_EQ(r.out.back(), " Execution complete for air.spc");
  expectvals(t.dir, "air",
             {{"d10", 1, 0.899282924067905},  {"d10", 30, 1.06685486021074},
              {"d10", 79, 1.2386913845163},   {"d10", 144, 0.889936675514682},
              {"d11", 1, 124.543674746284},   {"d11", 30, 166.845563195764},
              {"d11", 79, 293.858506283338},  {"d11", 144, 485.42779715215},
              {"d12", 1, 124.367055480927},   {"d12", 30, 167.291916501602},
              {"d12", 79, 284.196252586108},  {"d12", 144, 485.55450249667},
              {"d13", 1, 1.00142014510735},   {"d13", 30, 0.997331889578581},
              {"d13", 79, 1.0339985260513},   {"d13", 144, 0.999739050211936}});
  const lines out = unstamped(t / "air.out");
  // the filter chosen by the global moving seasonality ratio
  EXPECT_EQ(join(block(out, "1       Final Seasonal Filter Selection via GLOBAL MSR", 3)),
            join({"1       Final Seasonal Filter Selection via GLOBAL MSR", "",
                  " Pass No.  1:  Global MSR =   2.24, 3x3 seasonal filter selected."}));
  // the seasonality tests on D 8 and their verdict
  EXPECT_TRUE(hasline(out, "  Between months        23472.2716        11    2133.84287     190.369**"));
  EXPECT_TRUE(hasline(out, "  Residual               1479.5852       132      11.20898"));
  EXPECT_TRUE(hasline(out, "                  131.9588             11              0.000%"));
  EXPECT_TRUE(hasline(out, "  Between Years           237.4621        11     21.587466       2.681* "));
  EXPECT_TRUE(hasline(out, "  IDENTIFIABLE SEASONALITY PRESENT"));
  // the residual seasonality test on D 11
  EXPECT_TRUE(hasline(out, "  No evidence of residual seasonality in the entire series at the"));
  EXPECT_TRUE(hasline(out, "  1 per cent level.  F =    0.86"));
  // the keys of the adjustment, the CPU times in e15.8
  const lines u = split(slurp(t / "air.udg"));
  for (const char* k : {"prioradj: none", "sfmsr: 3x3", "finaltrendma:   9", "f2.idseasonal: yes"})
    EXPECT_TRUE(hasline(u, k)) << k;
  EXPECT_EQ(std::count_if(u.begin(), u.end(), timkey), 2);
  // no model: no regARIMA timing keys
  EXPECT_EQ(join(u).find("barima:"), std::string::npos);
}

TEST(Lunet, UkGasAsComputedIndependently) {
  tmpdir t;
  fs::copy_file(sample / "UKgas.dat", t / "UKgas.dat");
  write(t / "gas.spc",
        "series{ title=\"UK gas consumption\" file=\"UKgas.dat\" start=1960.1 period=4 }\n"
        "transform{ function=log }\n"
        "lnt{ mode=mult print=(+asf) save=(d10 d11 d12 d13) }\n");
  run(t.dir, {"gas", "-s"});
  expectvals(t.dir, "gas",
             {{"d10", 1, 1.32434594983778},  {"d10", 41, 1.34844950318973},
              {"d10", 77, 1.57818134032971}, {"d10", 108, 1.12957901060998},
              {"d11", 1, 120.889862667387},  {"d11", 41, 181.615996313317},
              {"d11", 77, 524.464444515027}, {"d11", 108, 693.001545396351},
              {"d12", 1, 121.069683355248},  {"d12", 41, 180.595919757667},
              {"d12", 77, 515.305172362695}, {"d12", 108, 796.052551863781},
              {"d13", 1, 0.99851473397074},  {"d13", 41, 1.00564839204019},
              {"d13", 77, 1.01777446189864}, {"d13", 108, 0.870547483044733}});
  const lines out = unstamped(t / "gas.out");
  EXPECT_TRUE(hasline(out, " Pass No.  1:  Global MSR =   1.74, 3x3 seasonal filter selected."));
  EXPECT_TRUE(hasline(out, "  Between quarters     109711.1803         3   36570.39343     199.001**"));
  EXPECT_TRUE(hasline(out, "                   90.2374              3              0.000%"));
  EXPECT_TRUE(hasline(out, "  Between Years          6300.1115        26    242.311983       3.635**"));
  EXPECT_TRUE(hasline(out, "  IDENTIFIABLE SEASONALITY PRESENT"));
  const lines u = split(slurp(t / "gas.udg"));
  for (const char* k : {"prioradj: none", "sfmsr: 3x3", "finaltrendma:   5", "f2.idseasonal: yes"})
    EXPECT_TRUE(hasline(u, k)) << k;
}

TEST(Lunet, AdditiveAsComputedIndependently) {
  tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  write(t / "add.spc", std::string(airspc) + "lnt{ mode=add save=(d10 d11 d12 d13) }\n");
  run(t.dir, {"add", "-s"});
  expectvals(t.dir, "add",
             {{"d10", 1, -14.8179884662424}, {"d10", 30, 13.6253756621593},
              {"d10", 79, 74.0321481952166}, {"d10", 144, -47.9873277504596},
              {"d11", 1, 126.817988466242},  {"d11", 30, 164.374624337841},
              {"d11", 79, 289.967851804783}, {"d11", 144, 479.98732775046},
              {"d12", 1, 126.517308464039},  {"d12", 30, 166.702550484744},
              {"d12", 79, 284.333500660683}, {"d12", 144, 485.484525838907},
              {"d13", 1, 0.300680002203251}, {"d13", 30, -2.32792614690359},
              {"d13", 79, 5.63435114410021}, {"d13", 144, -5.4971980884477}});
  const lines u = split(slurp(t / "add.udg"));
  EXPECT_TRUE(hasline(u, "finaltrendma:  13"));
}

// One value of the airline series (1955.Jul) half as large again: the C
// iteration weighs it and its neighbours down, D 9 shows their replaced SI
// ratios, and the moving seasonality ratio needs seven passes.
TEST(Lunet, PlantedOutlierIsReplacedInD9) {
  tmpdir t;
  lines v = split(slurp(sample / "AirPassengers.dat"));
  std::string data;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (!v[k].empty()) data += (k == 78 ? std::string("546") : v[k]) + "\n";
  write(t / "po.dat", data);
  write(t / "po.spc",
        "series{ title=\"Planted\" file=\"po.dat\" start=1949.jan period=12 }\n"
        "lnt{ print=(+asf) }\n");
  run(t.dir, {"po", "-s"});
  const lines out = unstamped(t / "po.out");
  const lines d9 = block(out, " D 9  Final replacement values for SI ratios", 60);
  ASSERT_FALSE(d9.empty());
  EXPECT_TRUE(hasline(d9, "  1955     ******** ******** ******** ********     99.9    114.9"));
  EXPECT_TRUE(hasline(d9, "              127.8    126.1    105.1 ******** ******** ********"));
  const lines c17 = block(out, " C 17  Final weights for irregular component", 60);
  EXPECT_TRUE(hasline(c17, "  1955        100.0    100.0    100.0    100.0      0.0      0.0"));
  // (the yearly cell is the scale of the year's moving window)
  EXPECT_TRUE(std::any_of(c17.begin(), c17.end(), [](const std::string& l) {
    return l.rfind("                0.0      0.0     51.4    100.0    100.0    100.0", 0) == 0;
  }));
  EXPECT_EQ(join(block(out, " Pass No.  1:  Global MSR =   2.91", 7)),
            join({" Pass No.  1:  Global MSR =   2.91", " Pass No.  2:  Global MSR =   2.88",
                  " Pass No.  3:  Global MSR =   2.76", " Pass No.  4:  Global MSR =   2.73",
                  " Pass No.  5:  Global MSR =   2.81", " Pass No.  6:  Global MSR =   2.97",
                  " Pass No.  7:  Global MSR =   3.75, 3x5 seasonal filter selected."}));
  EXPECT_TRUE(hasline(split(slurp(t / "po.udg")), "sfmsr: 3x5"));
}

// Four years and five months: too short for the ratio, which chooses the
// 3 x 5 filter; and too short for any filter but the stable one, which the
// seasonal filter applies to a span of less than five years.
TEST(Lunet, ShortSeriesChoosesThe3x5Filter) {
  tmpdir t;
  write(t / "s.spc",
        "series{ title=\"Short\" start=1949.jan period=12\n"
        " data=(112 118 132 129 121 135 148 148 136 119 104 118 115 126 141 135 125 149\n"
        " 170 170 158 133 114 140 145 150 178 163 172 178 199 199 184 162 146 166 171 180\n"
        " 193 181 183 218 230 242 209 191 172 194 196 196 236 235 229) }\n"
        "lnt{ print=(+asf) }\n");
  run(t.dir, {"s", "-s"});
  const lines out = unstamped(t / "s.out");
  EXPECT_EQ(join(block(out, "1       Final Seasonal Filter Selection via GLOBAL MSR", 3)),
            join({"1       Final Seasonal Filter Selection via GLOBAL MSR", "",
                  "  ***  Not enough data to continue, 3x5 seasonal filter selected  ***"}));
  const lines d10 = block(out, " D 10  Final seasonal factors", 4);
  EXPECT_TRUE(hasline(d10, "  Seasonal filter    Stable   moving average")) << join(d10);
  EXPECT_TRUE(hasline(split(slurp(t / "s.udg")), "sfmsr: 3x5"));
}

// Five years of quarters: one printed table of each pass, line by line.
// The values of C 17, D 10 and E 4 are those of the independent
// computation; with five values a quarter the 3 x 9 filter the ratio
// chooses takes the mean of each quarter.
TEST(Lunet, OneTableOfEachPass) {
  tmpdir t;
  write(t / "g.spc",
        "series{ title=\"UK gas\" start=1960.1 period=4\n"
        " data=(160.1 129.7 84.8 120.1 160.1 124.9 84.8 116.9 169.7 140.9 89.7 123.3\n"
        " 187.3 144.1 92.9 120.1 176.1 147.3 89.7 123.3) }\nlnt{ }\n");
  run(t.dir, {"g", "-p"});
  const lines out = unstamped(t / "g.out");
  const std::string rule(79, '-');
  const std::string head = "                   1st          2nd          3rd          4th";
  // pass 1
  EXPECT_EQ(join(block(out, " A 1  Time series data (for the span analyzed)", 21)),
            join({" A 1  Time series data (for the span analyzed)",
                  "  From      1960.1 to 1964.4", "  Observations         20", " " + rule.substr(1),
                  head + "          TOTAL  ", " " + rule.substr(1),
                  "  1960            160.         130.          85.         120.             495.",
                  "",
                  "  1961            160.         125.          85.         117.             487.",
                  "",
                  "  1962            170.         141.          90.         123.             524.",
                  "",
                  "  1963            187.         144.          93.         120.             544.",
                  "",
                  "  1964            176.         147.          90.         123.             536.",
                  "", "  AVGE            171.         137.          88.         121.", "",
                  "  Table Total-          2585.80   Mean-         129.29   Std. Dev.-          30.49",
                  "                                  Min -          84.80        Max -         187.30",
                  ""}));
  // pass 2: the weights of the C iteration
  EXPECT_EQ(join(block(out, " C 17  Final weights for irregular component", 19)),
            join({" C 17  Final weights for irregular component", "  From      1960.1 to 1964.4",
                  "  Observations         20", "  Lower sigma limit    1.50",
                  "  Upper sigma limit    2.50", " " + rule.substr(1), head + "           S.D.  ",
                  " " + rule.substr(1),
                  "  1960           100.0        100.0        100.0         51.9              1.3",
                  "",
                  "  1961           100.0        100.0        100.0        100.0              1.3",
                  "",
                  "  1962           100.0        100.0        100.0        100.0              1.3",
                  "",
                  "  1963            66.5        100.0        100.0        100.0              1.3",
                  "",
                  "  1964           100.0        100.0        100.0        100.0              1.3",
                  "", ""}));
  // pass 3: the final seasonal factors and their year ahead
  const std::string d10row = "           132.6        106.5         68.3         92.6            100.0";
  EXPECT_EQ(join(block(out, " D 10  Final seasonal factors", 30)),
            join({" D 10  Final seasonal factors", "  From      1960.1 to 1964.4",
                  "  Observations         20", "  Seasonal filter    3 x 9    moving average",
                  " " + rule.substr(1), head + "           AVGE  ", " " + rule.substr(1),
                  "  1960" + d10row, "", "  1961" + d10row, "", "  1962" + d10row, "",
                  "  1963" + d10row, "", "  1964" + d10row, "",
                  "  AVGE           132.6        106.5         68.3         92.6", "",
                  "  Table Total-          2000.00   Mean-         100.00   Std. Dev.-          23.24",
                  "                                  Min -          68.32        Max -         132.56",
                  "", " D 10.A  Final seasonal component forecasts", "  From      1965.1 to 1965.4",
                  "  Observations          4", " " + rule.substr(1), head + "           AVGE  ",
                  " " + rule.substr(1), "  1965" + d10row, ""}));
  // pass 4: the ratios of the yearly totals
  EXPECT_EQ(join(block(out, " E 4  Ratios of annual totals", 18)),
            join({" E 4  Ratios of annual totals", "  From          1960 to 1964",
                  "  Observations          5", " -----------------------------------",
                  " Year       Unmodified     Modified", "                 (D11)         (E3)",
                  " -----------------------------------", "  1960           99.67        99.67", "",
                  "  1961           99.65        99.65", "", "  1962           99.78        99.78", "",
                  "  1963          100.40       100.40", "", "  1964          100.15       100.15", "",
                  ""}));
}

// A series of a period other than 12 or 4 has nothing to go through without
// a model: the run is refused after table A 1.
TEST(Lunet, OtherPeriodWithoutAModelIsRefused) {
  tmpdir t;
  write(t / "six.spc",
        "series{ title=\"Six\" start=1990.1 period=6\n"
        " data=(104 108 112 116 120 106 110 114 118 122 126 112 116 120 124 128 132 118\n"
        " 124 128 132 136 140 126 130 134 138 142 146 132 136 140 144 148 152 138) }\n");
  result r = run(t.dir, {"six"});
  EXPECT_EQ(r.status, 1);  // a failed run
  const lines err = split(slurp(t / "six.err"));
  ASSERT_GE(err.size(), 2u);
  EXPECT_EQ(join(lines(err.end() - 2, err.end())),
            join({" ERROR: Only monthly and quarterly series can be adjusted; a series with",
                  "        another seasonal period can only be modelled (a regARIMA model)."}));
  EXPECT_TRUE(hasline(r.out, "  Program error(s) halt execution for six.spc"));
  EXPECT_TRUE(hasline(unstamped(t / "six.out"), " Data for regARIMA modeling"));
}

// The rank test sorts D 8 in place: D 8.B, which follows it, shows D 8 as
// it was; and without calendar factors D 16 holds the seasonal factors.
TEST(Lunet, LaterTablesSeeD8AndD10AsTheyAre) {
  tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  write(t / "k.spc", std::string(airspc) + "lnt{ save=(d8 d8b d10 d16) }\n");
  run(t.dir, {"k"});
  const std::vector<double> d8 = saved(t / "k.d8"), d10 = saved(t / "k.d10"),
                            d16 = saved(t / "k.d16");
  ASSERT_EQ(d8.size(), 144u);
  const lines b = split(slurp(t / "k.d8b"));
  ASSERT_EQ(b.size(), 2u + 144u);
  for (std::size_t k = 0; k < 144; ++k) {
    const std::string& l = b[k + 2];
    const std::size_t t1 = l.find('\t'), t2 = l.find('\t', t1 + 1);
    EXPECT_EQ(std::stod(l.substr(t1 + 1, t2 - t1 - 1)), d8[k]) << k;
  }
  ASSERT_EQ(d16.size(), d10.size());
  for (std::size_t k = 0; k < d10.size(); ++k) EXPECT_EQ(d16[k], d10[k]) << k;
  // the saved D 8 is not sorted
  EXPECT_FALSE(std::is_sorted(d8.begin(), d8.end()));
}

// A level that falls to a fiftieth of itself in the last six months: the
// Henderson trends of B 7, C 7, D 7 and D 12 go below zero at the end, each
// check warns, and B 7 shows the replaced values marked.
TEST(Lunet, NegativeTrendIsReplacedWithAWarning) {
  tmpdir t;
  const std::string year = "100 90 110 100 105 95 100 110 90 100 100 100\n";
  write(t / "n.spc", "series{ title=\"Drop\" start=1990.jan period=12 data=(\n" + year + year + year +
                         year + "100 90 110 100 105 95 2 2.2 1.8 2 2 2) }\nlnt{ print=(+b7) }\n");
  run(t.dir, {"n"});
  const lines err = split(slurp(t / "n.err"));
  for (const char* tbl : {"B  7", "C  7", "D  7", "D 12"})
    EXPECT_TRUE(hasline(err, std::string("          cycle estimates (") + tbl +
                             ").  Negative value(s) will be replaced"))
        << tbl;
  EXPECT_TRUE(hasline(err, "          series.  Users should fit a regARIMA model to the series"));
  const lines b7 = block(unstamped(t / "n.out"), " B 7  Trend cycle, B iteration", 40);
  EXPECT_TRUE(hasline(b7, "               36.      18.       5.       5.*      5.*      5.*          624."))
      << join(b7);
}

// Three years with sfshort: the short filters of the two-year span of the
// centred average give the mean instead of reading past it.
TEST(Lunet, ThreeYearsWithSfshort) {
  tmpdir t;
  write(t / "s.spc",
        "series{ title=\"Short\" start=1949.jan period=12\n"
        " data=(112 118 132 129 121 135 148 148 136 119 104 118 115 126 141 135 125 149\n"
        " 170 170 158 133 114 140 145 150 178 163 172 178 199 199 184 162 146 166) }\n"
        "lnt{ sfshort=yes }\n");
  result r = run(t.dir, {"s"});
  EXPECT_EQ(r.out.back(), " Execution complete for s.spc");
  EXPECT_EQ(join(split(slurp(t / "s.err"))).find("ERROR"), std::string::npos);
  EXPECT_TRUE(hasline(unstamped(t / "s.out"), " D 11  Final seasonally adjusted data"));
}

// The options of the lnt spec, each shown by a line of the output or the
// diagnostics file of a whole run.
TEST(Lunet, OptionsActAsAsked) {
  struct Case {
    const char* lnt;
    const char* file;  // "out" or "udg"
    const char* line;
    const char* absent;  // a line that must not be there, or ""
  } cases[] = {
      {"seasonalma=s3x9", "out", "  Seasonal filter    3 x 9    moving average",
       "sfmsr: 3x3"},
      {"seasonalma=(s3x3 s3x5 s3x9 s3x15 stable msr\n s3x1 s3x3 s3x3 s3x3 s3x3 s3x3)", "out",
       "  Seasonal filter    Different moving averages used for each month", ""},
      {"seasonalma=(s3x3 s3x5 s3x9 s3x15 stable msr\n s3x1 s3x3 s3x3 s3x3 s3x3 s3x3)", "udg",
       "sfmsr: 3x5", ""},
      {"trendma=23", "out", "  Trend filter    23-term Henderson moving average",
       "finaltrendma:   9"},
      {"sigmalim=(1.8 2.8)", "out", "  Lower sigma limit    1.80", "  Lower sigma limit    1.50"},
      {"calendarsigma=all", "udg", "calendarsigma.01:       0.01", ""},
      {"calendarsigma=all", "out", "  S.D.          0.9      2.6      1.3      1.4      1.8      1.2",
       ""},
      {"type=trend", "out", "        -Type of run - multiplicative trend estimation",
       " D 10  Final seasonal factors"},
      {"print=(none +d11)", "out", " D 11  Final seasonally adjusted data",
       " D 10  Final seasonal factors"},
      {"mode=add", "out", "        -Type of run - additive seasonal adjustment", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lnt);
    tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    write(t / "o.spc", std::string(airspc) + "lnt{ " + c.lnt + " }\n");
    run(t.dir, {"o", "-s"});
    const lines l = std::string(c.file) == "out" ? unstamped(t / "o.out") : split(slurp(t / "o.udg"));
    EXPECT_TRUE(hasline(l, c.line)) << c.line;
    if (*c.absent) {
      EXPECT_FALSE(hasline(l, c.absent)) << c.absent;
    }
  }
}

// A constant series with a model: the model is not estimated, said once, the
// run goes on and writes no timing keys of the model.
TEST(Lunet, ConstantSeriesSkipsTheModel) {
  tmpdir t;
  std::string data;
  for (int k = 0; k < 36; ++k) data += k % 12 == 11 ? "5\n" : "5 ";
  write(t / "c.spc", "series{ title=\"C\" start=1990.jan period=12 data=(\n" + data +
                         ") }\narima{ model=(0 1 1) }\nlnt{ }\n");
  result r = run(t.dir, {"c", "-s"});
  EXPECT_EQ(r.out.back(), " Execution complete for c.spc");
  const std::string note = " The program will not estimate a regARIMA model for a constant series.";
  const lines err = split(slurp(t / "c.err"));
  EXPECT_EQ(std::count(err.begin(), err.end(), note), 1);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), note), 1);
  const std::string u = slurp(t / "c.udg");
  EXPECT_EQ(u.find("barima:"), std::string::npos);
  EXPECT_NE(u.find("blnt:"), std::string::npos);
}

}  // namespace
}  // namespace tvka::runtest
