// Level shifts at the last observation through whole runs of the program:
// the outlier search finds them, the regressors build them, and so the
// regression spec reads them, from the user and from a saved model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/util/mdlrt.h"

namespace tvka::runtest {
namespace {

const fs::path data = fs::path(TVKA_TESTDATA) / "runs";

const char* const head = "series{ title=\"gas\" file=\"y.dat\" start=1961.1 period=4 }\n"
                         "transform{ function=log }\n";

using testing::hasline;

// UK gas consumption, 1961.1 to 1970.4: the search for level shifts alone
// finds one at the last quarter and saves it, and the model used to stop
// its own spec with " ERROR:  Not within series".
TEST(LevelShiftAtTheEnd, SavedBySearchReadsBack) {
  tmpdir d;
  fs::copy_file(data / "ukgas-1961-1970.dat", d / "y.dat");
  const mdlrt r = saveread(d, std::string(head) + "outlier{ types=(ls) critical=3.0 }\n",
                           "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(mdl) }\n");
  ASSERT_TRUE(complete(r.a, "a")) << join(r.a.out);
  EXPECT_TRUE(hasline(split(r.amdl), "   ls1970.4")) << r.amdl;
  EXPECT_TRUE(complete(r.b, "b")) << join(r.b.out) << slurp(d / "b.err");
  EXPECT_EQ(r.bmdl, r.amdl);
}

// A level shift of the user's anywhere but at the first observation.
TEST(LevelShiftAtTheEnd, UserDates) {
  struct c {
    const char* ls;
    bool ok;
  } cases[] = {{"ls1970.4", true}, {"ls1961.2", true}, {"ls1961.1", false}, {"ls1971.1", false}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.ls);
    tmpdir d;
    fs::copy_file(data / "ukgas-1961-1970.dat", d / "y.dat");
    write(d / "u.spc", std::string(head) + "regression{ variables=(" + k.ls + ") }\n" +
                           "arima{ model=(0 1 1)(0 1 1) }\n");
    const result r = run(d.dir, {"u"});
    const lines err = split(slurp(d / "u.err"));
    if (k.ok) {
      EXPECT_TRUE(complete(r, "u")) << join(r.out) << join(err);
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_TRUE(hasline(err, " ERROR:  Not within series")) << join(err);
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
