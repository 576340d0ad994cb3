/*
 * Prepares one scratch directory per process, then runs the program inside it as often as asked.
 * fzinit must come first, because fzfile and fzrun open relative names that resolve through its
 * chdir. The path kept in workdir serves the exit handler, which deletes the tree.
 */
#include "fuzz/harness.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "run/tvka.h"
#include "util/errors.h"
#include "util/fio.h"

namespace tvka::fuzz {

namespace {

namespace fs = std::filesystem;

fs::path workdir;

void crash(const char* text) {
  std::fprintf(stderr, "tvka internal error: %s\n", text);
  std::abort();
}

void cleanup() {
  std::error_code ec;
  if (!workdir.empty()) fs::remove_all(workdir, ec);
}

}  // namespace

void fzinit() {
  const char* base = std::getenv("TVKA_FUZZ_DIR");
  fs::path b = base && *base ? fs::path(base) : fs::temp_directory_path();
  fs::create_directories(b);
  // mkdtemp replaces the X's in place, so the template needs a writable buffer.
  std::string tmpl = (b / "tvka_fuzz_XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  workdir = tmpl;
  std::atexit(cleanup);
  // The sample files the inputs may name: the data files and spec files of
  // the tests and the example specs and series.
  const fs::path src = TVKA_SOURCE_DIR;
  // The directories are flattened into one, so on a name clash the later directory wins.
  const auto opts = fs::copy_options::overwrite_existing;
  for (const fs::path& d : {src / "tests/data/spec/datafiles", src / "tests/data/spec",
                           src / "tests/data/spec/driver", src / "examples"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(d, ec))
      if (e.is_regular_file()) fs::copy_file(e.path(), workdir / e.path().filename(), opts, ec);
  }
  if (chdir(workdir.c_str()) != 0) std::abort();
  // Set after the copying, so the bound does not apply to the samples.
  rlimit lim{static_cast<rlim_t>(fzfsiz), static_cast<rlim_t>(fzfsiz)};
  setrlimit(RLIMIT_FSIZE, &lim);
  intfhk = crash;
}

void fzfile(const char* name, const char* text, std::size_t n) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (n > 0 && std::fwrite(text, 1, n, f) != n) std::abort();
  std::fclose(f);
}

void fzrun(const std::vector<const char*>& args) {
  static std::FILE* screen = nullptr;
  // The previous run's stream stays open until here, since unit 6 remains attached to it between
  // runs.
  if (screen) std::fclose(screen);
  screen = std::fopen("screen.txt", "w");
  if (!screen) std::abort();
  uattach(6, screen);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("tvka"));
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  // The count leaves out the closing null: two arguments give argc 3.
  tvkmain(static_cast<int>(argv.size()) - 1, argv.data());
  uflush();
}

}  // namespace tvka::fuzz
