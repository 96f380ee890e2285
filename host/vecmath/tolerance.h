// The host's fixed tolerances: one place that says how near is "the same",
// so that every comparison of computed values in the host agrees.
#pragma once

// Two points closer than this (database units, millimetres) are one point.
// Also used for comparing angles in radians, where 1e-6 rad is far below what
// a user can key in or see.
double GetDistanceTolerance();

// A magnitude below this is zero: determinants, cross products of unit
// vectors, ratios. Chosen well above the rounding of doubles near 1.
double GetZeroTolerance();

// How far an approximating curve may stray from the curve it stands for
// (millimetres): the chord tolerance of flattening and fitting.
double GetCurveTolerance();
