#include "records/registry.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "records/codes.h"
#include "util/errors.h"

namespace tvka {

namespace {

#define TVKA_CHECK(name, owner, cls)                                       \
  static_assert(std::is_trivially_copyable_v<decltype(tvka::name)> &&        \
                    std::is_standard_layout_v<decltype(tvka::name)>,         \
                "a record is copied and reset byte for byte: " #name);       \
  static_assert(((cls) & (rcrun | rccarry | rcscratch)) == rcrun ||          \
                    ((cls) & (rcrun | rccarry | rcscratch)) == rccarry ||    \
                    ((cls) & (rcrun | rccarry | rcscratch)) == rcscratch,    \
                "one lifetime class per record: " #name);                   \
  static_assert(((cls) & rcsnap) == 0 || ((cls) & rcrun) != 0,               \
                "only records reset for each run are part of the snapshots: " #name);
TVKA_RECORDS(TVKA_CHECK)
#undef TVKA_CHECK

enum recid : i32 {
#define TVKA_ID(name, owner, cls) rid_##name,
  TVKA_RECORDS(TVKA_ID)
#undef TVKA_ID
  rid_n
};

// The default instance of each record's type (util/dflt.h).
const void* const dftof[rid_n] = {
#define TVKA_DFT(name, owner, cls) &dflt<std::remove_cv_t<decltype(tvka::name)>>(),
    TVKA_RECORDS(TVKA_DFT)
#undef TVKA_DFT
};

using keep = keptinfo;
constexpr keep kept[] = {
#define TVKA_KEEP(rec, fld) {rid_##rec, offsetof(decltype(rec), fld), sizeof(rec.fld), true},
    TVKA_CARRY(TVKA_KEEP)
#undef TVKA_KEEP
#define TVKA_KEEP(rec, fld) {rid_##rec, offsetof(decltype(rec), fld), sizeof(rec.fld), false},
    TVKA_STAGE(TVKA_KEEP)
#undef TVKA_KEEP
};
constexpr i32 nkept = static_cast<i32>(sizeof(kept) / sizeof(kept[0]));

constexpr bool keptok() {
  for (i32 i = 0; i < nkept; ++i)
    for (i32 j = i + 1; j < nkept; ++j)
      if (kept[i].rec == kept[j].rec && kept[i].off == kept[j].off) return false;
  return true;
}
static_assert(keptok(), "a field is kept once");

// The fields of the span and pass state (TVKA_SPANF), each a spnfld.
template <class T>
constexpr bool isspnf = false;
template <class T>
constexpr bool isspnf<spnfld<T>> = true;
#define TVKA_SPNCHK(rec, fld)                                            \
  static_assert(isspnf<decltype(rec.fld)>,                              \
                "a field of the span and pass state is a spnfld: " #rec "." #fld);
TVKA_SPANF(TVKA_SPNCHK)
#undef TVKA_SPNCHK
constexpr keep spanf[] = {
#define TVKA_SPNF1(rec, fld) {rid_##rec, offsetof(decltype(rec), fld), sizeof(rec.fld), false},
    TVKA_SPANF(TVKA_SPNF1)
#undef TVKA_SPNF1
};
constexpr i32 nspanf = static_cast<i32>(sizeof(spanf) / sizeof(spanf[0]));

constexpr keep runf0[] = {
#define TVKA_RUNF1(rec, fld) {rid_##rec, offsetof(decltype(rec), fld), sizeof(rec.fld), false},
    TVKA_RUNF(TVKA_RUNF1)
#undef TVKA_RUNF1
};
constexpr i32 nrunf0 = static_cast<i32>(sizeof(runf0) / sizeof(runf0[0]));

// The kept fields in order of record and place, and where those of each
// record begin (kix.first[r] .. kix.first[r + 1] - 1).
struct keptix {
  keep k[nkept];
  i32 first[rid_n + 1];
};
constexpr keptix mkix() {
  keptix x{};
  for (i32 i = 0; i < nkept; ++i) {
    i32 j = i;
    while (j > 0 && (x.k[j - 1].rec > kept[i].rec ||
                     (x.k[j - 1].rec == kept[i].rec && x.k[j - 1].off > kept[i].off))) {
      x.k[j] = x.k[j - 1];
      --j;
    }
    x.k[j] = kept[i];
  }
  i32 i = 0;
  for (i32 r = 0; r <= rid_n; ++r) {
    while (i < nkept && x.k[i].rec < r) ++i;
    x.first[r] = i;
  }
  return x;
}
constexpr keptix kix = mkix();

constexpr std::size_t recsz[rid_n] = {
#define TVKA_SZ(name, owner, cls) sizeof(tvka::name),
    TVKA_RECORDS(TVKA_SZ)
#undef TVKA_SZ
};
constexpr unsigned clsof[rid_n] = {
#define TVKA_CLS(name, owner, cls) (cls),
    TVKA_RECORDS(TVKA_CLS)
#undef TVKA_CLS
};
constexpr recown ownof[rid_n] = {
#define TVKA_OWN(name, owner, cls) (owner),
    TVKA_RECORDS(TVKA_OWN)
#undef TVKA_OWN
};

// The large areas that the resets bring back only as far as their mark
// says that anything may have written them since (lazyinfo in
// records/registry.h; the rest holds its defaults).  The writers of an area
// set its mark; the mark's record is reset with its class, so that the next
// reset again brings back only what is written after it.  A whole record
// that most runs never write is one column with a 0/1 mark
// (records/marks.h).
using lazy = lazyinfo;
#define TVKA_WHOLE(name, mark, fld) \
  {rid_##name, 0, sizeof(name##_t), 1, rid_##mark, offsetof(mark##_t, fld)}
// Fields first .. last of a record (in order of place, nothing between them
// that is not theirs) as one column with a 0/1 mark.
#define TVKA_FIELDS(name, first, last, mark, fld)                                         \
  {rid_##name, offsetof(name##_t, first),                                                 \
   offsetof(name##_t, last) + sizeof(name##_t::last) - offsetof(name##_t, first), 1, \
   rid_##mark, offsetof(mark##_t, fld)}
// Where the ARMA areas of the snapshots end and begin.
constexpr std::size_t acvend = offsetof(ssprp_t, armacv) + sizeof(acvarr);
constexpr std::size_t rvacv = offsetof(ssrv_t, m) + offsetof(ssprp_t, armacv);
static_assert(sizeof(acvarr) == sizeof(double) * acvarr::n1 * acvarr::n2);
constexpr lazy lazies[] = {
    {rid_ssprp, offsetof(ssprp_t, armacv), sizeof(double) * acvarr::n1, acvarr::n2, rid_snptch,
     offsetof(snptch_t, nprp)},
    {rid_ssrv, rvacv, sizeof(double) * acvarr::n1, acvarr::n2, rid_snptch,
     offsetof(snptch_t, nrv)},
    // the rest of the two snapshots, before and after their ARMA areas
    {rid_ssprp, 0, offsetof(ssprp_t, armacv), 1, rid_snptch, offsetof(snptch_t, prpw)},
    {rid_ssprp, acvend, sizeof(ssprp_t) - acvend, 1, rid_snptch, offsetof(snptch_t, prpw)},
    {rid_ssrv, 0, rvacv, 1, rid_snptch, offsetof(snptch_t, rvw)},
    {rid_ssrv, rvacv + sizeof(acvarr), sizeof(ssrv_t) - rvacv - sizeof(acvarr), 1, rid_snptch,
     offsetof(snptch_t, rvw)},
    TVKA_WHOLE(revdta, runtch, revdta),
    TVKA_WHOLE(otlwk, runtch, otlwk),
    TVKA_WHOLE(xrgwrk, runtch, xrgwrk),
    TVKA_WHOLE(tdvec, runtch, tdvec),
    TVKA_WHOLE(ssvec, runtch, ssvec),
    TVKA_WHOLE(arimwk, runtch, arimwk),
    TVKA_WHOLE(usrbak, runtch, usrbak),
    // the regression's and the estimation's work areas of the model record:
    // the packed matrices, and the exact-AR work area with [X:y]
    TVKA_FIELDS(cmdldt, gpgmat, xpxchl, runtch, cmdlwk),
    TVKA_FIELDS(cmdldt, exwork, xy, runtch, cmdlwk),
    // the user regressors of the model and of the irregular regression
    TVKA_FIELDS(armadp, usrx, usrx, runtch, usrx),
    TVKA_FIELDS(clntrg, xusrdt, xusrdt, runtch, xusrdt),
    TVKA_WHOLE(agreg, invtch, agreg),
    TVKA_WHOLE(cmpsum, invtch, cmpsum),
};
#undef TVKA_WHOLE
#undef TVKA_FIELDS
constexpr i32 nlazy = static_cast<i32>(sizeof(lazies) / sizeof(lazies[0]));

// Where a mark may live so that no reset clears it while its area may still
// differ from its defaults: in a record listed after the area (a reset of
// every record in order clears the mark after the area) and of the same
// lifetime class (reset together with it); of the area's owner or of run
// control, whose records no reset by owner covers; and part of the
// snapshots only if the area is (a restored mark must not narrow below what
// was written after the snapshot).  No lazy area overlaps a field that
// carries from run to run (TVKA_CARRY), which its reset must leave though
// the mark is cleared; a field kept through the resets within a run
// (TVKA_STAGE) may lie in one: the reset of a run brings it back as far as
// the mark says, the resets within a run leave it either way.
constexpr bool lazyok() {
  constexpr unsigned life = rcrun | rccarry | rcscratch;
  for (i32 i = 0; i < nlazy; ++i) {
    const lazy& z = lazies[i];
    if (z.mrec <= z.rec || (clsof[z.mrec] & life) != (clsof[z.rec] & life)) return false;
    if (ownof[z.mrec] != ownof[z.rec] && ownof[z.mrec] != owrun) return false;
    if ((clsof[z.mrec] & rcsnap) != 0 && (clsof[z.rec] & rcsnap) == 0) return false;
    if (z.moff + sizeof(i32) > recsz[z.mrec]) return false;
    const std::size_t end = z.off + z.colsz * static_cast<std::size_t>(z.ncol);
    if (z.ncol < 1 || end > recsz[z.rec]) return false;
    for (i32 k = kix.first[z.rec]; k < kix.first[z.rec + 1]; ++k)
      if (kix.k[k].lrun && kix.k[k].off < end && z.off < kix.k[k].off + kix.k[k].len)
        return false;
    for (i32 j = 0; j < i; ++j)
      if (lazies[j].rec == z.rec &&
          lazies[j].off < end &&
          z.off < lazies[j].off + lazies[j].colsz * static_cast<std::size_t>(lazies[j].ncol))
        return false;
  }
  return true;
}
static_assert(lazyok(), "a lazy area and its mark as the resets need them");

// The run's fields: those of TVKA_RUNF and the fields of the span and pass
// state that lie in carried records (the rest of that state lies in run
// records, which the reset of each run brings back whole).
constexpr i32 nspanc() {
  i32 n = 0;
  for (i32 i = 0; i < nspanf; ++i)
    if (clsof[spanf[i].rec] & rccarry) ++n;
  return n;
}
constexpr i32 nrunf = nrunf0 + nspanc();
struct runfs {
  keep k[nrunf];
};
constexpr runfs mkrunf() {
  runfs x{};
  i32 n = 0;
  for (i32 i = 0; i < nrunf0; ++i) x.k[n++] = runf0[i];
  for (i32 i = 0; i < nspanf; ++i)
    if (clsof[spanf[i].rec] & rccarry) x.k[n++] = spanf[i];
  return x;
}
constexpr runfs runfx = mkrunf();
constexpr const keep* runf = runfx.k;

// No field of the span and pass state carries from run to run (TVKA_CARRY):
// the reset of each run brings every one of them back (some are kept
// through the resets of a stage within the run, TVKA_STAGE), and only its
// owner writes them.
constexpr bool spanok() {
  for (i32 i = 0; i < nspanf; ++i) {
    for (i32 j = 0; j < nkept; ++j)
      if (kept[j].lrun && kept[j].rec == spanf[i].rec && kept[j].off < spanf[i].off + spanf[i].len &&
          spanf[i].off < kept[j].off + kept[j].len)
        return false;
    if ((clsof[spanf[i].rec] & (rcrun | rccarry)) == 0) return false;
    for (i32 j = i + 1; j < nspanf; ++j)
      if (spanf[j].rec == spanf[i].rec && spanf[j].off == spanf[i].off) return false;
  }
  return true;
}
static_assert(spanok(), "the span and pass state belongs to one run, each field named once");

// The run's fields are fields of carried records, each named once, and lie
// in no lazy area (whose mark is reset with the whole record).
constexpr bool runfok() {
  for (i32 i = 0; i < nrunf; ++i) {
    if (clsof[runf[i].rec] != rccarry) return false;
    if (runf[i].off + runf[i].len > recsz[runf[i].rec]) return false;
    for (i32 j = i + 1; j < nrunf; ++j)
      if (runf[j].rec == runf[i].rec && runf[j].off == runf[i].off) return false;
    for (i32 j = 0; j < nlazy; ++j)
      if (lazies[j].rec == runf[i].rec) return false;
  }
  return true;
}
static_assert(runfok(), "the run's fields are fields of carried records, named once");

// The value of the mark of lazy area i.
i32 markof(i32 i) {
  i32 m;
  std::memcpy(&m, static_cast<const unsigned char*>(rectab[lazies[i].mrec].addr) + lazies[i].moff,
              sizeof m);
  return m;
}

// The columns of each lazy area that a reset brings back, taken before the
// reset begins (it resets the marks as it goes).
struct lzycol {
  i32 c[nlazy];
  explicit lzycol(bool all) {
    for (i32 i = 0; i < nlazy; ++i) {
      const i32 m = markof(i);
      c[i] = all || m < 0 || m > lazies[i].ncol ? lazies[i].ncol : m;
    }
  }
};

// The bytes of record r that a reset leaves, in order of place: its kept
// fields (as its reset keeps them) and the unmarked columns of its lazy
// areas, which overlap where a field kept within a run lies in a lazy area
// (lazyok): the reset leaves their union.
struct holes {
  std::size_t off[nkept + nlazy];
  std::size_t len[nkept + nlazy];
  i32 n = 0;
  void add(std::size_t o, std::size_t l) {
    if (l == 0) return;
    i32 j = n++;
    while (j > 0 && off[j - 1] > o) {
      off[j] = off[j - 1];
      len[j] = len[j - 1];
      --j;
    }
    off[j] = o;
    len[j] = l;
  }
};

// Most of a record's default is zero: a reset writes zeros where its
// default is zero and copies the default only over the blocks of dfblk
// bytes that hold another byte.  Which blocks those are is learnt from the
// default instance the first time a reset covers the block (blkst), and
// never changes after, so that no reset reads the default's zero blocks
// again and one that covers few bytes reads only those.
constexpr std::size_t dfblk = 512;
// The first block of each record in blkst.
struct blkix {
  std::size_t first[rid_n + 1];
};
constexpr blkix mkblk() {
  blkix x{};
  for (i32 r = 0; r < rid_n; ++r) x.first[r + 1] = x.first[r] + (recsz[r] + dfblk - 1) / dfblk;
  return x;
}
constexpr blkix bix = mkblk();
enum blkstt : unsigned char { bknew = 0, bkzero = 1, bkdflt = 2 };
constinit unsigned char blkst[bix.first[rid_n]]{};

// Whether the n bytes at p are all zero.
bool allzero(const unsigned char* p, std::size_t n) {
  std::uint64_t acc = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    acc |= w;
  }
  for (; i < n; ++i) acc |= p[i];
  return acc == 0;
}

// Whether block k of the default d of record r (n bytes) is all zero.
bool blkzro(i32 r, const unsigned char* d, std::size_t n, std::size_t k) {
  unsigned char& st = blkst[bix.first[r] + k];
  if (st == bknew) {
    const std::size_t at = k * dfblk;
    st = allzero(d + at, n - at < dfblk ? n - at : dfblk) ? bkzero : bkdflt;
  }
  return st == bkzero;
}

// n bytes at p to zero; the pieces that are zero already are only read,
// so that a reset leaves the memory a run did not write as it was.
constexpr std::size_t zpiece = 1024;
constexpr unsigned char zeros[zpiece] = {};
void zput(unsigned char* p, std::size_t n) {
  for (std::size_t at = 0; at < n; at += zpiece) {
    const std::size_t len = n - at < zpiece ? n - at : zpiece;
    if (std::memcmp(p + at, zeros, len) != 0) std::memset(p + at, 0, len);
  }
}

// Bytes lo .. hi - 1 of record r to their defaults: zeros over the zero
// blocks of its default, a copy of the default over the others.
void dftput(i32 r, std::size_t lo, std::size_t hi) {
  unsigned char* live = static_cast<unsigned char*>(rectab[r].addr);
  const unsigned char* d = static_cast<const unsigned char*>(dftof[r]);
  const std::size_t n = rectab[r].size;
  std::size_t pos = lo;
  while (pos < hi) {
    const bool z = blkzro(r, d, n, pos / dfblk);
    std::size_t e = (pos / dfblk + 1) * dfblk;
    while (e < hi && blkzro(r, d, n, e / dfblk) == z) e += dfblk;
    if (e > hi) e = hi;
    if (z)
      zput(live + pos, e - pos);
    else
      std::memcpy(live + pos, d + pos, e - pos);
    pos = e;
  }
}

#ifdef TVKA_RSTCHK
// The check of the marks (the build option TVKA_RSTCHK, on under the
// sanitizers): before a reset leaves the unmarked columns of a lazy area of
// record r, they must still hold their defaults; a writer that wrote them
// without setting the mark is an internal error that names the record.
void lzychk(i32 r, const lzycol& lc) {
  const unsigned char* live = static_cast<const unsigned char*>(rectab[r].addr);
  const unsigned char* d = static_cast<const unsigned char*>(dftof[r]);
  for (i32 i = 0; i < nlazy; ++i) {
    if (lazies[i].rec != r) continue;
    const std::size_t lo = lazies[i].off + lazies[i].colsz * static_cast<std::size_t>(lc.c[i]);
    const std::size_t hi = lazies[i].off + lazies[i].colsz * static_cast<std::size_t>(lazies[i].ncol);
    if (std::memcmp(live + lo, d + lo, hi - lo) != 0)
      interr((std::string("a lazy area of the record ") + rectab[r].name +
              " was written without its mark")
                 .c_str());
  }
}
#endif

// Which kept fields a reset leaves: none (the test reset, the reset of the
// invocation), those that carry from run to run (the reset of a run), or
// all (the resets of a stage within a run).
enum keepby { kpnone, kprun, kpall };

// Record r to its defaults; its kept fields are left as they are as k says,
// and the columns of its lazy areas past those of lc in every case.
void rstid(i32 r, keepby k, const lzycol& lc) {
#ifdef TVKA_RSTCHK
  lzychk(r, lc);
#endif
  holes h;
  if (k != kpnone)
    for (i32 i = kix.first[r]; i < kix.first[r + 1]; ++i)
      if (k == kpall || kix.k[i].lrun) h.add(kix.k[i].off, kix.k[i].len);
  for (i32 i = 0; i < nlazy; ++i)
    if (lazies[i].rec == r) {
      const std::size_t done = lazies[i].colsz * static_cast<std::size_t>(lc.c[i]);
      h.add(lazies[i].off + done,
            lazies[i].colsz * static_cast<std::size_t>(lazies[i].ncol) - done);
    }
  std::size_t pos = 0;
  for (i32 i = 0; i <= h.n; ++i) {
    dftput(r, pos, i < h.n ? h.off[i] : rectab[r].size);
    if (i < h.n && h.off[i] + h.len[i] > pos) pos = h.off[i] + h.len[i];
  }
}

// The classes whose records are still as the program image left them
// (rstimg): the next reset of such a class has nothing to write.  Any
// other reset or a restored snapshot ends it.
unsigned imgcls = 0;

i32 ridof(const void* rec) {
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].addr == rec) return r;
  interr("a record that is not in the registry");
}

}  // namespace

void reccpy(void* dst, const void* src, i32 rid) {
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  // the fields of the span and pass state in this record, in order of place
  std::size_t off[nspanf], len[nspanf];
  i32 n = 0;
  for (i32 i = 0; i < nspanf; ++i) {
    if (spanf[i].rec != rid) continue;
    i32 j = n++;
    while (j > 0 && off[j - 1] > spanf[i].off) {
      off[j] = off[j - 1];
      len[j] = len[j - 1];
      --j;
    }
    off[j] = spanf[i].off;
    len[j] = spanf[i].len;
  }
  std::size_t at = 0;
  for (i32 k = 0; k < n; ++k) {
    std::memcpy(d + at, s + at, off[k] - at);
    at = off[k] + len[k];
  }
  std::memcpy(d + at, s + at, rectab[rid].size - at);
}

const recinfo rectab[] = {
#define TVKA_TAB(name, owner, cls) {#name, owner, cls, static_cast<void*>(&name), sizeof(name)},
    TVKA_RECORDS(TVKA_TAB)
#undef TVKA_TAB
};
const i32 nrecs = rid_n;
const keptinfo* const kepttab = kept;
const i32 nkepts = nkept;
const keptinfo* const runftab = runf;
const i32 nrunfs = nrunf;
const lazyinfo* const lazytab = lazies;
const i32 nlazys = nlazy;

void rstimg() { imgcls = rcrun | rccarry; }

void rstall() {
  imgcls = 0;
  const lzycol all(true);
  for (i32 r = 0; r < rid_n; ++r) rstid(r, kpnone, all);
  errbnd();
}

void rstinv() {
  const bool img = (imgcls & rccarry) != 0;
  imgcls &= ~static_cast<unsigned>(rccarry);
  if (!img) {
    const lzycol lc(false);
    for (i32 r = 0; r < rid_n; ++r)
      if (rectab[r].cls & rccarry) rstid(r, kpnone, lc);
  }
  errbnd();
}

void rstrun() {
  const bool img = (imgcls & rcrun) != 0;
  imgcls = 0;
  if (img) return;
  const lzycol lc(false);
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].cls & rcrun) rstid(r, kprun, lc);
  for (i32 i = 0; i < nrunf; ++i) dftput(runf[i].rec, runf[i].off, runf[i].off + runf[i].len);
}

void rstown(recown owner) {
  imgcls = 0;
  const lzycol lc(false);
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].owner == owner) rstid(r, kpall, lc);
}

void rstrec(const void* rec) {
  imgcls = 0;
  rstid(ridof(rec), kpall, lzycol(false));
}

void snapsv(snapst& s) {
  std::size_t pos = 0;
  for (i32 r = 0; r < rid_n; ++r) {
    if (!(rectab[r].cls & rcsnap)) continue;
    std::memcpy(s.b + pos, rectab[r].addr, rectab[r].size);
    pos += rectab[r].size;
  }
}

void snaprs(const snapst& s) {
  imgcls = 0;
  std::size_t pos = 0;
  for (i32 r = 0; r < rid_n; ++r) {
    if (!(rectab[r].cls & rcsnap)) continue;
    std::memcpy(rectab[r].addr, s.b + pos, rectab[r].size);
    pos += rectab[r].size;
  }
}

void errbnd() {
  errsrc_t s;
  s.sspsvl = &csvllg.svltab(sk_slidingspans_pct);
  s.hstsvl = &csvllg.svltab(sk_history_asa);
  s.nhstsv = sk_history_asp - sk_history_asa + 1;
  s.ispan = &ssft.ispan;
  s.nrv = &revcmn.nrv;
  errsrc(s);
}

}  // namespace tvka
