// The one least-squares core of the relation solves: Gauss-Newton steps of
// least weighted movement, halved when they make things worse, damped where
// they stall, and polished toward exact once the tolerance is met. The
// inference engine's preview and the document's solve both step through it
// with the same options, so from the same start they reach the same geometry.
#pragma once

#include <Eigen/Dense>

namespace host {

class LeastSquaresProblem {
 public:
  // The residuals at `x`; false when the geometry refuses `x` or the rows change.
  virtual bool Residuals(const Eigen::VectorXd& x, Eigen::VectorXd* r) = 0;
  // The residuals with x[k] moved by `by`, given `r` at `x`, leaving the
  // geometry as at `x`; false when refused.
  virtual bool Shifted(const Eigen::VectorXd& x, int k, double by, const Eigen::VectorXd& r,
                       Eigen::VectorXd* shifted) = 0;

 protected:
  ~LeastSquaresProblem() = default;
};

struct LeastSquaresOptions {
  // How much more each parameter's movement counts against a step.
  Eigen::VectorXd weights;

  // Well inside the distance tolerance, so that measures taken afterwards
  // agree: what steps drive the residuals to, and residuals they leave alone.
  static double Target();
  // The dragged element's weight: it moves least.
  static constexpr double kDraggedWeight = 1e3;
  static constexpr int kMaxIterations = 60;
  static constexpr int kMaxHalvings = 12;
  // Damped steps tried, shortest last, when a Gauss-Newton step does not help.
  static constexpr double kDampings[] = {1e-3, 1e-1, 10.0};
  // Within the tolerance a relation holds, but what the user typed or
  // snapped to should come out exact: a few more full steps while they help.
  static constexpr int kPolishingSteps = 3;
  static constexpr double kExact = 1e-12;
};

double LargestResidual(const Eigen::VectorXd& r);

// Drives the residuals down from `x`, leaving the best point found in `x`
// and its residuals in `r`; the geometry is left as the last trial put it.
// False when the problem refuses `x` itself.
bool MinimizeResiduals(LeastSquaresProblem& problem, const LeastSquaresOptions& options, Eigen::VectorXd& x,
                       Eigen::VectorXd& r);

}  // namespace host
