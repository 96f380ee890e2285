// Answers of the curve functions: 0 when done, else why not. Callers map
// kCurveNoSolution and kCurveInvalidArgument onto a refused input.
#pragma once

enum CurveError : int {
  kCurveOk = 0,
  kCurveNoSolution = 1,       // the construction has no answer (collinear points, no tangent circle)
  kCurveParallel = 2,         // lines or directions that never meet
  kCurveDegenerate = 3,       // zero length, zero radius, coincident points where a curve is built
  kCurveOutOfRange = 4,       // an index or parameter outside the curve
  kCurveInvalidArgument = 5,  // a null pointer, a count or order that cannot be used
  kCurveNoMemory = 6,
  kCurveUnsupportedKind = 7,  // the function does not work on this kind of record
  kCurveNotConverged = 10,    // an iteration found no answer within its steps
};
