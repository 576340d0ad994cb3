// The descriptions the file pool's messages show, from the table titles
// and the run header's words.
#include "tables/titles.h"
#include "tests/io/chanfix.h"

namespace tvka {
namespace {

// The description a saved file's messages show is the table's title text,
// its placeholders filled with the run's period and change words.
TEST_F(Channel, SavedFileDescriptions) {
  struct dcase {
    i32 code;
    i32 nper, kmode;
    bool psuadd;
    i32 fcntyp, kfrc;
    std::string desc;
  };
  const std::vector<dcase> cases = {
      {103, 12, mdmult, false, 1, notset, "month-to-month percent change in the original series"},
      {103, 4, mdadd, false, 1, notset, "quarter-to-quarter differences in the original series"},
      {103, 12, mdmult, true, 1, notset, "month-to-month differences in the original series"},
      {103, 12, mdlogadd, false, 0, notset, "month-to-month differences in the original series"},
      {161, 12, mdmult, false, 1, notset, "ratios of annual totals"},
      {161, 4, mdadd, false, 1, notset, "differences of annual totals"},
      {179, 12, mdmult, false, 1, notset, "rounded final seasonally adjusted series"},
      {179, 12, mdmult, false, 1, 1,
       "rounded final seasonally adjusted series with forced yearly totals"},
      {2, 12, mdmult, false, 1, notset, "time series data (for the span analyzed)"},
  };
  const optxin_t optxin0 = optxin;
  const lntmsc_t lntmsc0 = lntmsc;
  const armalm_t armalm0 = armalm;
  const frccmn_t frccmn0 = frccmn;
  std::string base = path("nodir/out");
  cstdc.outfil.set(base.c_str());
  cstdio.lenout = cstdc.outfil.used();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desc);
    optxin.nper = c.nper;
    optxin.kmode = c.kmode;
    lntmsc.psuadd = c.psuadd;
    armalm.fcntyp = c.fcntyp;
    frccmn.kfrc = c.kfrc;
    hdrwds();  // the run header's words, which the description uses
    i32 u = 5;
    bool ok = true;
    opnfil(true, false, c.code, u, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(u, 0);
    std::string ext(tblext(c.code));
    EXPECT_EQ(screen(), "\n ERROR: Unable to open " + c.desc + ", " + base + "." + ext + ".\n\n");
  }
  optxin = optxin0;
  lntmsc = lntmsc0;
  armalm = armalm0;
  frccmn = frccmn0;
}

}  // namespace
}  // namespace tvka
