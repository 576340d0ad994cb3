// The records of run control live in the bottom layer (util/records.h);
// this header keeps the include path of the code written against it.
#pragma once

#include "util/records.h"
