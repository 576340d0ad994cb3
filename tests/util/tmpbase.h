// The start of a scratch-file name that is this test process's own: the
// test temporary directory, then the process id, so that suites run at the
// same time from other build trees never share a file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace tvka::testing {

inline std::string tmpbase() {
  return ::testing::TempDir() + "tvka" + std::to_string(static_cast<long>(getpid())) + "_";
}

}  // namespace tvka::testing
