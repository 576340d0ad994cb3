#include "run/tvka.h"

#include "util/fio.h"

namespace tvka {

int tvkmain(int, char**) {
  uflush();
  return 0;
}

}  // namespace tvka
