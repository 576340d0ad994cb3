#include "util/fio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A folder of its own for a test, emptied and removed at the end.
struct tmpdir {
  std::string d;
  tmpdir() {
    char t[] = "/tmp/tvkafioXXXXXX";
    const char* p = mkdtemp(t);
    d = p ? p : "";
  }
  ~tmpdir() {
    std::error_code ec;
    if (!d.empty()) std::filesystem::remove_all(d, ec);
  }
  std::string at(const char* leaf) const { return d + "/" + leaf; }
};

void put(const std::string& f, const std::string& text) {
  std::FILE* o = std::fopen(f.c_str(), "wb");
  ASSERT_NE(o, nullptr);
  std::fwrite(text.data(), 1, text.size(), o);
  std::fclose(o);
}

unsigned long long inode(const std::string& f) {
  struct stat st;
  return lstat(f.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
}

bool islink(const std::string& f) {
  struct stat st;
  return lstat(f.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// An output file opened for writing, with and without a look at its name
// first (the run looks whether its output files exist before it opens
// them): both leave the same.  An existing regular file is replaced by a
// new one, so that another name of the old file (a hard link) keeps the old
// text; a link is followed; a directory cannot be opened.
TEST(Fio, AnOutputFileIsReplacedAlikeWithOrWithoutALookFirst) {
  enum what { none, regular, tofile, dangling, folder };
  const struct {
    what at;
    bool exists;  // what the look says
  } cases[] = {{none, false}, {regular, true}, {tofile, true}, {dangling, false}, {folder, true}};
  for (const auto& c : cases) {
    for (const bool look : {false, true}) {
      SCOPED_TRACE(std::to_string(c.at) + (look ? " looked at first" : " opened at once"));
      tmpdir t;
      const std::string f = t.at("run.out"), other = t.at("other"), target = t.at("target");
      unsigned long long old = 0;
      switch (c.at) {
        case none: break;
        case regular:
          put(f, "an old text, longer than the new one\n");
          ASSERT_EQ(link(f.c_str(), other.c_str()), 0);
          old = inode(f);
          break;
        case tofile:
          put(target, "the target's old text, longer than the new one\n");
          ASSERT_EQ(symlink(target.c_str(), f.c_str()), 0);
          break;
        case dangling: ASSERT_EQ(symlink(target.c_str(), f.c_str()), 0); break;
        case folder: ASSERT_EQ(mkdir(f.c_str(), 0700), 0); break;
      }
      if (look) {
        EXPECT_EQ(fexist(f.data(), -1), c.exists);
      }
      const bool opened = uopen(36, f.data(), -1, 'w');
      EXPECT_EQ(opened, c.at != folder);
      if (!opened) continue;
      uput(36, "new");
      uclose(36);
      switch (c.at) {
        case none: EXPECT_EQ(slurp(f), "new\n"); break;
        case regular:
          EXPECT_EQ(slurp(f), "new\n");
          EXPECT_NE(inode(f), old);
          EXPECT_EQ(slurp(other), "an old text, longer than the new one\n");
          break;
        case tofile:
        case dangling:
          EXPECT_TRUE(islink(f));
          EXPECT_EQ(slurp(target), "new\n");
          break;
        case folder: break;
      }
    }
  }
}

// A file that comes to the name after the look is replaced, not written
// through into its other name: when it came between the look and the open
// (the name was free), and when something else was at the name (a folder)
// and another call of the layer came after the look (another file opened,
// a record written), which makes the open look anew.
TEST(Fio, AFileThatCameAfterTheLookIsReplacedAsAnyOther) {
  enum { nothing, opened, written };
  const struct {
    bool folder;  // a folder at the name when it is looked at
    int between;
  } cases[] = {{false, nothing}, {false, opened}, {false, written}, {true, opened}, {true, written}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.folder) + " " + std::to_string(c.between));
    tmpdir t;
    const std::string f = t.at("run.err"), other = t.at("other"), spc = t.at("run.spc");
    put(spc, "series{ }\n");
    if (c.folder) {
      ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
    }
    if (c.between == written) {
      ASSERT_TRUE(uopen(37, t.at("log").data(), -1, 'w'));
    }
    EXPECT_EQ(fexist(f.data(), -1), c.folder);
    if (c.between == opened) {
      ASSERT_TRUE(uopen(37, spc.data(), -1, 'r'));
      uclose(37);
    } else if (c.between == written) {
      uput(37, "a record");
    }
    if (c.folder) {
      ASSERT_EQ(rmdir(f.c_str()), 0);
    }
    put(f, "came after the look\n");
    ASSERT_EQ(link(f.c_str(), other.c_str()), 0);
    ASSERT_TRUE(uopen(36, f.data(), -1, 'w'));
    uput(36, "new");
    uclose(36);
    EXPECT_EQ(slurp(f), "new\n");
    EXPECT_EQ(slurp(other), "came after the look\n");
    uclose(37);
  }
}

// The identity of a file open for reading is that of its name, for each
// file the unit opens in turn, and for a file open for writing too.
TEST(Fio, TheIdentityOfAnOpenFileIsThatOfItsName) {
  tmpdir t;
  const std::string a = t.at("a.dat"), b = t.at("b.dat"), w = t.at("w.out");
  put(a, "1\n");
  put(b, "2\n");
  fident ia, ib, iw, u;
  ASSERT_TRUE(nmfid(a.data(), -1, ia));
  ASSERT_TRUE(nmfid(b.data(), -1, ib));
  EXPECT_FALSE(ia == ib);
  ASSERT_TRUE(uopen(38, a.data(), -1, 'r'));
  ASSERT_TRUE(ufid(38, u));
  EXPECT_TRUE(u == ia);
  ASSERT_TRUE(uopen(38, b.data(), -1, 'r'));  // the unit's next file
  ASSERT_TRUE(ufid(38, u));
  EXPECT_TRUE(u == ib);
  uclose(38);
  EXPECT_FALSE(ufid(38, u));
  ASSERT_TRUE(uopen(38, w.data(), -1, 'w'));
  ASSERT_TRUE(nmfid(w.data(), -1, iw));
  ASSERT_TRUE(ufid(38, u));
  EXPECT_TRUE(u == iw);
  uclose(38);
}

// A file read back through a unit that wrote it before: records longer
// than the unit's buffer and records across its end, and the file again
// from its start.
TEST(Fio, AFileReadsBackWholeThroughTheUnitThatWroteIt) {
  tmpdir t;
  const std::string f = t.at("long.txt");
  std::vector<std::string> recs;
  for (int k = 0; k < 2000; ++k) recs.push_back(std::to_string(k) + std::string(k % 97, 'r'));
  recs.push_back(std::string(40000, 'h'));
  recs.push_back("");
  recs.push_back("last");
  ASSERT_TRUE(uopen(39, f.data(), -1, 'w'));
  for (const auto& r : recs) uput(39, r.data(), static_cast<int>(r.size()));
  uclose(39);
  ASSERT_TRUE(uopen(39, f.data(), -1, 'r'));
  std::vector<char> buf(50000);
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& r : recs) {
      ASSERT_EQ(uget(39, buf.data(), 50000), static_cast<int>(r.size()));
      ASSERT_EQ(std::string(buf.data()), r);
    }
    EXPECT_EQ(uget(39, buf.data(), 50000), -1);
    urewind(39);
  }
  uclose(39);
}

// A stream open for reading that a unit lets go (uattach) goes on reading
// its own file while the unit writes another.
TEST(Fio, AStreamLetGoKeepsReadingItsFile) {
  tmpdir t;
  const std::string in = t.at("in.txt"), out = t.at("out.txt");
  std::string text;
  for (int k = 0; k < 3000; ++k) text += std::to_string(k) + "\n";
  put(in, text);
  ASSERT_TRUE(uopen(40, in.data(), -1, 'r'));
  char buf[16];
  ASSERT_EQ(uget(40, buf, 15), 1);
  std::FILE* s = ufile(40);
  ASSERT_NE(s, nullptr);
  uattach(40, nullptr);
  ASSERT_TRUE(uopen(40, out.data(), -1, 'w'));
  const std::string junk(100, 'j');
  for (int k = 0; k < 500; ++k) uput(40, junk.data(), 100);
  std::string rest;
  for (int c; (c = std::fgetc(s)) != EOF;) rest += static_cast<char>(c);
  EXPECT_EQ(rest, text.substr(2));
  std::fclose(s);
  uclose(40);
  EXPECT_EQ(slurp(out).size(), 500u * 101u);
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
