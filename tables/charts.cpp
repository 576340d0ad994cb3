#include "tables/charts.h"

namespace tvka {

// Not built yet: nothing is loaded and no chart is drawn.
void grzlst(i32, i32, i32, const srs840&, const srs840&, i32, i32, bool) {}
void chrt(const farr<ftext<150>, 1, 2>&, const farr<i32, 1, 2>&, i32, i32, i32) {}

}  // namespace tvka
