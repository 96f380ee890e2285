// Where the line command's next line starts, and whether a finished line
// lies along an axis: the rules that make a chain of lines out of clicks.
#pragma once

#include "host/vecmath/points_vectors.h"

struct LineChain {
  Point2d start = {};  // the first point of the chain
  int newChain = 1;    // the next line begins a chain of its own
};

struct NextStart {
  Point2d point = {};
  int given = 0;  // 0: the chain closed, the next click begins a new one
};

// After a line from lineStart to lineEnd whose start was clicked at
// clickedStart: the next line goes on from the end away from the click.
// The first line of a chain records the chain's start; a line that comes
// back to it closes the chain.
NextStart ContinueChain(LineChain* chain, Point2d clickedStart, Point2d lineStart, Point2d lineEnd);

enum LineAxis : int { kNoAxis = 0, kHorizontalAxis = 1, kVerticalAxis = 2 };
// Horizontal when the ends' heights differ by less than tolerance, else
// vertical when their x differ by less than it.
LineAxis AxisOfLine(Point2d start, Point2d end, double tolerance);
