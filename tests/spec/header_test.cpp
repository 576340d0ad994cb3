// The run header in the main output, the listings that follow it and the
// settings keys of the diagnostics file, in whole runs; and the keys that
// depend on specs this version cannot read yet, in-process.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

// TVKA_SAMPLEDATA is a macro that names the sample directory. The tests copy the file out of it
// and run on the copy.
const fs::path airdat = fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat";

// The file name is relative, so the data must lie in the directory of the run. speclst() repeats
// these seven lines with their numbers, and airhdr() shows the title and the period, so a change
// here must be made there too.
const char* const airspc =
    "series{\n"
    "  title=\"Airline passengers\"\n"
    "  file=\"AirPassengers.dat\"\n"
    "  start=1949.jan\n"
    "  period=12\n"
    "}\n"
    "lnt{ }\n";

// The lines of the printed header of the AirPassengers run on an 80-column
// page, from the line "1" to the last option line.
lines airhdr() {
  // The list has 25 lines, index 0 to 24, and CompactPrintout picks lines out of it by index, so
  // adding or removing one shifts that test. "<stamp>" is what unstamped() leaves in place of the
  // time of the run. The spectra start in 1953.Jan, which leaves the last eight years of a series
  // ending in December 1960.
  return {"1",
          "",
          "                      Tavisk seasonal adjustment software",
          "",
          "                   Tavisk monthly seasonal adjustment Method,",
          "                         Release Version 0.3  Build 192",
          "",
          "",
          "",
          "     The method adjusts a series by iterated moving averages and may first",
          "          model it as a regression with ARIMA errors, the model chosen",
          "                      automatically or given by the user.",
          "     Series Title- Airline passengers",
          "     Series Name- air",
          "    <stamp>",
          "",
          "        -Period covered-  1st month,1949 to 12th month,1960",
          "        -Type of run - multiplicative seasonal adjustment",
          "",
          "        -Sigma limits for graduating extreme values are 1.5 and 2.5 .",
          "        -3x3 moving average used in section 1 of each iteration, ",
          "         3x5 moving average in section 2 of iterations B and C,",
          "         moving average for final seasonal factors chosen by Global MSR.",
          "        -Spectral plots generated for selected series",
          "        -Spectral plots generated for series starting in 1953.Jan"};
}

// The listing of airspc begins with its own empty line. A page eject, where there is one, belongs
// to the line before it, so the same list serves runs with and without page ejects.
lines speclst(const std::string& name) {
  return {"",
          "     Contents of spc file " + name + ".spc",
          "",
          " Line #",
          " ------",
          "      1: series{",
          "      2:   title=\"Airline passengers\"",
          "      3:   file=\"AirPassengers.dat\"",
          "      4:   start=1949.jan",
          "      5:   period=12",
          "      6: }",
          "      7: lnt{ }"};
}

// The first list is taken by value, so the caller's list stays as it was and the result must be
// assigned.
lines cat(lines a, const lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The directory must not hold the data file yet, because copy_file without options reports an
// error when the target exists.
void airdir(const tmpdir& t) {
  fs::copy_file(airdat, t / "AirPassengers.dat");
  write(t / "air.spc", airspc);
}

TEST(RunHeader, AirPassengersLineByLine) {
  tmpdir t;
  airdir(t);
  // The out member holds the lines on the screen; the main output is read later from air.out.
  result r = run(t.dir, {"air"});
  EXPECT_EQ(r.out.back(), " Execution complete for air.spc");
  // The two reading messages stand in the main output ahead of the header, followed by one empty
  // line. A spec with its data inline has one message less, which moves the later lines up.
  lines want = {"  Reading input spec file from air.spc", "  Reading data from AirPassengers.dat",
                ""};
  want = cat(want, airhdr());
  // the spec listing starts a page of its own
  want.push_back("\f        Airline passengers            PAGE   1, SERIES air");
  want = cat(want, speclst("air"));
  // the adjustment's tables follow on a page of their own
  const lines out = unstamped(t / "air.out");
  // The main output must be strictly longer than the expected part, since the line just after it
  // is read below to check the heading of page 2.
  ASSERT_GT(out.size(), want.size());
  // Both sides are joined to one string, so a failure shows the text of the two versions instead
  // of a pair of vectors.
  EXPECT_EQ(join(lines(out.begin(), out.begin() + want.size())), join(want));
  EXPECT_EQ(out[want.size()], "\f        Airline passengers            PAGE   2, SERIES air");
  // the title reaches the log's summary line
  lines log = split(slurp(t / "air.log"));
  // The first 55 characters end with the blank after the title: 36 before it, 18 for "Airline
  // passengers" and one blank. Whatever follows on the line is not compared.
  EXPECT_EQ(log.back().substr(0, 55), "  M-MLT    air    -------- -------- Airline passengers ");
}

TEST(RunHeader, AccessibleMarkersAndWidePage) {
  tmpdir t;
  airdir(t);
  run(t.dir, {"air", "-a"});
  lines out = unstamped(t / "air.out");
  // The fixed positions below go up to index 29, so 30 lines are the least that can be indexed.
  ASSERT_GE(out.size(), 30u);
  // The marker takes the place of the "1" line and follows the two reading messages directly. Line
  // k of airhdr() therefore stands at k + 2: the period covered, index 16 there, is found at 18.
  EXPECT_EQ(out[2], ":b.series.hdr");
  EXPECT_EQ(out[3], "");
  // The title has 35 characters, and 49 blanks on either side of it make a page 133 wide, against
  // 80 in airhdr(). The option lines below are indented further for the same reason.
  EXPECT_EQ(out[4], std::string(49, ' ') + "Tavisk seasonal adjustment software");
  EXPECT_EQ(out[18], "             -Period covered-  1st month,1949 to 12th month,1960");
  EXPECT_EQ(out[26], "             -Spectral plots generated for series starting in 1953.Jan");
  EXPECT_EQ(out[27], ":e.series.hdr");
  // no page ejects with -a: the listing follows in its markers
  EXPECT_EQ(out[28], ":b.series.spc");
  EXPECT_EQ(out[29], "");
  // the listing ends in its end marker and the adjustment's tables follow
  const auto e = std::find(out.begin(), out.end(), ":e.series.spc");
  // Both the marker and the line after it must exist before e[1] is read; ASSERT leaves the test
  // at once where EXPECT would go on and read past the end.
  ASSERT_NE(e, out.end());
  ASSERT_NE(e + 1, out.end());
  EXPECT_EQ(e[1], ":b.series.a1");
}

TEST(RunHeader, CompactPrintout) {
  tmpdir t;
  airdir(t);
  run(t.dir, {"air", "-r", "-p"});
  // Here the header follows the reading messages without the empty line that
  // AirPassengersLineByLine expects.
  lines want = {"  Reading input spec file from air.spc", "  Reading data from AirPassengers.dat"};
  // The expected text is cut from the full header rather than written again, so the wording of the
  // header is kept in one place.
  lines h = airhdr();
  // no "1" line and its empty line before, no three empty lines, no empty
  // line after the type of run, no spectral sentences
  for (std::size_t k = 0; k < h.size(); ++k) {
    // Index 0 is the "1" line, 6 to 8 are the three empty lines, 18 is the one after the type of
    // run, and from 23 on come the spectral sentences. The empty line at index 1 stays.
    if (k == 0 || (k >= 6 && k <= 8) || k == 18 || k >= 23) continue;
    want.push_back(h[k]);
  }
  want = cat(want, speclst("air"));
  // No heading with a form feed stands between header and listing here: speclst() is joined to the
  // header directly.
  const lines out = unstamped(t / "air.out");
  ASSERT_GT(out.size(), want.size());
  EXPECT_EQ(join(lines(out.begin(), out.begin() + want.size())), join(want));
  // no page ejects: A 1 follows the listing after its empty line
  EXPECT_EQ(out[want.size()], "");
  EXPECT_EQ(out[want.size() + 1], " A 1  Time series data (for the span analyzed)");
}

TEST(RunHeader, QuarterlyTitlesFiltersAndTrend) {
  tmpdir t;
  // Sixteen values at period 4 from 1960.1 cover four years, which gives the fourth quarter of
  // 1963 as the end of the span. The series has no title of its own; the two titles belong to the
  // lnt spec.
  write(t / "q.spc",
        "series{ start=1960.1 period=4\n"
        " data=(160 130 84 120 160 130 84 120 160 130 84 120 170 140 90 130) }\n"
        "lnt{ title=(\"UK gas\" \"second line\") trendma=7\n"
        "     seasonalma=(s3x3 s3x5 s3x3 s3x3) sigmalim=(1.8,2.8) }\n");
  run(t.dir, {"q", "-p"});
  lines out = unstamped(t / "q.out");
  ASSERT_GE(out.size(), 28u);
  // The data are inline, so there is just one reading message. With the empty line after it, line
  // k of the header falls at k + 2, and the method line, index 4, is at 6.
  EXPECT_EQ(out[6], "                  Tavisk quarterly seasonal adjustment Method,");
  // The first lnt title stands in for the missing series title, and both lnt titles are also
  // printed, after the stamp. The filters have four columns, one for each quarter. They and the
  // fixed 7-term trend filter take the place of the sentences on automatic choice, and no start
  // date of the spectra follows.
  const lines want = {
      "     Series Title- UK gas",
      "     Series Name- q",
      "    <stamp>",
      "                        UK gas",
      "                        second line",
      "",
      "        -Period covered-  1st quarter,1960 to  4th quarter,1963",
      "        -Type of run - multiplicative seasonal adjustment",
      "",
      "        -Sigma limits for graduating extreme values are 1.8 and 2.8 .",
      "        -The following moving averages were selected for the seasonal factor curves:",
      "          1st   2nd   3rd   4th",
      "          3x3   3x5   3x3   3x3",
      "        -Moving average for the variable trend cycle routine is a   7-term Henderson",
      "        -Spectral plots generated for selected series",
      ""};
  // The comparison starts at index 14, the series title, which is index 12 in the header, and
  // takes as many lines as the list has.
  EXPECT_EQ(join(lines(out.begin() + 14, out.begin() + 14 + want.size())), join(want));
}

TEST(RunHeader, TitleFallsBackToTheSeriesName) {
  tmpdir t;
  // The spec has neither a title nor an lnt spec, but it has a series name. The 36 monthly values
  // from January 1990 end in December 1992.
  write(t / "n.spc",
        "series{ start=1990.jan name=\"abc\"\n data=(1 2 3 4 5 6 7 8 9 10 11 12\n"
        " 1 2 3 4 5 6 7 8 9 10 11 12 1 2 3 4 5 6 7 8 9 10 11 12) }\n");
  run(t.dir, {"n", "-p"});
  lines out = unstamped(t / "n.out");
  // The highest index read below is 20, hence the 21 lines.
  ASSERT_GE(out.size(), 21u);
  // Without an lnt spec the method line speaks of model estimation instead of seasonal adjustment.
  EXPECT_EQ(out[6], "                  Tavisk monthly regARIMA model estim Method,");
  // The title is made from the name given in the spec, abc, and not from n, the name of the spec
  // file.
  EXPECT_EQ(out[14], "     Series Title- Tavisk run of abc");
  EXPECT_EQ(out[15], "     Series Name- abc");
  EXPECT_EQ(out[18], "        -Period covered-  1st month,1990 to 12th month,1992");
  // The options of the adjustment are missing too: after the period covered comes one empty line
  // and then the listing.
  EXPECT_EQ(out[19], "");
  EXPECT_EQ(out[20], "     Contents of spc file n.spc");
}

// The udg lines with the values of the date, time and CPU-timing keys
// replaced by "<t>".
lines udgof(const fs::path& p) {
  // The colon belongs to each prefix, so "blnt:" does not touch a "blntari:" line. A matching line
  // loses everything after its key, while its place in the file is still compared.
  lines l = split(slurp(p));
  for (auto& x : l) {
    for (const char* k :
         {"date:", "time:", "btvkrun:", "blntari:", "blnt:", "elnt:", "elntari:", "etvkrun:"})
      if (x.rfind(k, 0) == 0) x = std::string(k) + "<t>";
  }
  return l;
}

TEST(RunHeader, SettingsKeysInOrder) {
  tmpdir t;
  airdir(t);
  // The -s option makes the run write the diagnostics file air.udg that is compared here.
  result r = run(t.dir, {"air", "-s"});
  EXPECT_EQ(r.out.back(), " Execution complete for air.spc");
  // This is the whole file in order: the header's keys, the adjustment between blnt and elnt, then
  // the spectra and the closing keys. Some values can be checked against each other. In d9a the
  // third number is the first over the second: 1.1469 / 0.2032 = 5.644. f2.mcd is 2 because f2.e
  // first falls below 1 at its second value, 0.85. The first three shares in f2.f, 1.88, 10.67 and
  // 80.86, add up to its last, 93.41. f3.fail is 1, as f3.m04 with 1.029 alone exceeds 1.
  const lines want = {"date:<t>",
                      "time:<t>",
                      "version: 0.3 ",
                      "build: 192",
                      "srstit: Airline passengers",
                      "srsnam: air" + std::string(61, ' '),
                      "freq:    12",
                      "span:  1st month,1949 to 12th month,1960",
                      "startspec:  1st month,1953",
                      "constant:     0.0000000000E+00",
                      "samode: multiplicative seasonal adjustment",
                      "siglim:     1.500000     2.500000",
                      "adjtot: no",
                      "seasonalma:  MSR   MSR   MSR   MSR   MSR   MSR   MSR   MSR   MSR   MSR   MSR "
                      "  MSR",
                      "trendma: default",
                      "lntregress: no",
                      "lntotl: stderr",
                      "shrink: none",
                      "spectype: AR-spectrum",
                      "specseries: adjoriginal",
                      "specmaxar:    30",
                      "peakwd:     1",
                      "mdg: no",
                      "btvkrun:<t>",
                      "blntari:<t>",
                      // the keys of the adjustment
                      "blnt:<t>",
                      "prioradj: none",
                      "sfmsr: 3x3",
                      "d8b.01: 1950* ",
                      "d8b.02: 1952z 1954z ",
                      "d8b.03: 1960z ",
                      "d8b.04: 1949* 1953z 1958* 1960z ",
                      "d8b.05: 1950z 1951z ",
                      "d8b.06: 1952z 1959* ",
                      "d8b.07: 1953* 1954* 1955z ",
                      "d8b.08: 1958z 1959* ",
                      "d8b.09: none",
                      "d8b.10: 1960z ",
                      "d8b.11: 1950z 1955* ",
                      "d8b.12: 1958z ",
                      "d9a.01:  0.1146853623E+01  0.2031847796E+00  0.5644387466E+01",
                      "d9a.02:  0.1062398252E+01  0.1042538487E+01  0.1019049431E+01",
                      "d9a.03:  0.1350131541E+01  0.7813086736E+00  0.1728038593E+01",
                      "d9a.04:  0.8060194419E+00  0.4473506173E+00  0.1801762221E+01",
                      "d9a.05:  0.1076811050E+01  0.2169185687E+00  0.4964125736E+01",
                      "d9a.06:  0.8761907348E+00  0.6162171000E+00  0.1421886434E+01",
                      "d9a.07:  0.1236664164E+01  0.8211625101E+00  0.1505991992E+01",
                      "d9a.08:  0.1053182126E+01  0.6266994231E+00  0.1680521933E+01",
                      "d9a.09:  0.1156192294E+01  0.1607401068E+00  0.7192929738E+01",
                      "d9a.10:  0.1295110484E+01  0.1772866636E+00  0.7305177155E+01",
                      "d9a.11:  0.7636892714E+00  0.1442358311E+00  0.5294726458E+01",
                      "d9a.12:  0.4986581299E+00  0.2518777447E+00  0.1979762565E+01",
                      "finaltrendma:   9",
                      // the change tables, F 2 and F 3
                      "chsde5:  0.10829699961499E+02",
                      "chsde6:  0.31685068357073E+01",
                      "chsde7:  0.12155018960235E+01",
                      "chsde8:  0.10829699961499E+02",
                      "f2.a01:  0.91517711E+01  0.22766763E+01  0.18968096E+01  0.10291538E+01  0.84965829E+01  0.00000000E+00  0.00000000E+00  0.13262640E+01  0.88749124E+01  0.14913750E+01  0.10294041E+01",
                      "f2.a02:  0.14042122E+02  0.30222504E+01  0.17614201E+01  0.20656841E+01  0.12901876E+02  0.00000000E+00  0.00000000E+00  0.24858624E+01  0.13669913E+02  0.23117521E+01  0.86360987E+00",
                      "f2.a03:  0.16969587E+02  0.39962718E+01  0.18427307E+01  0.31070229E+01  0.14843048E+02  0.00000000E+00  0.00000000E+00  0.34928994E+01  0.16612047E+02  0.33527149E+01  0.94002891E+00",
                      "f2.a04:  0.20335019E+02  0.47349601E+01  0.16505289E+01  0.41426795E+01  0.18035538E+02  0.00000000E+00  0.00000000E+00  0.44517272E+01  0.19867062E+02  0.42740705E+01  0.81912469E+00",
                      "f2.a05:  0.21679190E+02  0.56351173E+01  0.17382181E+01  0.51948568E+01  0.19067421E+02  0.00000000E+00  0.00000000E+00  0.54547916E+01  0.21218729E+02  0.52721318E+01  0.86583849E+00",
                      "f2.a06:  0.21429081E+02  0.66054964E+01  0.15703067E+01  0.62626228E+01  0.18618887E+02  0.00000000E+00  0.00000000E+00  0.65072077E+01  0.20806272E+02  0.63259162E+01  0.82216647E+00",
                      "f2.a07:  0.21363341E+02  0.76946813E+01  0.18193599E+01  0.73376382E+01  0.19623839E+02  0.00000000E+00  0.00000000E+00  0.76140343E+01  0.20692313E+02  0.74274532E+01  0.89852927E+00",
                      "f2.a08:  0.20855727E+02  0.87430691E+01  0.17376178E+01  0.84186498E+01  0.18816427E+02  0.00000000E+00  0.00000000E+00  0.87255579E+01  0.20267684E+02  0.85238758E+01  0.89010717E+00",
                      "f2.a09:  0.18614431E+02  0.98702448E+01  0.16434158E+01  0.95003401E+01  0.15753835E+02  0.00000000E+00  0.00000000E+00  0.97859063E+01  0.17982457E+02  0.96191963E+01  0.83510070E+00",
                      "f2.a10:  0.16544993E+02  0.10846228E+02  0.16245301E+01  0.10608992E+02  0.13253410E+02  0.00000000E+00  0.00000000E+00  0.10879677E+02  0.16192147E+02  0.10658731E+02  0.83889974E+00",
                      "f2.a11:  0.14269637E+02  0.11946173E+02  0.16720948E+01  0.11756588E+02  0.83926479E+01  0.00000000E+00  0.00000000E+00  0.11982736E+02  0.14061289E+02  0.11766051E+02  0.83122630E+00",
                      "f2.a12:  0.13061834E+02  0.13075327E+02  0.18316455E+01  0.12944675E+02  0.51861058E+00  0.00000000E+00  0.00000000E+00  0.13090604E+02  0.12916838E+02  0.12949897E+02  0.98746949E+00",
                      "f2.b01:     1.43    1.43   97.15    0.00    0.00  100.00   94.35",
                      "f2.b02:     0.43    2.49   97.08    0.00    0.00  100.00   91.76",
                      "f2.b03:     0.38    4.18   95.44    0.00    0.00  100.00   83.65",
                      "f2.b04:     0.20    5.00   94.80    0.00    0.00  100.00   86.93",
                      "f2.b05:     0.19    6.90   92.91    0.00    0.00  100.00   86.91",
                      "f2.b06:     0.17   10.15   89.68    0.00    0.00  100.00   89.30",
                      "f2.b07:     0.18   12.24   87.57    0.00    0.00  100.00  102.70",
                      "f2.b08:     0.19   16.65   83.17    0.00    0.00  100.00  103.64",
                      "f2.b09:     0.21   26.61   73.18    0.00    0.00  100.00  104.88",
                      "f2.b10:     0.24   38.96   60.80    0.00    0.00  100.00  110.19",
                      "f2.b11:     0.33   66.02   33.65    0.00    0.00  100.00  105.88",
                      "f2.b12:     0.58   99.26    0.16    0.00    0.00  100.00  101.18",
                      "f2.c01:  0.15168536E+01  0.10722945E+02  0.37719254E-01  0.27994241E+01  0.95979230E+00  0.74581740E+00  0.49078932E+00  0.99851061E+01  0.10002611E+01  0.30064786E+01  0.98265842E+00  0.13215973E+01",
                      "f2.c02:  0.31608383E+01  0.16315312E+02  0.38815514E-01  0.27223546E+01  0.19424184E+01  0.14564987E+01  0.10795249E+01  0.15219289E+02  0.19897295E+01  0.33814282E+01  0.19950714E+01  0.23115938E+01",
                      "f2.c03:  0.47180584E+01  0.19554776E+02  0.69664851E-01  0.28323578E+01  0.29467572E+01  0.20970335E+01  0.15237489E+01  0.18026486E+02  0.30298244E+01  0.39108525E+01  0.30153088E+01  0.29343381E+01",
                      "f2.c04:  0.62858380E+01  0.22432005E+02  0.48235331E-01  0.27017714E+01  0.39726155E+01  0.26525559E+01  0.20094228E+01  0.20439673E+02  0.40355829E+01  0.42064682E+01  0.40537334E+01  0.33500732E+01",
                      "f2.c05:  0.77002424E+01  0.23807153E+02  0.54375027E-01  0.26475008E+01  0.50214742E+01  0.31268650E+01  0.23163227E+01  0.21473495E+02  0.50900962E+01  0.44752226E+01  0.51177237E+01  0.36937737E+01",
                      "f2.c06:  0.89611749E+01  0.24610742E+02  0.52284182E-01  0.25966038E+01  0.60952377E+01  0.35347463E+01  0.24744013E+01  0.22006264E+02  0.61615870E+01  0.47483464E+01  0.62046982E+01  0.40505089E+01",
                      "f2.c07:  0.10114313E+02  0.25573902E+02  0.62302132E-01  0.29396076E+01  0.71920249E+01  0.38989113E+01  0.24781832E+01  0.22529144E+02  0.72695475E+01  0.52485613E+01  0.73186212E+01  0.43914917E+01",
                      "f2.c08:  0.11089754E+02  0.26339101E+02  0.58772036E-01  0.27040074E+01  0.83074759E+01  0.42445171E+01  0.23180899E+01  0.22878621E+02  0.83820471E+01  0.53848564E+01  0.84347889E+01  0.46968387E+01",
                      "f2.c09:  0.11654471E+02  0.24390786E+02  0.80993450E-01  0.25596223E+01  0.94382021E+01  0.45896411E+01  0.17795828E+01  0.20801861E+02  0.95370786E+01  0.55810870E+01  0.95413704E+01  0.50320066E+01",
                      "f2.c10:  0.12031850E+02  0.19840122E+02  0.71302825E-02  0.26629375E+01  0.10587299E+02  0.49329572E+01  0.11867677E+01  0.16413004E+02  0.10612427E+02  0.60640356E+01  0.10683205E+02  0.54251613E+01",
                      "f2.c11:  0.12342518E+02  0.13233044E+02  0.68259946E-02  0.26095351E+01  0.11756588E+02  0.52616927E+01  0.46294297E+00  0.10004756E+02  0.11785591E+02  0.64152429E+01  0.11868296E+02  0.58108797E+01",
                      "f2.c12:  0.12941991E+02  0.69275495E+01  0.10518897E-01  0.27840812E+01  0.12944675E+02  0.55587001E+01 -0.37575025E-01  0.67705914E+00  0.12981178E+02  0.68388340E+01  0.13066210E+02  0.61339646E+01",
                      "f2.d:     2.07    1.31   13.00    5.42",
                      "f2.e:     1.84    0.85    0.59    0.40    0.33    0.25    0.25    0.21    0.17    0.15    0.14    0.14",
                      "f2.mcd:        2",
                      "f2.f:     1.88   10.67   80.86    0.00    0.00   93.41",
                      "f2.g:    -0.07   -0.01   -0.11    0.01    0.04    0.10   -0.16    0.03    0.12   -0.03    0.01   -0.09    0.04    0.06",
                      "f2.ic:         0.90",
                      "f2.is:         2.24",
                      "f2.fsb1:     151.430    0.00",
                      "f2.fsd8:     190.369    0.00",
                      "f2.kw:     131.959    0.00",
                      "f2.msf:       2.681    0.41",
                      "f2.idseasonal: yes",
                      "f3.m01: 0.038",
                      "f3.m02: 0.188",
                      "f3.m03: 0.000",
                      "f3.m04: 1.029",
                      "f3.m05: 0.270",
                      "f3.m06: 0.702",
                      "f3.m07: 0.199",
                      "f3.m08: 0.421",
                      "f3.m09: 0.338",
                      "f3.m10: 0.433",
                      "f3.m11: 0.388",
                      "f3.q:  0.29",
                      "f3.qm2:  0.30",
                      "f3.fail:  1",
                      "elnt:<t>",
                      // the spectra and the peak summary
                      "diffspec: yes",
                      "diffspecorder:    1",
                      "spcsa.t1:   18.9 +",
                      "spcsa.t2:    7.9 +",
                      "spcsa.t.dom: t1",
                      "spcsa.s1:    5.5 +",
                      "spcsa.s2: nopeak",
                      "spcsa.s3: nopeak",
                      "spcsa.s4: nopeak",
                      "spcsa.s5: nopeak",
                      "spcsa.s.dom: s1",
                      "spcsa.dom: t1",
                      "spcirr.t1:   14.1 +",
                      "spcirr.t2:    9.5 +",
                      "spcirr.t.dom: t1",
                      "spcirr.s1:    2.5  ",
                      "spcirr.s2: nopeak",
                      "spcirr.s3: nopeak",
                      "spcirr.s4: nopeak",
                      "spcirr.s5: nopeak",
                      "spcirr.s.dom: no",
                      "spcirr.dom: t1",
                      "spcori.t1: nopeak",
                      "spcori.t2: nopeak",
                      "spcori.t.dom: no",
                      "spcori.s1:   20.7 +",
                      "spcori.s2:   17.7 +",
                      "spcori.s3:   13.8 +",
                      "spcori.s4:   16.5 +",
                      "spcori.s5:    8.5 +",
                      "spcori.s.dom: s1",
                      "spcori.dom: s1",
                      "peaks.seas: none",
                      "peaks.td: sa irr",
                      "elntari:<t>",
                      "history: no",
                      "sspans: no",
                      "historysa: no",
                      "etvkrun:<t>",
                      "errorstop: no"};
  // The complete file is compared, so a key that is added, dropped or moved fails the test even if
  // the values are right.
  EXPECT_EQ(join(udgof(t / "air.udg")), join(want));
  // the date and time keys carry the stamp's parts
  lines u = split(slurp(t / "air.udg"));
  ASSERT_GE(u.size(), 2u);
  // Five characters for "date:" and fifteen for the date half of the stamp, its blanks included.
  EXPECT_EQ(u[0].size(), 5u + 15u);
  // The date is taken from right after its colon, with the stamp's leading blank. The time skips
  // one character more, the blank that the key adds, so the two halves join to the stamp again.
  EXPECT_TRUE(isstamp(u[0].substr(5) + u[1].substr(6), 0)) << u[0] << "|" << u[1];
  // the diagnostics file is listed with the run's files
  lines out = unstamped(t / "air.out");
  const lines lst = {"", " FILE SAVE REQUESTS (* indicates file exists and will be overwritten)",
                     "  air.out  program output file", "  air.err  program error file",
                     "  air.udg  seasonal adjustment and model diagnostics file"};
  // The search is for the heading, the second entry of lst, so the comparison begins one line
  // earlier to include the empty line and takes five lines in all.
  auto at = std::find(out.begin(), out.end(), lst[1]);
  ASSERT_NE(at, out.end());
  EXPECT_EQ(join(lines(at - 1, at - 1 + 5)), join(lst));
}

TEST(RunHeader, ExistingSavedFileIsListedInTheErrorFile) {
  // -n: no listing in the main output; a saved table whose file exists
  // gives the warning on the screen and the listing in the error file.
  tmpdir t;
  // The series is 36 months long and asks for one saved table, a1, which goes to the file x.a1.
  write(t / "x.spc",
        "series{ start=1990.jan save=(a1)\n data=(1 2 3 4 5 6 7 8 9 10 11 12\n"
        " 1 2 3 4 5 6 7 8 9 10 11 12 1 2 3 4 5 6 7 8 9 10 11 12) }\n");
  // The old file is there before the run starts. That gives x.a1 its asterisk in the listing and
  // causes the warning.
  write(t / "x.a1", "old\n");
  result r = run(t.dir, {"x", "-n"});
  const lines warn = {"", " WARNING: Existing files will be overwritten by this run of Tavisk.",
                      "          A complete listing of all the files produced by this run ",
                      "          can be found in x.err"};
  // The heading of the warning is found first; the empty line before it and the two lines after it
  // complete the four that are compared.
  auto at = std::find(r.out.begin(), r.out.end(), warn[1]);
  ASSERT_NE(at, r.out.end()) << join(r.out);
  EXPECT_EQ(join(lines(at - 1, at + 3)), join(warn));
  lines err = split(slurp(t / "x.err"));
  const lines lst = {"", " FILE SAVE REQUESTS (* indicates file exists and will be overwritten)",
                     "  x.a1* time series data (for the span analyzed)",
                     "  x.out  program output file", "  x.err  program error file"};
  // The listing is the last thing in the error file, so its five lines are taken from the end. The
  // size is checked first, as end() - 5 needs at least five lines.
  ASSERT_GE(err.size(), lst.size());
  EXPECT_EQ(join(lines(err.end() - 5, err.end())), join(lst));
  // With no file of the run existing there is no listing at all.
  tmpdir u;
  // The second directory gets the same spec but no x.a1, so the missing file is the only
  // difference in the input.
  write(u / "x.spc", slurp(t / "x.spc"));
  r = run(u.dir, {"x", "-n"});
  // The heading must be absent from the screen, the error file and the main output alike, so the
  // listing has not simply moved elsewhere.
  EXPECT_EQ(join(r.out).find("FILE SAVE REQUESTS"), std::string::npos);
  EXPECT_EQ(slurp(u / "x.err").find("FILE SAVE REQUESTS"), std::string::npos);
  EXPECT_EQ(slurp(u / "x.out").find("FILE SAVE REQUESTS"), std::string::npos);
}

// The saved tables the listing names, in its order (the names of the
// lines up to the program output file).
lines listed(const lines& out, const std::string& base) {
  lines l;
  auto at = std::find(out.begin(), out.end(),
                      " FILE SAVE REQUESTS (* indicates file exists and will be overwritten)");
  // Without a listing the result is empty, so a test that expects names fails on the comparison.
  if (at == out.end()) return l;
  // The loop starts after the heading and ends at the program output file or at the end of the
  // lines. A name begins at column 2 and ends at the first blank or asterisk: in "  x.a1* time
  // series data" that is column 6, which gives "x.a1".
  for (++at; at != out.end() && at->rfind("  " + base + ".out", 0) != 0; ++at)
    l.push_back(at->substr(2, at->find_first_of(" *", 2) - 2));
  return l;
}

TEST(RunHeader, ListingNamesTheFilesTheRunCanWrite) {
  // Requests whose tables the run cannot make are left out of the listing:
  // the span files of estimates the sliding spans do not analyse, the
  // outlier history without outliers, the irregular regression's calendar
  // factors when they are not tabled.  Where the settings leave it open
  // the file is listed.  Each listed file is then written, and no other.
  const std::string srs =
      "series{ title=\"Air\" file=\"AirPassengers.dat\" start=1949.jan period=12 }\n";
  // The model is added to the series here. The cases built on srs alone either give their own
  // model without the log, as the additive one does, or have none.
  const std::string air = srs + "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n";
  // The same four tables are requested in each sliding spans case, so a table missing from the
  // listing is due to the other settings. The case with fixmdl=no writes out its own spec to add
  // that argument.
  const std::string ss = "slidingspans{ save=(sfs ads tds chs) }\n";
  // The names in want stand in the order of the listing, which need not be that of the save list:
  // save=(xca c16 bxc) is listed as c16, bxc, xca.
  struct lcase {
    std::string spec;
    lines want;  // listed and written
  } cases[] = {
      // multiplicative, no trading day, no forcing: seasonal factors and
      // changes only
      {air + "lnt{ mode=mult }\n" + ss, {"x.sfs", "x.chs"}},
      // trading day held fixed in the spans (fixmdl): not analysed
      {air + "regression{ variables=td }\nlnt{ mode=mult }\n" + ss, {"x.sfs", "x.chs"}},
      // trading day estimated in every span: both analysed
      {air + "regression{ variables=td }\nlnt{ mode=mult }\n"
             "slidingspans{ save=(sfs ads tds chs) fixmdl=no }\n",
       {"x.sfs", "x.chs", "x.ads", "x.tds"}},
      // forcing makes the adjusted series an estimate of the spans
      {air + "lnt{ mode=mult }\nforce{ type=denton }\n" + ss, {"x.sfs", "x.chs", "x.ads"}},
      // additive, in differences: as multiplicative
      {srs + "arima{ model=(0 1 1)(0 1 1) }\nlnt{ mode=add }\n" + ss, {"x.sfs", "x.chs"}},
      // the history acts on outliers only when there are some
      {air + "lnt{ mode=mult }\nhistory{ estimates=(sadj) save=(rot sar) }\n", {"x.sar"}},
      {air + "regression{ variables=(ao1959.jan) }\nlnt{ mode=mult }\n"
             "history{ estimates=(sadj) save=(rot sar) }\n",
       {"x.rot", "x.sar"}},
      // calendar factors of the irregular regression: trading day and a
      // holiday
      {srs + "lnt{ mode=mult }\nlntregression{ variables=(td) save=(xca c16 bxc) }\n", {"x.c16"}},
      {srs + "lnt{ mode=mult }\nlntregression{ variables=(td easter[8]) save=(xca c16 bxc) }\n",
       {"x.c16", "x.bxc", "x.xca"}},
  };
  for (const lcase& c : cases) {
    // The cases share one loop body, so the trace adds the spec to a failure message to show which
    // case it came from.
    SCOPED_TRACE(c.spec);
    // A new directory for each case keeps files written by an earlier case from being counted as
    // output of this one.
    tmpdir t;
    fs::copy_file(airdat, t / "AirPassengers.dat");
    write(t / "x.spc", c.spec);
    result r = run(t.dir, {"x"});
    // A failure here ends the whole test and shows the screen, since the listing of a run that
    // stopped early says nothing about the rule.
    ASSERT_EQ(r.out.back(), " Execution complete for x.spc") << join(r.out);
    const lines out = split(slurp(t / "x.out"));
    // This comparison keeps the order, so it checks the sequence of the listing as well as its
    // names.
    EXPECT_EQ(join(listed(out, "x")), join(c.want));
    lines written;
    // These are the extensions requested in the cases above. A case that saves another table needs
    // its extension here, or its file would not be noticed.
    for (const char* e : {"sfs", "ads", "tds", "chs", "rot", "sar", "xca", "c16", "bxc"})
      if (fs::exists(t / (std::string("x.") + e))) written.push_back(std::string("x.") + e);
    lines want = c.want;
    // The files are collected in the order of the extensions, not of the listing, so both lists
    // are sorted before they are compared. A copy is sorted because the case itself is const.
    std::sort(want.begin(), want.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(join(written), join(want));
  }
}

TEST(RunHeader, SpecCopyOfADataMetafileRunKeepsWholeLines) {
  tmpdir t;
  fs::copy_file(airdat, t / "AirPassengers.dat");
  // Two characters more than the 120 that the listing shows, so the copy and the listing must
  // differ on this line.
  const std::string longc = "# " + std::string(120, 'y');  // 122 characters
  // The spec saves a copy of itself with save=(spc) and has four lines: the series, the long
  // comment, an empty line and lnt.
  write(t / "d.spc", "series{ title=\"x\" start=1949.jan period=12 save=(spc) }\n" + longc +
                         "\n\nlnt{ }\n");
  // The entry names the data file and then the output name d1, so the files of the run are d1.spc
  // and d1.out and the spec d.spc is left alone.
  write(t / "l.dta", "AirPassengers.dat d1\n");
  run(t.dir, {"-i", "d", "-d", "l"});
  // The long line is copied in full. The empty line comes out as a single blank, so the copy is
  // not identical to the spec byte for byte.
  EXPECT_EQ(slurp(t / "d1.spc"),
            "series{ title=\"x\" start=1949.jan period=12 save=(spc) }\n" + longc + "\n \nlnt{ }\n");
  // the listing keeps 120 characters and shows the empty line as "3:  "
  lines out = split(slurp(t / "d1.out"));
  // The third line is the fixed point: the long comment must stand just before it and the lnt line
  // just after it.
  auto at = std::find(out.begin(), out.end(), "      3:  ");
  ASSERT_NE(at, out.end());
  // What remains of the comment is the "# " and 118 of the 120 letters.
  EXPECT_EQ(*(at - 1), "      2: " + longc.substr(0, 120));
  EXPECT_EQ(*(at + 1), "      4: lnt{ }");
}

TEST(RunHeader, SpecCopyNeverReplacesTheSpecItself) {
  // The data file air.dat gives the entry the output name air, so the copy
  // air.spc would be the spec file being read.
  tmpdir t;
  fs::copy_file(airdat, t / "air.dat");
  const std::string spec = "series{ title=\"x\" start=1949.jan period=12 save=(spc) }\nlnt{ }\n";
  write(t / "air.spc", spec);
  // The entry gives no output name, so the name comes from the data file: air.dat leads to air,
  // the same as the spec air.spc. In the test before this one the second word of the entry
  // prevents that.
  write(t / "l.dta", "air.dat\n");
  result r = run(t.dir, {"-i", "air", "-d", "l"});
  // The whole text is compared, so a spec that was emptied or partly rewritten fails as well.
  EXPECT_EQ(slurp(t / "air.spc"), spec);
  const lines want = {"  ", " ERROR: The copy of the spec file air.spc would replace the spec file",
                      "        itself.  Give this entry of the data metafile an output name of its own."};
  // The message is expected at the end of the error file. Its first line is not empty but holds
  // two blanks.
  lines err = split(slurp(t / "air.err"));
  ASSERT_GE(err.size(), 3u);
  EXPECT_EQ(join(lines(err.end() - 3, err.end())), join(want));
  // The screen must also tell the user to correct the input, so the refused copy counts as an
  // error of the run.
  EXPECT_NE(join(r.out).find("  **Correct input and rerun air.spc**"), std::string::npos);
}

}  // namespace
}  // namespace tvka::runtest
