// Unit numbers to open files: the platform layer under the file pool.
//
// Units are small integers 0..99.  Unit 6 is standard output and unit 5
// standard input unless a file has been connected to them.  Records are text
// lines; a written record is its characters followed by a line feed.
#pragma once

#include <cstdio>

namespace tvka {

constexpr int maxunit = 99;

// Open modes: 'r' an existing regular file for reading (a directory, a
// FIFO or a device is refused at once, as a missing file is), 'w' for
// writing (created or replaced), 'n' for writing a file that must not exist
// yet.
bool uopen(int unit, const char* name, int n, char mode);
void uclose(int unit);
bool uisopen(int unit);
// Connects an already open stream (tests redirect the screen with it); null
// restores the default of units 5 and 6 or closes the unit.
void uattach(int unit, std::FILE* f);
std::FILE* ufile(int unit);

// Writes one record of n characters (a C string when n < 0).  A unit of 0
// or less, or one that is not open, writes nothing.
void uput(int unit, const char* s, int n = -1);
// Writes an empty record.
inline void ublank(int unit) { uput(unit, "", 0); }

// Reads one record into buf (at most cap characters, NUL-terminated).
// Returns the record's length without its line feed, or -1 at end of file.
// A record longer than cap sets *toolong (when given) and keeps its first
// cap characters; the rest of the record is skipped, or with skip false
// left unread (for a reader that stops at a record too long: a file of one
// endless line is then not read to its end).
int uget(int unit, char* buf, int cap, bool* toolong = nullptr, bool skip = true);
void urewind(int unit);

// Whether a file of the given name exists.
bool fexist(const char* name, int n);

// The identity of a file: its device and inode.
struct fident {
  unsigned long long dev = 0;
  unsigned long long ino = 0;
  bool operator==(const fident&) const = default;
};
// The identity of the file open on unit; false when none is open.
bool ufid(int unit, fident& id);
// The identity of the file of the given name (links followed); false when
// there is none.
bool nmfid(const char* name, int n, fident& id);

// Flushes every open unit (before the process ends, and in tests).
void uflush();

// The 24-character date text of the platform: "Mon Jan  5 14:03:09 2024".
void datetext(char out[24]);
// Process CPU time in seconds.
double cputim();

}  // namespace tvka
