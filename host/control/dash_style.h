// The dash style record that the line-style pickers take and give by value
// (a dash type, the number of dash lengths used and the lengths themselves; a
// length of -1.0 stands for the line weight), and the pickers' table of styles.
#pragma once

#include <span>

struct tagDashStyleStr {
  int type = 0;
  int count = 0;
  double lengths[6] = {};
  friend bool operator==(const tagDashStyleStr&, const tagDashStyleStr&) = default;
};

// The styles a user can pick, in picker order; the first is the solid line.
std::span<const tagDashStyleStr> StandardDashStyles();
// The name a picker lists the style under; null outside the list.
const char* StandardDashStyleName(int index);
// The index of the listed style with the same type, count and lengths (a
// listed -1.0 length matches any length, since it follows the weight), or -1.
int FindStandardDashStyle(const tagDashStyleStr& style);
