// A test tool: reading a whole spec file through the lexer and the
// readers, for the tests of the error reports on whole files.
#pragma once

#include "spec/readers.h"

namespace tvka {

// One argument of a test spec table and the reader used for its value:
//   'i' integer list (10)    'd' real list (10)      't' date list (4)
//   'n' name list (5)        'T' title               'y' choice yes/no
//   'm' ARIMA model          'v' fixed-marked values (10)
struct rdtarg {
  const char* name;
  char kind;
};
struct rdtspc {
  const char* name;
  const rdtarg* args;
  i32 nargs;
};

// Reads a whole spec file through the lexer and the readers: every spec of
// the table (a built-in table when specs is null: series, arima, estimate,
// lnt, regression, check, forecast, transform), every argument with the
// reader of its kind, listing every input error through inpter.  Returns
// true when the file read without an input error.  The model records are
// reset first (mdlint).  A fatal stop throws run_abort as in a run.
bool rdspct(const char* path, const rdtspc* specs = nullptr, i32 nspec = 0);

}  // namespace tvka
