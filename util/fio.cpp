#include "util/fio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "util/farr.h"

namespace tvka {

namespace {

// The open files by unit, and the buffer of each unit for the files this
// layer opens for writing: a table or a saved series goes out in a few
// large writes rather than one a page.  The records of such a unit are
// gathered in its buffer (the stream itself is unbuffered), so that a
// record costs a copy, not a call into the C library.  A unit's buffer is
// made at its first such open and kept for the next ones, so that the runs
// of a process do not ask the system for fresh memory at every file.
struct ustate {
  std::FILE* f[maxunit + 1];
  char* buf[maxunit + 1];
  std::size_t nbuf[maxunit + 1];  // bytes gathered, not yet written
  bool own[maxunit + 1];          // the unit writes through buf
  // the identity of a file this layer opened for reading, taken when it
  // was opened (the descriptor's file cannot change while it stays open)
  bool hasid[maxunit + 1];
  fident id[maxunit + 1];
  // a process that ends by exit without closing its files still writes them
  ~ustate();
} files;

// What the last fexist found at a path without following a link there:
// nothing, a regular file or something else.  Opening that path for
// writing right after, with no other call of this layer between, does not
// ask the system again, so that the usual "does the output file exist, then
// replace it" costs one look-up of the path, not two.  Every other call of
// this layer forgets it: what the look found holds only for the open that
// follows it at once (not for a later one, after the process may have gone
// to another directory).
struct pathlook {
  char path[1024];
  int n = -1;  // -1: nothing remembered
  bool any = false;
  bool reg = false;
} lastlook;

// The gathering buffer of a unit: 16 KB, a few writes of a long file for
// every page the process touches of it (each page of a larger buffer costs
// a page fault the first time a file fills it, more than a write).
constexpr std::size_t wbufsz = 1 << 14;

std::FILE* stream(int unit) {
  if (unit < 0 || unit > maxunit) return nullptr;
  if (files.f[unit]) return files.f[unit];
  if (unit == 6) return stdout;
  if (unit == 5) return stdin;
  return nullptr;
}

// Hands the records gathered for unit to its stream.
void drain(int unit) {
  if (files.nbuf[unit] > 0) fwrite_unlocked(files.buf[unit], 1, files.nbuf[unit], files.f[unit]);
  files.nbuf[unit] = 0;
}

ustate::~ustate() {
  for (int u = 0; u <= maxunit; ++u)
    if (own[u] && f[u]) drain(u);
}

// Opens a regular file for reading; null for anything else.  The open
// does not wait (a FIFO with no writer would hold it for ever), and the
// type is that of the descriptor opened, so that the name cannot be
// swapped for another file between the check and the read.  Reading a
// regular file never waits, so the descriptor goes back to blocking reads.
// O_NONBLOCK is the only status flag the open sets that F_SETFL can
// change, so clearing all of them clears it alone, without asking for the
// flags first.  The file's identity comes from the same fstat.
std::FILE* rdopen(const char* path, fident& id) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  return f;
}

// The unit's buffer, made at its first open and kept.
char* unitbuf(int unit) {
  if (!files.buf[unit]) files.buf[unit] = static_cast<char*>(std::malloc(wbufsz));
  return files.buf[unit];
}

}  // namespace

bool uopen(int unit, const char* name, int n, char mode) {
  if (unit < 0 || unit > maxunit) oob(unit, 0, maxunit);
  char path[1024];
  if (n < 0) n = static_cast<int>(std::strlen(name));
  while (n > 0 && name[n - 1] == ' ') --n;
  if (n <= 0 || n >= static_cast<int>(sizeof path)) {
    lastlook.n = -1;
    return false;
  }
  std::memcpy(path, name, static_cast<std::size_t>(n));
  path[n] = '\0';
  // what fexist just found at this very path, if it was the last look
  const bool looked = lastlook.n == n && std::memcmp(lastlook.path, path, static_cast<std::size_t>(n)) == 0;
  const bool lookany = lastlook.any;
  const bool lookreg = lastlook.reg;
  lastlook.n = -1;
  if (files.f[unit]) uclose(unit);
  std::FILE* f = nullptr;
  fident id;
  if (mode == 'r') {
    f = rdopen(path, id);
  } else if (mode == 'n') {
    f = std::fopen(path, "wx");
  } else {
    // Replace an existing regular file by a new one rather than truncating
    // it: truncating a file and closing it makes some file systems write it
    // out at once, which costs a run more than all of its own work.
    // A name fexist found free is created as a new file; should a file
    // have come there since, it is looked at and replaced as any other.
    if (looked && !lookany) f = std::fopen(path, "wx");
    if (!f) {
      bool reg = lookreg;
      if (!looked || !lookany) {
        struct stat st;
        reg = lstat(path, &st) == 0 && S_ISREG(st.st_mode);
      }
      if (reg) unlink(path);
      f = std::fopen(path, "w");
    }
  }
  if (!f) return false;
  files.f[unit] = f;
  if (mode == 'r') {
    files.hasid[unit] = true;
    files.id[unit] = id;
  } else if (unitbuf(unit) && std::setvbuf(f, nullptr, _IONBF, 0) == 0) {
    // without it the stream keeps its own buffer
    files.own[unit] = true;
    files.nbuf[unit] = 0;
  }
  return true;
}

void uclose(int unit) {
  lastlook.n = -1;
  if (unit < 0 || unit > maxunit || !files.f[unit]) return;
  std::FILE* f = files.f[unit];
  if (files.own[unit]) drain(unit);
  files.own[unit] = false;
  files.hasid[unit] = false;
  if (f != stdout && f != stdin && f != stderr)
    std::fclose(f);
  else
    std::fflush(f);
  files.f[unit] = nullptr;  // its buffer stays for the unit's next file
}

bool uisopen(int unit) { return stream(unit) != nullptr; }

void uattach(int unit, std::FILE* f) {
  lastlook.n = -1;
  if (unit < 0 || unit > maxunit) oob(unit, 0, maxunit);
  // a stream left open gets the records gathered for it
  if (files.f[unit] && files.own[unit]) drain(unit);
  files.own[unit] = false;
  files.hasid[unit] = false;
  files.f[unit] = f;
}

std::FILE* ufile(int unit) {
  lastlook.n = -1;
  // whoever uses the stream itself finds every record written before
  if (unit >= 0 && unit <= maxunit && files.own[unit]) drain(unit);
  return stream(unit);
}

void uput(int unit, const char* s, int n) {
  lastlook.n = -1;
  if (unit <= 0) return;
  std::FILE* f = stream(unit);
  if (!f) return;
  if (n < 0) n = static_cast<int>(std::strlen(s));
  const std::size_t len = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (files.own[unit]) {
    if (files.nbuf[unit] + len + 1 > wbufsz) drain(unit);
    if (len + 1 <= wbufsz) {
      char* p = files.buf[unit] + files.nbuf[unit];
      std::memcpy(p, s, len);
      p[len] = '\n';
      files.nbuf[unit] += len + 1;
      return;
    }
  }
  // the program is single-threaded: no stream lock per record
  if (len > 0) fwrite_unlocked(s, 1, len, f);
  putc_unlocked('\n', f);
}

int uget(int unit, char* buf, int cap, bool* toolong, bool skip) {
  std::FILE* f = ufile(unit);
  if (toolong) *toolong = false;
  if (!f) return -1;
  int n = 0;
  int c;
  bool any = false;
  while ((c = getc_unlocked(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < cap) {
      buf[n++] = static_cast<char>(c);
    } else {
      if (toolong) *toolong = true;
      if (!skip) {
        ungetc(c, f);
        break;
      }
    }
  }
  if (!any) {
    if (cap >= 0) buf[0] = '\0';
    return -1;
  }
  buf[n] = '\0';
  return n;
}

void urewind(int unit) {
  std::FILE* f = ufile(unit);
  if (f) std::rewind(f);
}

bool fexist(const char* name, int n) {
  char path[1024];
  if (n < 0) n = static_cast<int>(std::strlen(name));
  while (n > 0 && name[n - 1] == ' ') --n;
  if (n <= 0 || n >= static_cast<int>(sizeof path)) return false;
  std::memcpy(path, name, static_cast<std::size_t>(n));
  path[n] = '\0';
  // Whether the name leads to a file, links followed: what is at the name
  // itself decides unless it is a link (a name that cannot be looked up
  // leads nowhere, link or not).  What is there is kept for uopen.
  struct stat st;
  lastlook.n = -1;
  if (lstat(path, &st) != 0) {
    lastlook.any = lastlook.reg = false;
  } else if (S_ISLNK(st.st_mode)) {
    return stat(path, &st) == 0;
  } else {
    lastlook.any = true;
    lastlook.reg = S_ISREG(st.st_mode);
  }
  std::memcpy(lastlook.path, path, static_cast<std::size_t>(n));
  lastlook.n = n;
  return lastlook.any;
}

bool ufid(int unit, fident& id) {
  lastlook.n = -1;
  if (unit >= 0 && unit <= maxunit && files.f[unit] && files.hasid[unit]) {
    id = files.id[unit];
    return true;
  }
  std::FILE* f = ufile(unit);
  struct stat st;
  if (!f || fstat(fileno(f), &st) != 0) return false;
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  return true;
}

bool nmfid(const char* name, int n, fident& id) {
  lastlook.n = -1;
  char path[1024];
  if (n < 0) n = static_cast<int>(std::strlen(name));
  while (n > 0 && name[n - 1] == ' ') --n;
  if (n <= 0 || n >= static_cast<int>(sizeof path)) return false;
  std::memcpy(path, name, static_cast<std::size_t>(n));
  path[n] = '\0';
  struct stat st;
  if (stat(path, &st) != 0) return false;
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  return true;
}

void uflush() {
  lastlook.n = -1;
  for (int u = 0; u <= maxunit; ++u) {
    if (files.own[u]) drain(u);
    if (files.f[u]) std::fflush(files.f[u]);
  }
  std::fflush(stdout);
}

void datetext(char out[24]) {
  std::time_t t = std::time(nullptr);
  std::tm tmv;
  localtime_r(&t, &tmv);
  char s[64];
  std::strftime(s, sizeof s, "%a %b %e %H:%M:%S %Y", &tmv);
  std::memset(out, ' ', 24);
  std::size_t k = std::strlen(s);
  std::memcpy(out, s, k > 24 ? 24 : k);
}

double cputim() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace tvka
