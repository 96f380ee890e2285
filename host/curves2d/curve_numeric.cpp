// The 8-point Gauss-Legendre rule: smooth curve integrands (arc length of
// conics, B-spline spans) converge to full precision with a few pieces.
#include "host/curves2d/curve_numeric.h"

namespace {

constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

}  // namespace

double IntegrateGauss(const std::function<double(double)>& f, double a, double b, int pieces) {
  if (pieces < 1) pieces = 1;
  const double width = (b - a) / pieces;
  double sum = 0.0;
  for (int piece = 0; piece < pieces; ++piece) {
    const double mid = a + (piece + 0.5) * width;
    const double half = 0.5 * width;
    for (int i = 0; i < 4; ++i) {
      sum += kWeights[i] * half * (f(mid - half * kNodes[i]) + f(mid + half * kNodes[i]));
    }
  }
  return sum;
}
