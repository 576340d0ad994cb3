// Snapshots of the model and option records between the passes of a run.
#pragma once

namespace tvka {

// Takes the snapshot of the model (lmodel), the seasonal filter options
// (ladj) and the prior trading-day weights (third).
void ssprep(bool& lmodel, bool& ladj, bool& third);
// Copies the snapshot back into the live records.
void restor(bool& lmodel, bool& ladj, bool& third);
// Saves, before the sliding spans, the state the history analysis starts
// from; lxreg: the irregular-regression model too.
void ss2rv(bool& lmodel, bool& ladj, bool& lxreg);
// Puts that state back after the sliding spans.
void rv2ss(bool& lmodel, bool& ladj, bool& lxreg);

}  // namespace tvka
