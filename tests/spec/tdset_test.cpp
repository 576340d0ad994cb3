// Day-type tables of the calendar, the weekday of January 1, and the
// composite's positions.
#include <gtest/gtest.h>

#include "records/regarima.h"
#include "records/spec.h"
#include "spec/daytyp.h"
#include "spec/editor.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

// The tables of a series whose extended start is (y, p) at position pos1
// of its year, up to position e; kpritd 1 so that the day types are built.
void build(i32 sp, i32 y, i32 p, i32 pos1, i32 e) {
  fctcmn_t fc;
  spnset(fc.bgext, 1, y);
  spnset(fc.bgext, 2, p);
  foscmn_t fo;
  spnset(fo.pos1ob, pos1);
  tdopts o;
  o.kpritd = 1;
  tdset(sp, fc, fo, e, o);
}

TEST(Tdset, MonthlyTypesLengthsAndLeapYearDeviation) {
  build(12, 2000, 1, 1, 24);
  EXPECT_EQ(tdtyp.mtype(1), 6 + 7);    // January 2000: Saturday, 31 days
  EXPECT_EQ(tdtyp.mtype(2), 2 + 21);   // February 2000: Tuesday, 29 days
  EXPECT_EQ(tdvec.lpydev(2), 0.75);
  EXPECT_EQ(tdvec.ndaysm(2), 28.25);
  EXPECT_EQ(tdvec.ndays(2), 29.0);
  EXPECT_EQ(tdtyp.mtype(4), 6 + 0);    // April 2000: Saturday, 30 days
  EXPECT_EQ(tdtyp.mtype(13), 1 + 7);   // January 2001 begins on a Monday
  EXPECT_EQ(tdtyp.mtype(14), 4 + 14);  // February 2001: Thursday, 28 days
  EXPECT_EQ(tdvec.lpydev(14), -0.25);
  EXPECT_EQ(tdvec.lpydev(13), 0.0);
  EXPECT_EQ(tdvec.ndaysm(13), 31.0);
  EXPECT_EQ(tdvec.avglen, 30.4375);
}

TEST(Tdset, QuarterlyTypes) {
  build(4, 1900, 1, 1, 404);
  EXPECT_EQ(tdtyp.mtype(1), 1 + 14);    // first quarter of 1900: Monday, 90 days
  EXPECT_EQ(tdtyp.mtype(401), 6 + 21);  // first quarter of 2000: Saturday, 91 days
  EXPECT_EQ(tdvec.ndaysm(401), 90.25);
  EXPECT_EQ(tdvec.lpydev(401), 0.75);
  EXPECT_EQ(tdtyp.mtype(402), 6 + 0);   // second quarter of 2000: Saturday, 91 days
  EXPECT_EQ(tdtyp.mtype(403), 6 + 7);   // third quarter: Saturday, 92 days
  EXPECT_EQ(tdvec.avglen, 91.25);
}

TEST(Tdset, PositionsStartAtTheExtendedStart) {
  // An extended series from April 2000 lies at position 4 of its year.
  build(12, 2000, 4, 4, 15);
  EXPECT_EQ(tdtyp.mtype(4), 6 + 0);   // April 2000
  EXPECT_EQ(tdtyp.mtype(14), 4 + 14);  // February 2001
  EXPECT_EQ(tdvec.ndays(15), 31.0);
}

TEST(Tdset, LastPositionNeverPassesTheArrays) {
  build(12, 1950, 1, 1, 852);
  EXPECT_EQ(tdvec.ndays(840), 31.0);  // December 2019
}

TEST(Tdset, SourceOfTheFactorsAndTheClearing) {
  fctcmn_t fc;
  spnset(fc.bgext, 1, 2000);
  spnset(fc.bgext, 2, 1);
  foscmn_t fo;
  spnset(fo.pos1ob, 1);
  struct {
    i32 ixtd, itdind, ixreg, adjtd, adjusr, kpritd;
    bool umuse;
    i32 ktdtyp;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, false, 0},  // no trading day anywhere
      {1, 1, 1, 1, 0, 0, false, 3},  // regARIMA td removed, irregular td
      {1, 1, 1, 1, 0, 0, true, 2},   // the same with a user-defined mean
      {0, 1, 0, 1, 0, 0, false, 2},  // regARIMA only
      {0, -2, 0, 0, 1, 0, false, 2}, // a user trading-day regressor removed
      {1, 0, 1, 0, 0, 0, false, 1},  // irregular regression only
      {1, 3, 1, -1, 0, 0, false, 3}, // in the model, not removed
  };
  for (const auto& k : cases) {
    tdtyp.mtype(1) = 99;
    tdtyp.mtype(29) = 77;
    cmdltd.mtdfac(5) = 1.0;
    clnttd.xtdfac(3, 2) = 1.0;
    runtch.tdvec = 1;
    tdvec.lpydev(700) = 1.0;
    tdopts o;
    o.ixtd = k.ixtd;
    o.itdind = k.itdind;
    o.ixreg = k.ixreg;
    o.adjtd = k.adjtd;
    o.adjusr = k.adjusr;
    o.kpritd = k.kpritd;
    o.umuse = k.umuse;
    tdset(12, fc, fo, 24, o);
    EXPECT_EQ(tdtyp.ktdtyp, k.ktdtyp) << k.ixtd << k.itdind << k.adjtd << k.umuse;
    EXPECT_EQ(cmdltd.mtdfac(5), dnotst);
    EXPECT_EQ(clnttd.xtdfac(3, 2), dnotst);
    EXPECT_EQ(cmdltd.mlyfac(4), dnotst);
    EXPECT_EQ(tdvec.lpydev(700), 0.0);
    // the first 28 types are cleared, the others kept unless computed
    if (k.ktdtyp == 0) {
      EXPECT_EQ(tdtyp.mtype(1), 0);
      EXPECT_EQ(tdtyp.mtype(29), 77);
    } else {
      EXPECT_EQ(tdtyp.mtype(1), 6 + 7);
    }
  }
}

TEST(Tdset, WeekdayOfJanuaryFirst) {
  // 1 Monday .. 7 Sunday, over the whole range of years, also before 1764
  // and before 1601.
  struct {
    i32 y, w;
  } cases[] = {{1, 1},    {100, 5},  {101, 6},  {1500, 1}, {1501, 2}, {1600, 6},
               {1601, 1}, {1700, 5}, {1752, 6}, {1763, 6}, {1764, 7}, {1900, 1},
               {2000, 6}, {2001, 1}, {2024, 1}, {2100, 5}};
  for (const auto& k : cases) EXPECT_EQ(jan1wd(k.y), k.w) << k.y;
}

TEST(Setapt, FirstAndLaterComponents) {
  mq11.cmppos.fill(0);
  mq11.cmppos(1) = notset;
  spnset(foscmn.posfob, 13);
  spnset(foscmn.poslob, 132);
  idat b;
  b(1) = 1991;
  b(2) = 1;
  setapt(12, 12, foscmn.posfob, foscmn.poslob, b, 12);
  const i32 want1[6] = {12, 12, 1, 13, 132, 144};
  for (i32 k = 1; k <= 6; ++k) EXPECT_EQ(mq11.cmppos(k), want1[k - 1]) << k;
  EXPECT_EQ(mq11.cmpfsp(3), 1990);
  EXPECT_EQ(mq11.cmpfsp(4), 1);
  // a second component with 6 backcasts
  spnset(fctcmn.nbcst, 6);
  spnset(fctcmn.nfcst, 12);
  spnset(fctcmn.bgext, 1, 1990);
  spnset(fctcmn.bgext, 2, 7);
  setapt(6, 12, foscmn.posfob, foscmn.poslob, b, 12);
  const i32 want2[6] = {12, 6, 7, 13, 132, 144};
  for (i32 k = 1; k <= 6; ++k) EXPECT_EQ(mq11.cmppos(k), want2[k - 1]) << k;
  EXPECT_EQ(mq11.cmpfsp(1), 1990);
  EXPECT_EQ(mq11.cmpfsp(2), 7);
  mq11.cmppos.fill(0);
}

}  // namespace
}  // namespace tvka
