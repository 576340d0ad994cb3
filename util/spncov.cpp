/*
 * Tests whether one dated run lies inside another and words the reasons when it does not. Both
 * public functions reduce the two start dates to one offset, taken from dfdate, and compare
 * lengths against it. The messages are built in fixed buffers and go out as pairs of lines through
 * put2.
 */
#include "util/spncov.h"

#include <cstring>

#include "util/errors.h"
#include "util/fio.h"

namespace tvka {

bool chkcvr(const idate& astart, i32 alen, const idate& rstart, i32 rlen, i32 sp) {
  // With alen 120 and rlen 24, an offset of 96 is still covered (96 + 24 = 120) and 97 is not.
  i32 off = 0;
  dfdate(rstart, astart, sp, off);
  // the sum in 64 bits: a distance held at its bound by dfdate stays one
  return off >= 0 && rlen > 0 && alen >= static_cast<long long>(off) + rlen;
}

namespace {

// A two-line coverage message being assembled.
struct cvline {
  char b[400];
  i32 n = 0;
  cvline& a(const char* s, i32 len = -1) {
    if (len < 0) len = static_cast<i32>(std::strlen(s));
    // Text past the buffer's end is cut; no terminating zero is stored, so n must travel with b.
    if (len > static_cast<i32>(sizeof b) - n) len = static_cast<i32>(sizeof b) - n;
    std::memcpy(b + n, s, static_cast<std::size_t>(len));
    n += len;
    return *this;
  }
};

// The date moved by k periods, written as text.
void datxt(const idate& d, i32 k, i32 sp, ftext<10>& buf, i32& len) {
  idate m;
  addate(d, sp, k, m);
  buf.blank();
  wrtdat(m, sp, buf, len);
}

void put2(const cvline& l1, const cvline& l2) {
  errrec(l1.b, l1.n);
  errrec(l2.b, l2.n);
}

}  // namespace

void cvrerr(const char* aname, const idate& astart, i32 alen, const char* rname,
            const idate& rstart, i32 rlen, i32 sp, i32 an, i32 rn) {
  if (an < 0) an = static_cast<i32>(std::strlen(aname));
  if (rn < 0) rn = static_cast<i32>(std::strlen(rname));
  i32 off = 0;
  dfdate(rstart, astart, sp, off);
  ftext<10> d1, d2;
  i32 n1 = 0, n2 = 0;
  if (off < 0) {
    datxt(rstart, 0, sp, d1, n1);
    datxt(astart, 0, sp, d2, n2);
    cvline l1, l2;
    l1.a(" ERROR: ").a(rname, rn).a(" start date, ").a(d1.c, n1).a(", must begin on or after ");
    l2.a("        ").a(aname, an).a(" start date, ").a(d2.c, n2).a(".");
    put2(l1, l2);
  }
  // This is tested even after a start error, since a run can fail at both ends.
  if (static_cast<long long>(alen) - off < rlen) {
    datxt(rstart, rlen - 1, sp, d1, n1);
    datxt(astart, alen - 1, sp, d2, n2);
    cvline l1, l2;
    l1.a(" ERROR: ").a(rname, rn).a(" end date, ").a(d1.c, n1).a(", must end on or before ");
    l2.a("        ").a(aname, an).a(" end date, ").a(d2.c, n2).a(".");
    put2(l1, l2);
  }
  // A length of 0 puts the end date one period before the start.
  if (alen < 1) {
    datxt(astart, alen - 1, sp, d1, n1);
    datxt(astart, 0, sp, d2, n2);
    cvline l1, l2;
    l1.a(" ERROR: ").a(aname, an).a(" end date, ").a(d1.c, n1).a(", must end after ");
    l2.a("        its own start date, ").a(d2.c, n2).a(".");
    put2(l1, l2);
  }
}

}  // namespace tvka
