// The tolerance values, fixed once for the whole host.
#include "host/vecmath/tolerance.h"

double GetDistanceTolerance() { return 1e-6; }
double GetZeroTolerance() { return 1e-12; }
double GetCurveTolerance() { return 1e-3; }
