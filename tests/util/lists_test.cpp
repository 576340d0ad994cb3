/*
 * Exercises a packed list of strings and the typed lists that share its pointers, checking
 * contents, pointers and error texts after each kind of call. Element i occupies positions
 * ptr(i-1) to ptr(i)-1 of the buffer, counted from 1, so an empty element has two equal pointers
 * and ptr(n) is the next free position. The lst helper makes an empty list with intlst and then
 * puts, inserts and reads back through the library calls. The Captured fixture supplies the screen
 * and error file texts that the failure tests compare.
 */
#include "util/lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capture.h"

namespace tvka {
namespace {

// A small list as a record would hold it.
struct lst {
  ftext<20> buf;
  // One pointer more than the four elements allowed, since element 1 needs ptr(0) as its start.
  // The 4 given to intlst, putstr and insstr has to agree with this upper bound.
  farr<i32, 0, 4> ptr;
  i32 n = 0;
  lst() {
    buf.blank();
    // With -1 in every place, the 1s a test later reads from an empty list can only come from
    // intlst.
    ptr.fill(-1);
    intlst(4, ptr, n);
  }
  void put(const std::string& s) { putstr(s.data(), static_cast<i32>(s.size()), 4, buf, ptr, n); }
  void ins(const std::string& s, i32 i) {
    insstr(s.data(), static_cast<i32>(s.size()), i, 4, buf, ptr, n);
  }
  // eltlen comes first because it refuses a bad position before the pointers are used here.
  // Pointers count from 1 and buf.c from 0, hence the - 1: after "abc" and "de", ptr(1) is 4 and
  // element 2 is read from buf.c + 3.
  std::string get(i32 i) {
    i32 len = -1;
    eltlen(i, ptr, n, len);
    return std::string(buf.c + ptr(i - 1) - 1, static_cast<std::size_t>(len));
  }
  // The bars make borders and empty elements visible: "", "" and "z" come out as "||z".
  std::string all() {
    std::string s;
    for (i32 i = 1; i <= n; ++i) s += (i > 1 ? "|" : "") + get(i);
    return s;
  }
};

using Lists = testing::Captured;

// Pointers run 1, 4 after "abc" and 1, 4, 6 after "de". "XY" at the front makes them 1, 3, 6, 8,
// and "Q" at 3 makes them 1, 3, 6, 7, 9, with no gaps in the text.
TEST_F(Lists, PutAndInsertKeepPointersAndText) {
  lst l;
  EXPECT_EQ(l.n, 0);
  EXPECT_EQ(l.ptr(0), 1);
  EXPECT_EQ(l.ptr(1), 1);
  l.put("abc");
  EXPECT_EQ(l.n, 1);
  EXPECT_EQ(l.ptr(1), 4);
  l.put("de");
  l.ins("XY", 1);  // at the front: every element moves up
  EXPECT_EQ(l.all(), "XY|abc|de");
  l.ins("Q", 3);
  EXPECT_EQ(l.n, 4);
  EXPECT_EQ(l.all(), "XY|abc|Q|de");
  EXPECT_EQ(std::string(l.buf.c, 8), "XYabcQde");
  lst m;
  m.ins("z", 1);  // at n + 1: appends
  m.ins("y", 2);
  EXPECT_EQ(m.all(), "z|y");
}

// Pointers here are 1, 1, 1, 2. An empty element still counts toward n and gives length 0, while a
// nonempty one is padded with blanks to the full width of the receiver.
TEST_F(Lists, EmptyElementsAreRetrievable) {
  lst l;
  l.put("");
  l.put("");
  l.put("z");
  EXPECT_EQ(l.n, 3);
  EXPECT_EQ(l.all(), "||z");
  char out[5] = {'k', 'e', 'e', 'p', '\0'};
  i32 len = -1;
  getstr(l.buf, l.ptr, l.n, 2, out, 4, len);
  EXPECT_EQ(len, 0);
  EXPECT_STREQ(out, "keep");  // untouched by an empty element
  getstr(l.buf, l.ptr, l.n, 3, out, 4, len);
  EXPECT_EQ(len, 1);
  EXPECT_STREQ(out, "z   ");
}

TEST_F(Lists, DeleteMovesLaterElementsDown) {
  lst l;
  l.put("ab");
  l.put("cde");
  l.put("f");
  delstr(1, l.buf, l.ptr, l.n);
  EXPECT_EQ(l.all(), "cde|f");
  EXPECT_EQ(l.ptr(2), 5);
  delstr(2, l.buf, l.ptr, l.n);  // the last: only the count and pointers drop
  EXPECT_EQ(l.all(), "cde");
  // The "f" stays at position 4, but ptr(1) is now 4, so it lies past the end of the list and the
  // next put may overwrite it.
  EXPECT_EQ(std::string(l.buf.c, 4), "cdef");
}

TEST_F(Lists, InsptrLengthensAnElement) {
  lst l;
  l.put("ab");
  l.put("cd");
  // With false no element is added: two places are given to element 2, and the pointers go from 1,
  // 3, 5 to 1, 3, 7. The buffer is not passed, so its characters are left to the caller.
  insptr(false, 2, 2, 4, 20, l.ptr, l.n);  // i = n lengthens the last element
  EXPECT_EQ(l.n, 2);
  EXPECT_EQ(l.ptr(2), 7);
  EXPECT_THROW(insptr(false, 1, 3, 4, 20, l.ptr, l.n), run_abort);  // i = n + 1
}

struct InsFail {
  const char* what;
  i32 fill;  // elements already in the list (each 4 characters, "wxyz")
  i32 len;   // length of the new element
  i32 i;     // position
  const char* msg;
};

// Each case breaks one rule, except the last, which breaks three. "No room" needs 2 * 4 + 13 = 21
// characters where the buffer has 20, and a position is good from 1 to n + 1.
TEST_F(Lists, InsertFailuresInTheirOrder) {
  const InsFail cs[] = {
      {"position 0", 1, 1, 0,
       "\n ERROR: Not able to insert element in position   0\n         of a  1 long vector.\n\n"},
      {"position n+2", 2, 1, 4,
       "\n ERROR: Not able to insert element in position   4\n         of a  2 long vector.\n\n"},
      {"no room", 2, 13, 1, "\n ERROR: No room to add new element to vector.\n\n"},
      // full list, full buffer and a bad position: the count is checked first
      {"too many", 4, 13, 9, "\n ERROR: Too many elements for vector.\n\n"},
  };
  for (const auto& c : cs) {
    // Each case compares the whole captured text, so it needs a capture of its own, without the
    // messages of the case before.
    SetUp();
    lst l;
    for (i32 k = 0; k < c.fill; ++k) l.put("wxyz");
    const std::string before = l.all();
    const std::string s(static_cast<std::size_t>(c.len), 'q');
    EXPECT_THROW(l.ins(s, c.i), run_abort) << c.what;
    EXPECT_TRUE(fcnerr);
    EXPECT_EQ(screen(), c.msg) << c.what;
    EXPECT_EQ(errfile(), c.msg) << c.what;
    EXPECT_EQ(l.all(), before) << c.what;  // the list is unchanged
    TearDown();
  }
  // The last pass ended with TearDown, and the framework calls TearDown once more after the body,
  // so the fixture must be set up again.
  SetUp();
}

TEST_F(Lists, IndexFailures) {
  lst l;
  l.put("ab");
  char out[1];
  i32 len = 0;
  EXPECT_THROW(delstr(2, l.buf, l.ptr, l.n), run_abort);
  EXPECT_EQ(screen(), "  \n Index out of range vector\n");
  EXPECT_THROW(getstr(l.buf, l.ptr, l.n, 0, out, 1, len), run_abort);
  // "ab" needs two characters and out takes one. The element exists, so this gives the index
  // message and then a second one, where position 0 gives the index message alone.
  EXPECT_THROW(getstr(l.buf, l.ptr, l.n, 1, out, 1, len), run_abort);
  EXPECT_EQ(errfile(),
            "  \n Index out of range vector\n  \n Index out of range vector\n"
            "  \n Not able to get character string\n");
  EXPECT_THROW(eltlen(5, l.ptr, l.n, len), run_abort);
  EXPECT_NE(screen().find(" ERROR: No position  5 in   1 long character vector.\n"),
            std::string::npos);
  EXPECT_EQ(l.n, 1);
}

// A refused call leaves the list (count, pointers and characters) and the
// caller's text as they were.
TEST_F(Lists, RefusedCallsLeaveTheListUnchanged) {
  struct C {
    const char* what;
    int op;  // 0 delstr, 1 getstr, 2 eltlen, 3 insptr lengthening
    i32 i;
    const char* msg;  // the screen's last record
  } cs[] = {
      {"delstr 0", 0, 0, " Index out of range vector\n"},
      {"delstr n+1", 0, 3, " Index out of range vector\n"},
      {"getstr -1", 1, -1, " Index out of range vector\n"},
      {"getstr too long", 1, 2, " Not able to get character string\n"},
      {"eltlen n+1", 2, 3, " ERROR: No position  3 in   2 long character vector.\n"},
      {"insptr n+1", 3, 3, "         of a  2 long vector.\n\n"},
  };
  for (const auto& c : cs) {
    SetUp();
    lst l;
    l.put("ab");
    l.put("cdef");
    const std::string chars(l.buf.c, 20);
    const i32 p1 = l.ptr(1), p2 = l.ptr(2);
    char out[4] = {'k', 'e', 'e', 'p'};
    // A value no call would give as a length, so the 4 checked below must have been stored by
    // getstr.
    i32 len = -7;
    switch (c.op) {
      case 0: EXPECT_THROW(delstr(c.i, l.buf, l.ptr, l.n), run_abort) << c.what; break;
      case 1: EXPECT_THROW(getstr(l.buf, l.ptr, l.n, c.i, out, 3, len), run_abort) << c.what; break;
      case 2: EXPECT_THROW(eltlen(c.i, l.ptr, l.n, len), run_abort) << c.what; break;
      default: EXPECT_THROW(insptr(false, 2, c.i, 4, 20, l.ptr, l.n), run_abort) << c.what;
    }
    EXPECT_TRUE(fcnerr) << c.what;
    const std::string got = screen();
    ASSERT_GE(got.size(), std::strlen(c.msg)) << c.what;
    // Only the end of the text is compared, because some refusals print more than one record
    // before the one named in the table.
    EXPECT_EQ(got.substr(got.size() - std::strlen(c.msg)), c.msg) << c.what;
    EXPECT_EQ(errfile(), got) << c.what;
    EXPECT_EQ(l.n, 2) << c.what;
    EXPECT_EQ(l.ptr(0), 1) << c.what;
    EXPECT_EQ(l.ptr(1), p1) << c.what;
    EXPECT_EQ(l.ptr(2), p2) << c.what;
    EXPECT_EQ(std::string(l.buf.c, 20), chars) << c.what;
    EXPECT_EQ(std::string(out, 4), "keep") << c.what;
    if (c.op == 1 && c.i == 2) {
      EXPECT_EQ(len, 4) << c.what;  // the length was found
    }
    TearDown();
  }
  SetUp();
}

// The first match from first to last wins, in either case of letters. With abbreviations "jan"
// stops at "January", element 1; without them it must match in full and gives 2, or 5 when the
// search starts at 3. A text longer than the element fails, an empty text finds nothing even
// though element 4 is empty, and so does an empty range.
TEST_F(Lists, StrinxMatchesWholeOrAbbreviated) {
  ftext<40> buf;
  farr<i32, 0, 5> ptr;
  i32 n = 0;
  intlst(5, ptr, n);
  for (const char* s : {"January", "jan", "Feb", "", "JAN"}) {
    putstr(s, static_cast<i32>(std::strlen(s)), 5, buf, ptr, n);
  }
  struct C { bool ab; i32 first, last; const char* t; i32 want; } cs[] = {
      {true, 1, 5, "jan", 1},  {false, 1, 5, "jan", 2}, {false, 3, 5, "jan", 5},
      {true, 1, 5, "JANU", 1}, {false, 1, 5, "janu", 0}, {true, 1, 5, "Januaryx", 0},
      {true, 1, 5, "fe", 3},   {false, 1, 5, "", 0},     {true, 1, 5, "", 0},
      {true, 3, 2, "Feb", 0},
  };
  for (const auto& c : cs)
    EXPECT_EQ(strinx(c.ab, buf, ptr, c.first, c.last, c.t, static_cast<i32>(std::strlen(c.t))),
              c.want)
        << c.t << " " << c.ab;
}

// The two kinds are opposites: names ignore the case of ASCII letters but count trailing blanks,
// quoted texts keep case but ignore trailing blanks. Bytes beyond ASCII are not folded.
TEST_F(Lists, CmpstrByKind) {
  struct C { i32 kind; const char* a; const char* b; bool eq; } cs[] = {
      {cmpkname, "Abc", "abc", true},    {cmpkquote, "Abc", "abc", false},
      {cmpkquote, "abc", "abc   ", true}, {cmpkname, "abc", "abc   ", false},
      {cmpkname, "A1_z", "a1_Z", true},  {cmpkname, "\xc4", "\xe4", false},
      {cmpkquote, "", "  ", true},       {cmpkquote, "ab", "abc", false},
  };
  for (const auto& c : cs)
    EXPECT_EQ(cmpstr(c.kind, c.a, static_cast<i32>(std::strlen(c.a)), c.b,
                     static_cast<i32>(std::strlen(c.b))),
              c.eq)
        << c.a << "/" << c.b;
}

TEST_F(Lists, TypedListsShareThePointers) {
  // regression columns: a title, one real, one integer and one flag each,
  // and a block of two for the second
  ftext<30> ttl;
  farr<i32, 0, 6> ptr, tptr;
  farr<double, 1, 10> b;
  farr<i32, 1, 10> typ;
  farr<bool, 1, 10> fix;
  i32 n = 0, nt = 0;
  intlst(6, ptr, n);
  intlst(6, tptr, nt);
  // insptr must run once and before the three value inserts, since these take the place and width
  // of the new element from the pointers already moved. The titles have pointers of their own, as
  // their lengths differ from the number of values.
  auto add = [&](const char* t, fvec<const double> v, i32 code, i32 at) {
    insstr(t, static_cast<i32>(std::strlen(t)), at, 6, ttl, tptr, nt);
    insptr(true, v.size(), at, 6, 10, ptr, n);
    insdbl(v, at, ptr, n, b);
    const farr<i32, 1, 2> c = {{code, code}};
    insint(c.from(1).sub(1, v.size()), at, ptr, n, typ);
    const farr<bool, 1, 2> f = {{code > 1, code > 1}};
    inslg(f.from(1).sub(1, v.size()), at, ptr, n, fix);
  };
  const double one = 1.5;
  const farr<double, 1, 2> two = {{2.5, 3.5}};
  add("first", fvec<const double>(&one, 1, 1), 1, 1);
  add("third", two.view(), 3, 2);
  const double mid = 9.0;
  add("second", fvec<const double>(&mid, 1, 1), 2, 2);
  EXPECT_EQ(n, 3);
  // "second" goes between the others, so ptr turns from 1, 2, 4 into 1, 2, 3, 5 and the block of
  // two moves from places 2 and 3 to 3 and 4 in each typed list.
  EXPECT_EQ(ptr(3), 5);
  const double wantb[] = {1.5, 9.0, 2.5, 3.5};
  const i32 wantt[] = {1, 2, 3, 3};
  const bool wantf[] = {false, true, true, true};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(b(k), wantb[k - 1]) << k;
    EXPECT_EQ(typ(k), wantt[k - 1]) << k;
    EXPECT_EQ(fix(k), wantf[k - 1]) << k;
  }
  i32 len = 0;
  ftext<10> t;
  t.blank();
  getstr(ttl, tptr, nt, 2, t, len);
  EXPECT_EQ(std::string(t.c, 10), "second    ");
  EXPECT_THROW(insdbl(0.0, 9, ptr, n, b), run_abort);
}

}  // namespace
}  // namespace tvka
