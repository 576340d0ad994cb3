// The error channel as run control sees it.
//
// The channel itself lives in the bottom layer (util/errors.h, which this
// header includes): `abend`, `fcnerr`, `writln`, the message writers, the
// section headings and the diagnostics keys.  The rule, in short:
//
//  - A fatal condition writes its message and calls `abend()`, which
//    records the stop, closes the pool, raises `fcnerr` and throws
//    `run_abort`.  Library code never tests `fcnerr` after a call that can
//    only fail by throwing: the statement after the call runs only when the
//    call succeeded.
//  - Input errors are reported through `inpter`, clear the input-OK flag,
//    and reading goes on; the per-run driver refuses the run afterwards.
//  - Only run/ catches `run_abort` and `internal_error`: the start-up steps
//    and the per-entry call of the main program (tvka.cpp).  Every failure
//    of the per-run driver leaves it by `run_abort`: a fatal stop through
//    `abend`, a refusal (run files not opened, input errors, a composite run
//    refused) through `runfail`.
#pragma once

#include "util/errors.h"
#include "util/records.h"

namespace tvka {

// Fails the run without the recording of a fatal stop: raises fcnerr and
// throws run_abort.  The per-run driver's refusals, which have written their
// own lines and leave the run's files to the entry loop's close.
[[noreturn]] void runfail();

}  // namespace tvka
