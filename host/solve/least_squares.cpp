// Each step is a dense minimum-norm least-squares solve of the linearised
// residuals, which copes with relations that repeat one another; the
// problems are small (a few elements, a few dozen parameters).
#include "host/solve/least_squares.h"

#include <algorithm>
#include <cmath>

#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Central differences: a one-sided slope tilts the step, and a point would
// drift along what the relations leave free (a typed length would turn a
// line a little away from the pointer).
Eigen::MatrixXd Jacobian(LeastSquaresProblem& problem, const Eigen::VectorXd& x, const Eigen::VectorXd& r) {
  Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(r.size(), x.size());
  Eigen::VectorXd above, below;
  for (int k = 0; k < x.size(); ++k) {
    const double h = 1e-6 * std::max(1.0, std::abs(x[k]));
    const bool up = problem.Shifted(x, k, h, r, &above) && above.size() == r.size();
    const bool down = problem.Shifted(x, k, -h, r, &below) && below.size() == r.size();
    // A parameter the geometry refuses to vary either way here stays put.
    if (!up && !down) continue;
    jacobian.col(k) = ((up ? above : r) - (down ? below : r)) / ((up ? h : 0.0) + (down ? h : 0.0));
  }
  return jacobian;
}

// Steps of the weighted parameters `y = w x`, so that the heavier move less.
class Steps {
 public:
  Steps(const Eigen::MatrixXd& jacobian, const Eigen::VectorXd& weights, const Eigen::VectorXd& r)
      : scaled_(jacobian * weights.cwiseInverse().asDiagonal()), inverse_(weights.cwiseInverse()), r_(r) {}

  // The shortest step that zeroes the linearised residuals, or comes nearest.
  Eigen::VectorXd GaussNewton() const {
    return inverse_.cwiseProduct(scaled_.completeOrthogonalDecomposition().solve(-r_));
  }
  // A damped step, shorter and nearer the steepest descent as `damping` grows.
  Eigen::VectorXd Damped(double damping) const {
    Eigen::MatrixXd normal = scaled_.transpose() * scaled_;
    const double scale = std::max(normal.diagonal().maxCoeff(), 1.0);
    normal.diagonal().array() += damping * scale;
    return inverse_.cwiseProduct(normal.ldlt().solve(-scaled_.transpose() * r_));
  }

 private:
  Eigen::MatrixXd scaled_;
  Eigen::VectorXd inverse_;
  Eigen::VectorXd r_;
};

// Takes `step`, halved until the residuals fall; false when they never do.
// Residuals are not all smooth, so a full step may overshoot.
bool TakeStep(LeastSquaresProblem& problem, Eigen::VectorXd step, Eigen::VectorXd& x, Eigen::VectorXd& r) {
  Eigen::VectorXd trial, tried;
  for (int halving = 0; halving < LeastSquaresOptions::kMaxHalvings; ++halving, step /= 2.0) {
    trial = x + step;
    if (problem.Residuals(trial, &tried) && tried.size() == r.size() && tried.squaredNorm() < r.squaredNorm()) {
      x = trial;
      r = tried;
      return true;
    }
  }
  return false;
}

void Polish(LeastSquaresProblem& problem, const Eigen::VectorXd& weights, Eigen::VectorXd& x, Eigen::VectorXd& r) {
  Eigen::VectorXd trial, tried;
  for (int step = 0; step < LeastSquaresOptions::kPolishingSteps && LargestResidual(r) > LeastSquaresOptions::kExact;
       ++step) {
    trial = x + Steps(Jacobian(problem, x, r), weights, r).GaussNewton();
    if (!problem.Residuals(trial, &tried) || tried.size() != r.size() || tried.squaredNorm() >= r.squaredNorm()) return;
    x = trial;
    r = tried;
  }
}

}  // namespace

double LeastSquaresOptions::Target() { return 1e-3 * GetDistanceTolerance(); }

double LargestResidual(const Eigen::VectorXd& r) { return r.size() == 0 ? 0.0 : r.cwiseAbs().maxCoeff(); }

bool MinimizeResiduals(LeastSquaresProblem& problem, const LeastSquaresOptions& options, Eigen::VectorXd& x,
                       Eigen::VectorXd& r) {
  if (!problem.Residuals(x, &r)) return false;
  if (x.size() == 0) return true;  // nothing to vary: the relations hold or they do not
  const double target = LeastSquaresOptions::Target();
  for (int iteration = 0; iteration < LeastSquaresOptions::kMaxIterations && LargestResidual(r) > target;
       ++iteration) {
    const Steps steps(Jacobian(problem, x, r), options.weights, r);
    bool improved = TakeStep(problem, steps.GaussNewton(), x, r);
    for (double damping : LeastSquaresOptions::kDampings) {
      if (improved) break;
      improved = TakeStep(problem, steps.Damped(damping), x, r);
    }
    if (!improved) break;
  }
  if (LargestResidual(r) <= GetDistanceTolerance()) Polish(problem, options.weights, x, r);
  return true;
}

}  // namespace host
