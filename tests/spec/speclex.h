// The lexer fixture with the model records reset, for the readers of the
// spec language that fill them.
#pragma once

#include "regarima/mdlint.h"
#include "tests/io/lexfix.h"

namespace tvka::testing {

class SpecLex : public LexFix {
 protected:
  void SetUp() override {
    LexFix::SetUp();
    mdlint();
  }
};

}  // namespace tvka::testing
