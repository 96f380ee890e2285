// The one rule for typed lengths, shared by every placement ribbon.
#include "placement/geometry/keyed_value.h"

#include <cmath>

int TakeKeyedLength(double value, double* length) {
  if (value == 0.0) return 0;
  *length = std::fabs(value);
  return 1;
}
