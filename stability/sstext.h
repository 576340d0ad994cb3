// The texts of the sliding-spans analysis that the program has always
// printed with their slips of spelling and spacing.  They stand here, in
// one table, so that they can be mended together in one step when the
// printed output may change.
#pragma once

namespace tvka::sstxt {

// The summary-type warning for a component series.
constexpr const char* sumcmp = "         The unadjusted series from this spec filehas been incorporated";
// The driver's note on non-positive adjusted values of the spans.
constexpr const char* nonpos1 = "NOTE: Seasonally adjusted values for at least one ofthe spans was";
constexpr const char* nonpos4 = "      differences of the seasonally adjusted seriesrather than ";
// The notes of the analysis on percentages that cannot be kept.
constexpr const char* dgnpct = "NOTE: Sliding spans percentages cannot be stored in a separate diagonstics";
constexpr const char* logpct = "NOTE: Sliding spans percentages cannot be saved toa log file when absolute";

}  // namespace tvka::sstxt
