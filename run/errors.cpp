#include "run/errors.h"

#include <cstring>

#include "run/files.h"
#include "util/ffmt.h"
#include "util/fio.h"

namespace tvka {

bool fcnerr = false;

void writln(const char* text, i32 unit1, i32 unit2, bool blank, i32 n) {
  if (n < 0) n = static_cast<i32>(std::strlen(text));
  if (n > 131) n = 131;
  if (unit1 == units.unerr || unit2 == units.unerr) {
    if (units.unerr > 0) errhdr();
  }
  char line[133];
  line[0] = ' ';
  if (n > 0) std::memcpy(line + 1, text, static_cast<std::size_t>(n));
  if (unit1 > 0) {
    if (blank) uput(unit1, "  ", 2);
    uput(unit1, line, n + 1);
  }
  if (unit2 > 0) {
    if (blank) uput(unit2, "  ", 2);
    uput(unit2, line, n + 1);
  }
}

void fstop() {
  for (i32 k = 1; k <= cstdio.nopen && k <= 10; ++k) uclose(cstdio.upool(k));
  cstdio.nopen = 0;
}

void abend_record() {
  if (hiddn.idgnlv > 0 && cstdlg.ldgnop && cstdio.nopen > 0) uput(units.undgn, "errorstop: yes");
  fstop();
  fcnerr = true;
}

void abend() {
  abend_record();
  throw run_abort{};
}

void errhdr() {
  if (hiddn.issap < 2 && hiddn.irev < 4) return;
}

void intfail(const char* text) {
  fline l;
  l.a(" ERROR: Internal error: ").a(text).a(".");
  uput(cstdio.unscr, l.c_str(), l.len());
  if (units.unerr > 0 && cstdio.nopen > 0) uput(units.unerr, l.c_str(), l.len());
  abend_record();
}

}  // namespace tvka
