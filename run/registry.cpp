/*
 * Resets and snapshots the records byte for byte, driven by tables expanded from the TVKA_RECORDS
 * and TVKA_KEPT lists. A record's place in the first list is its number, which rectab, dftof and
 * the kept-field index share. The resets choose records by class, owner or address and pass them
 * to rstid, which copies the default instance over the live one; rstall and rstinv overwrite kept
 * fields too, the other resets spare them. Snapshots pack the rcsnap records end to end in list
 * order.
 */
#include "run/registry.h"

#include <cstring>
#include <type_traits>

#include "run/errors.h"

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
#define TVKA_KEEP(rec, fld) {rid_##rec, offsetof(decltype(rec), fld), sizeof(rec.fld)},
    TVKA_KEPT(TVKA_KEEP)
#undef TVKA_KEEP
};
constexpr i32 nkept = static_cast<i32>(sizeof(kept) / sizeof(kept[0]));

// A field listed twice would make the gap length off - pos in rstid wrap to a huge unsigned value.
constexpr bool keptok() {
  for (i32 i = 0; i < nkept; ++i)
    for (i32 j = i + 1; j < nkept; ++j)
      if (kept[i].rec == kept[j].rec && kept[i].off == kept[j].off) return false;
  return true;
}
static_assert(keptok(), "a field is kept once");

// The kept fields in order of record and place, and where those of each
// record begin (kix.first[r] .. kix.first[r + 1] - 1).
struct keptix {
  keep k[nkept];
  i32 first[rid_n + 1];
};
// Insertion sort by record, then offset, since rstid walks the fields upwards.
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
  // Runs to rid_n inclusive to give the last record an end. Kept fields in records 0, 2 and 2 give
  // first = 0, 1, 1, 3, so record 1 has an empty range.
  for (i32 r = 0; r <= rid_n; ++r) {
    while (i < nkept && x.k[i].rec < r) ++i;
    x.first[r] = i;
  }
  return x;
}
constexpr keptix kix = mkix();

// Record r to its defaults; with lkeep its kept fields are left as they are.
void rstid(i32 r, bool lkeep) {
  unsigned char* live = static_cast<unsigned char*>(rectab[r].addr);
  const unsigned char* d = static_cast<const unsigned char*>(dftof[r]);
  const std::size_t n = rectab[r].size;
  std::size_t pos = 0;
  // Copies only the gaps between kept fields: with 24 bytes and a kept field of 4 at offset 8,
  // bytes 0 to 7 are copied here and 12 to 23 by the last memcpy.
  if (lkeep) {
    for (i32 i = kix.first[r]; i < kix.first[r + 1]; ++i) {
      std::memcpy(live + pos, d + pos, kix.k[i].off - pos);
      pos = kix.k[i].off + kix.k[i].len;
    }
  }
  std::memcpy(live + pos, d + pos, n - pos);
}

// Matches by address, so the caller must pass the live record itself, not a copy.
i32 ridof(const void* rec) {
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].addr == rec) return r;
  interr("a record that is not in the registry");
}

}  // namespace

const recinfo rectab[] = {
#define TVKA_TAB(name, owner, cls) {#name, owner, cls, static_cast<void*>(&name), sizeof(name)},
    TVKA_RECORDS(TVKA_TAB)
#undef TVKA_TAB
};
const i32 nrecs = rid_n;
const keptinfo* const kepttab = kept;
const i32 nkepts = nkept;

void rstall() {
  for (i32 r = 0; r < rid_n; ++r) rstid(r, false);
  errbnd();
}

void rstinv() {
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].cls & rccarry) rstid(r, false);
  errbnd();
}

void rstrun() {
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].cls & rcrun) rstid(r, true);
}

void rstown(recown owner) {
  for (i32 r = 0; r < rid_n; ++r)
    if (rectab[r].owner == owner) rstid(r, true);
}

void rstrec(const void* rec) { rstid(ridof(rec), true); }

// Whole records are saved, kept fields included.
void snapsv(snapst& s) {
  std::size_t pos = 0;
  for (i32 r = 0; r < rid_n; ++r) {
    if (!(rectab[r].cls & rcsnap)) continue;
    std::memcpy(s.b + pos, rectab[r].addr, rectab[r].size);
    pos += rectab[r].size;
  }
}

// Needs a snapshot filled by snapsv; the same walk over rectab brings pos to the same offset for
// each record.
void snaprs(const snapst& s) {
  std::size_t pos = 0;
  for (i32 r = 0; r < rid_n; ++r) {
    if (!(rectab[r].cls & rcsnap)) continue;
    std::memcpy(rectab[r].addr, s.b + pos, rectab[r].size);
    pos += rectab[r].size;
  }
}

}  // namespace tvka
