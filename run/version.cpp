// The commit the program was built from.  tvka_commit.h is written into the
// build folder at every build (tools/commit.cmake), and rewritten only when
// the commit changes, so that a new commit recompiles this file alone.
#include "run/tvka.h"
#include "tvka_commit.h"

namespace tvka {

const char* tvkcmt() { return TVKA_COMMIT; }

}  // namespace tvka
