#include "util/fio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/farr.h"

namespace tvka {
namespace {

std::string tmpname(const char* leaf) {
  char dir[] = "/tmp/tvkautilXXXXXX";
  const char* d = mkdtemp(dir);
  return std::string(d ? d : "/tmp") + "/" + leaf;
}

TEST(Fio, RecordsWrittenAndReadBack) {
  const std::string f = tmpname("recs.txt");
  ASSERT_TRUE(uopen(30, f.data(), -1, 'n'));
  uput(30, "first");
  ublank(30);
  uput(30, "abcdefghij", 4);
  uput(30, "0123456789");
  uclose(30);
  EXPECT_FALSE(uopen(31, f.data(), -1, 'n'));  // must not exist yet
  EXPECT_TRUE(fexist(f.data(), -1));
  // a name may come blank-padded
  std::string padded = f + "   ";
  ASSERT_TRUE(uopen(31, padded.data(), static_cast<int>(padded.size()), 'r'));
  char buf[7];
  bool lng = true;
  EXPECT_EQ(uget(31, buf, 6, &lng), 5);
  EXPECT_STREQ(buf, "first");
  EXPECT_FALSE(lng);
  EXPECT_EQ(uget(31, buf, 6, &lng), 0);
  EXPECT_EQ(uget(31, buf, 6, &lng), 4);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(uget(31, buf, 6, &lng), 6);  // cut to cap, the rest skipped
  EXPECT_TRUE(lng);
  EXPECT_STREQ(buf, "012345");
  EXPECT_EQ(uget(31, buf, 6, &lng), -1);
  urewind(31);
  EXPECT_EQ(uget(31, buf, 6), 5);
  uclose(31);
  EXPECT_FALSE(uisopen(31));
  std::remove(f.c_str());
  rmdir(f.substr(0, f.rfind('/')).c_str());
}

std::string slurp(const std::string& f) {
  std::string s;
  if (std::FILE* in = std::fopen(f.c_str(), "rb")) {
    char b[4096];
    for (std::size_t k; (k = std::fread(b, 1, sizeof b, in)) > 0;) s.append(b, k);
    std::fclose(in);
  }
  return s;
}

// The records of a written file are gathered before they go out: in order
// across the buffer's end, a record longer than the buffer whole, all of
// them by uflush, by ufile (for a caller that uses the stream itself) and by
// the end of a process that never closed the unit.
TEST(Fio, GatheredRecordsReachTheFile) {
  const std::string f = tmpname("big.txt");
  ASSERT_TRUE(uopen(34, f.data(), -1, 'w'));
  std::string want;
  const std::string line(70, 'x'), huge(200000, 'h');
  for (int k = 0; k < 3000; ++k) {  // past 64 KB
    const std::string r = std::to_string(k) + line;
    uput(34, r.data(), static_cast<int>(r.size()));
    want += r + "\n";
  }
  uput(34, huge.data(), static_cast<int>(huge.size()));
  want += huge + "\n";
  uput(34, "last");
  want += "last\n";
  uflush();
  EXPECT_EQ(slurp(f), want);
  uput(34, "after");
  std::FILE* s = ufile(34);
  ASSERT_NE(s, nullptr);
  std::fflush(s);
  EXPECT_EQ(slurp(f), want + "after\n");
  uclose(34);
  EXPECT_EQ(slurp(f), want + "after\n");
  std::remove(f.c_str());

  const std::string g = tmpname("exit.txt");
  EXPECT_EXIT(
      {
        uopen(35, g.data(), -1, 'w');
        uput(35, "written before exit");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(slurp(g), "written before exit\n");
  std::remove(g.c_str());
  rmdir(f.substr(0, f.rfind('/')).c_str());
  rmdir(g.substr(0, g.rfind('/')).c_str());
}

TEST(Fio, MissingFilesAndClosedUnits) {
  EXPECT_FALSE(uopen(32, "/nonexistent/dir/x", -1, 'r'));
  EXPECT_FALSE(uopen(32, "   ", 3, 'w'));
  EXPECT_FALSE(uopen(32, "/tmp", -1, 'r'));  // a directory is no file
  EXPECT_FALSE(uopen(32, "/dev/zero", -1, 'r'));  // nor a device
  EXPECT_FALSE(fexist("/nonexistent/dir/x", -1));
  char buf[4];
  EXPECT_EQ(uget(33, buf, 3), -1);
  uput(33, "nowhere");  // a closed unit writes nothing
  uput(0, "nowhere");
  uput(-1, "nowhere");
  EXPECT_THROW(uopen(100, "x", 1, 'w'), internal_error);
}

// A FIFO with no writer is refused at once rather than waiting for one.
TEST(Fio, AFifoIsRefusedWithoutWaiting) {
  const std::string f = tmpname("fifo");
  ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
  EXPECT_FALSE(uopen(32, f.data(), -1, 'r'));
  EXPECT_FALSE(uisopen(32));
  std::remove(f.c_str());
  rmdir(f.substr(0, f.rfind('/')).c_str());
}

// A record too long read with skip false leaves its rest for the next read.
TEST(Fio, ARecordTooLongCanBeLeftUnread) {
  const std::string f = tmpname("long.txt");
  ASSERT_TRUE(uopen(30, f.data(), -1, 'n'));
  uput(30, "abcdefgh");
  uput(30, "ij");
  uclose(30);
  ASSERT_TRUE(uopen(31, f.data(), -1, 'r'));
  char buf[8];
  bool lng = false;
  EXPECT_EQ(uget(31, buf, 3, &lng, false), 3);
  EXPECT_TRUE(lng);
  EXPECT_EQ(uget(31, buf, 7, &lng, false), 5);
  EXPECT_EQ(std::string(buf), "defgh");
  EXPECT_FALSE(lng);
  EXPECT_EQ(uget(31, buf, 1, &lng), 1);  // skipped to the record's end
  EXPECT_TRUE(lng);
  EXPECT_EQ(uget(31, buf, 1, &lng), -1);
  uclose(31);
  std::remove(f.c_str());
  rmdir(f.substr(0, f.rfind('/')).c_str());
}

TEST(Fio, DateTextHasItsFixedLayout) {
  char d[24];
  datetext(d);
  const std::string s(d, 24);
  EXPECT_EQ(s[3], ' ');
  EXPECT_EQ(s[7], ' ');
  EXPECT_EQ(s[13], ':');
  EXPECT_EQ(s[16], ':');
  EXPECT_GE(cputim(), 0.0);
}

TEST(Farr, BoundsAreKeptAndChecked) {
  farr<int, 0, 3> p;
  p.fill(7);
  p(0) = 1;
  EXPECT_EQ(p(0), 1);
  EXPECT_THROW(p(4), internal_error);
  EXPECT_THROW(p(-1), internal_error);
  farr<double, 1, 5> x = {{1, 2, 3, 4, 5}};
  fvec<double> w = x.from(3);  // x(3..5) as w(1..3)
  EXPECT_EQ(w(1), 3.0);
  EXPECT_EQ(w.size(), 3);
  EXPECT_THROW(w(4), internal_error);
  fvec<double> s = x.sub(2, 2, 0);  // x(2..3) as s(0..1)
  EXPECT_EQ(s(1), 3.0);
  EXPECT_THROW(x.sub(4, 3), internal_error);
  EXPECT_EQ(x.from(6).size(), 0);  // the empty window just past the end
  farr2<int, 1, 2, 1, 3> m;
  m.fill(0);
  m(2, 3) = 9;
  EXPECT_EQ(m.col(3)(2), 9);
  EXPECT_EQ(m.flat()(6), 9);
  EXPECT_THROW(m(3, 1), internal_error);
  try {
    m(1, 4);
  } catch (const internal_error& e) {
    EXPECT_STREQ(e.text, "array index 4 outside its bounds 1 to 3");
  }
  ftext<4> t;
  t.set("abcdef");
  EXPECT_EQ(std::string(t.c, 4), "abcd");
  t.set("x", -1);
  EXPECT_EQ(std::string(t.c, 4), "x   ");
  EXPECT_EQ(t.used(), 1);
  EXPECT_THROW(t(5), internal_error);
}

}  // namespace
}  // namespace tvka
