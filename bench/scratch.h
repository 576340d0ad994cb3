// The scratch folder of a benchmark: made in the temporary folder ($TMPDIR,
// else /tmp; under /dev/shm when asked and the machine has it, so that the
// file system's own cost of creating files is not measured) and removed
// with all it holds when the benchmark program ends (the folders are
// static objects of the benchmarks).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tvka::bench {

class scratchdir {
 public:
  explicit scratchdir(const char* stem, bool inmem = false) {
    const char* t = std::getenv("TMPDIR");
    std::string base = t != nullptr && *t != '\0' ? t : "/tmp";
    if (inmem && std::filesystem::is_directory("/dev/shm")) base = "/dev/shm";
    std::string tmpl = base + "/" + stem + "_XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    dir_ = tmpl;
  }
  ~scratchdir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  scratchdir(const scratchdir&) = delete;
  scratchdir& operator=(const scratchdir&) = delete;
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace tvka::bench
