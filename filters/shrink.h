// Shrinkage of the final seasonal factors (option shrink of the lnt spec):
// global, each year's factors pulled toward the neutral value by the noise
// of the SI ratios relative to the spread of the year's factors, or local,
// each factor replaced by a likelihood-weighted average of the factors of
// the neighbouring periods.  The span is foscmn.posfob .. foscmn.poslob.
#pragma once

#include "records/adjust.h"

namespace tvka {

// Shrinks sf in place over the span: filter is the keyword number of the
// seasonal filter in use (optxin.ksfcur), kind 1 global and 2 local, mode
// the working adjustment mode.
void shrink(const srs840& si, srs840& sf, i32 filter, i32 kind, i32 mode, i32 period);

// The variance factor of the seasonal filter of keyword number filter: the
// sum of the squared weights of its 3 x m average (1/3 for the 3 x 1
// filter); for the stable filter the mean over the periods of 1 / (values
// of the period in foscmn.pos1ob .. foscmn.posffc).
double shkvf(i32 filter, i32 period);

// Global and local shrinkage of sf with the noise variance v.  Nothing is
// changed when v is not positive (no noise).
void glbshk(srs840& sf, double v, i32 period, i32 mode);
void locshk(srs840& sf, double v, i32 period);

// Normal density of a - b with variance v.
double lkshnk(double a, double b, double v);

}  // namespace tvka
