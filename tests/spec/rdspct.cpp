/*
 * Reads a spec file by table: getfcn yields the index of the next spec, gtarg that of the next
 * argument in it, and the argument's kind letter picks the value reader. Errors gather in ok while
 * reading goes on, so one call can list many. The seasonal period is carried between arguments, so
 * a period read earlier governs later dates. The work buffers are static, so calls must not
 * overlap.
 */
#include "regarima/mdlint.h"
#include "tests/spec/rdspct.h"

#include "io/files.h"
#include "io/inpter.h"
#include "io/lex.h"
#include "records/regarima.h"
#include "spec/mdlnot.h"
#include "spec/readers.h"
#include "util/lists.h"

namespace tvka {

namespace {

constexpr rdtarg aseries[] = {{"title", 'T'}, {"name", 'n'},  {"start", 't'}, {"span", 't'},
                              {"period", 'i'}, {"data", 'd'}, {"type", 'c'}};
constexpr rdtarg aarima[] = {{"model", 'm'}, {"ar", 'A'}, {"ma", 'M'}, {"diff", 'D'},
                             {"title", 'T'}};
constexpr rdtarg aestim[] = {{"tol", 'd'}, {"maxiter", 'i'}, {"exact", 'n'}, {"save", 'n'},
                             {"print", 'n'}};
constexpr rdtarg alnt[] = {{"mode", 'c'},  {"seasonalma", 'n'}, {"trendma", 'i'},
                           {"sigmalim", 'd'}, {"print", 'n'},  {"save", 'n'},
                           {"appendfcst", 'y'}};
constexpr rdtarg aregr[] = {{"variables", 'n'}, {"b", 'v'}, {"user", 'n'}, {"start", 't'}};
constexpr rdtarg acheck[] = {{"maxlag", 'i'}, {"print", 'n'}};
constexpr rdtarg afcst[] = {{"maxlead", 'i'}, {"maxback", 'i'}};
constexpr rdtarg atrans[] = {{"function", 'n'}, {"power", 'd'}};

// The last number of a row is the length of its argument array and must be changed along with it.
constexpr rdtspc deflt[] = {
    {"series", aseries, 7},   {"arima", aarima, 5},    {"estimate", aestim, 5},
    {"lnt", alnt, 7},         {"regression", aregr, 4}, {"check", acheck, 2},
    {"forecast", afcst, 2},   {"transform", atrans, 2},
};

// The sizes are the word count and the letters without blanks: "yes" and "no" make 2 and 5.
constexpr dictab<2, 5> dyn("yes no");
constexpr dictab<4, 22> dmode("mult add pseudoadd logadd");

// A dictionary built at run time from a table of names.
struct rtdict {
  // Names stand end to end in buf, and ptr holds 1-based starts plus one closing entry: "series"
  // and "arima" give 1, 7, 12. Hence 101 entries for 100 names.
  char buf[4000];
  i32 ptr[101];
  i32 n = 0;
  template <class T>
  void build(const T* tab, i32 cnt) {
    ptr[0] = 1;
    n = 0;
    i32 p = 0;
    for (i32 k = 0; k < cnt && k < 100; ++k) {
      for (const char* s = tab[k].name; *s != '\0' && p < 4000; ++s) buf[p++] = *s;
      ptr[++n] = p + 1;
    }
  }
  dict get() const { return dict{buf, ptr, n}; }
};

}  // namespace

bool rdspct(const char* path, const rdtspc* specs, i32 nspec) {
  if (specs == nullptr) {
    specs = deflt;
    nspec = static_cast<i32>(sizeof deflt / sizeof deflt[0]);
  }
  // The same limit as in rtdict::build.
  if (nspec > 100) nspec = 100;
  mdlint();
  bool ok = true;
  i32 unit = 0;
  fopen(path, "input specification file", "OLD", unit, ok);
  if (!ok) return false;
  units.unspc = unit;
  intinp(unit);

  static rtdict sd;
  static rtdict ad;
  sd.build(specs, nspec);
  static farr<i32, 1, 200> spos;
  static farr<i32, 1, 200> apos;
  rstpos(spos.view());
  bool havesp = false;
  i32 sp = cmdl.sp;

  static farr<i32, 1, 10> iv;
  static farr<double, 1, 10> dv;
  static farr<bool, 1, 10> fx;
  static farr2<i32, 1, 2, 1, 4> dates;
  static ftext<100> nbuf;
  static farr<i32, 0, 5> nptr;
  static ftext<79> tbuf;
  static farr<i32, 0, 1> tptr;
  static farr<i32, 1, 1> cidx;

  i32 is = 0;
  while (getfcn(sd.get(), is, spos.view(), ok)) {
    const rdtspc& s = specs[is - 1];
    ad.build(s.args, s.nargs);
    // Cleared for each spec, whereas spos lasts for the file, so an argument name may recur in
    // another spec.
    rstpos(apos.view());
    i32 ia = 0;
    while (gtarg(ad.get(), ia, apos.view(), ok)) {
      i32 n = 0;
      bool rok = true;
      switch (s.args[ia - 1].kind) {
        case 'i':
          getivc('(', false, 10, iv.view(), n, rok, ok);
          // Of the built-in integer arguments just period begins with p; in a caller's table such
          // a name would also set the period.
          if (rok && n == 1 && s.args[ia - 1].name[0] == 'p') {
            sp = iv(1);
            cmdl.sp = sp;
            havesp = true;
          }
          break;
        case 'd':
          gtdpvc('(', false, 10, dv.view(), n, rok, ok);
          break;
        case 't':
          // havesp and sp are passed on to be updated: 1990.jan without a known period settles it
          // as 12.
          gtdtvc(havesp, sp, '(', false, 4, dates, n, rok, ok);
          break;
        case 'n':
          gtnmvc('(', false, 5, nbuf, nptr, n, rok, ok);
          break;
        case 'T':
          getttl('(', false, 1, tbuf, tptr, n, rok, ok);
          break;
        case 'y':
          // gtdcvc reports through one flag, so it is joined to ok by hand.
          gtdcvc('(', true, 1, dyn, cidx.view(), n, "Enter yes or no.", rok);
          ok = ok && rok;
          break;
        case 'c':
          gtdcvc('(', true, 1, dmode, cidx.view(), n, "Not a valid choice.", rok);
          ok = ok && rok;
          break;
        case 'm': {
          bool mok = true;
          getmdl(mok, ok, false);
          break;
        }
        case 'v':
          // gtrgvl leaves unmarked flags and empty slots as they were, so stale values must go
          // first.
          fx.fill(false);
          dv.fill(dnotst);
          gtrgvl(n, fx.view(), dv.view(), rok);
          ok = ok && rok;
          break;
        case 'D':
        case 'A':
        case 'M': {
          const char k = s.args[ia - 1].kind;
          gtinvl(k == 'D' ? 1 : (k == 'A' ? 2 : 3), ok);
          break;
        }
        default:
          skparg(ok);
      }
    }
  }
  fclose(unit);
  return ok && clex.inpok;
}

}  // namespace tvka
