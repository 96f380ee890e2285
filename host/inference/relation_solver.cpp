// The numeric solve of the dynamic element. The element has at most a dozen
// parameters and a few relations, so each step is a dense minimum-norm
// least-squares solve of the linearised relations, which also copes with
// relations that repeat one another.
#include "host/inference/relation_solver.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/inference/relation_residuals.h"
#include "host/solve/dynamic_shape.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

constexpr int kMaxIterations = 30;
constexpr int kMaxHalvings = 8;
constexpr int kPolishingSteps = 3;
constexpr double kExact = 1e-12;

class Problem {
 public:
  Problem(IUnknown* dynamic, std::span<const RegisteredRelation> relations, const DynamicShape& shape)
      : dynamic_(dynamic), relations_(relations), shape_(shape) {}

  // False when the element refuses these parameters.
  bool Residuals(const std::vector<double>& x, std::vector<double>* r) const {
    if (FAILED(shape_.Write(x))) return false;
    r->clear();
    for (const RegisteredRelation& relation : relations_) AppendResiduals(relation, dynamic_, r);
    return true;
  }

 private:
  IUnknown* dynamic_;
  std::span<const RegisteredRelation> relations_;
  const DynamicShape& shape_;
};

double Largest(const std::vector<double>& r) {
  double largest = 0.0;
  for (double v : r) largest = std::max(largest, std::abs(v));
  return largest;
}

double SumOfSquares(const std::vector<double>& r) {
  double sum = 0.0;
  for (double v : r) sum += v * v;
  return sum;
}

// The shortest step that zeroes the linearised residuals (or comes nearest).
std::vector<double> Step(const Problem& problem, std::vector<double>& x, const std::vector<double>& r) {
  const int m = static_cast<int>(r.size());
  const int n = static_cast<int>(x.size());
  Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(m, n);
  std::vector<double> above, below;
  // Central differences: a one-sided slope tilts the step, and the point
  // would drift along what the relations leave free (a typed length would
  // turn the line a little away from the pointer).
  auto shifted = [&](int k, double by, std::vector<double>* out) {
    const double kept = x[k];
    x[k] = kept + by;
    const bool written = problem.Residuals(x, out) && static_cast<int>(out->size()) == m;
    x[k] = kept;
    return written;
  };
  for (int k = 0; k < n; ++k) {
    const double h = 1e-6 * std::max(1.0, std::abs(x[k]));
    const bool up = shifted(k, h, &above);
    const bool down = shifted(k, -h, &below);
    // A parameter the element refuses to vary either way here stays put.
    if (!up && !down) continue;
    for (int i = 0; i < m; ++i) {
      const double high = up ? above[i] : r[i];
      const double low = down ? below[i] : r[i];
      jacobian(i, k) = (high - low) / ((up ? h : 0.0) + (down ? h : 0.0));
    }
  }
  const Eigen::VectorXd residual = Eigen::Map<const Eigen::VectorXd>(r.data(), m);
  const Eigen::VectorXd step = jacobian.completeOrthogonalDecomposition().solve(-residual);
  return {step.data(), step.data() + n};
}

// Within the tolerance the relations hold, but what the user typed or snapped
// to should come out exact: a few more full steps while they still help.
void Polish(const Problem& problem, std::vector<double>& x, std::vector<double>& r) {
  std::vector<double> trial, tried;
  for (int step = 0; step < kPolishingSteps && Largest(r) > kExact; ++step) {
    const std::vector<double> dx = Step(problem, x, r);
    trial = x;
    for (std::size_t k = 0; k < x.size(); ++k) trial[k] += dx[k];
    if (!problem.Residuals(trial, &tried) || tried.size() != r.size() || SumOfSquares(tried) >= SumOfSquares(r)) return;
    x = trial;
    r = tried;
  }
}

bool Iterate(const Problem& problem, std::vector<double>& x) {
  const double tolerance = GetDistanceTolerance();
  std::vector<double> r, trial, tried;
  if (!problem.Residuals(x, &r)) return false;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    if (Largest(r) <= tolerance) {
      Polish(problem, x, r);
      return true;
    }
    std::vector<double> dx = Step(problem, x, r);
    // Halve a step that makes things worse: residuals are not all smooth.
    bool improved = false;
    for (int halving = 0; halving < kMaxHalvings && !improved; ++halving) {
      trial = x;
      for (std::size_t k = 0; k < x.size(); ++k) trial[k] += dx[k];
      if (problem.Residuals(trial, &tried) && tried.size() == r.size() && SumOfSquares(tried) < SumOfSquares(r)) {
        improved = true;
      } else {
        for (double& d : dx) d /= 2.0;
      }
    }
    if (!improved) return false;
    x = trial;
    r = tried;
  }
  return Largest(r) <= tolerance;
}

}  // namespace

bool SolveRelations(IUnknown* dynamic, std::span<const RegisteredRelation> relations) {
  if (relations.empty()) return true;
  const DynamicShape shape = DynamicShape::Of(dynamic);
  if (shape.empty()) {
    // Nothing to vary: the relations hold or they do not.
    std::vector<double> r;
    for (const RegisteredRelation& relation : relations) AppendResiduals(relation, dynamic, &r);
    return Largest(r) <= GetDistanceTolerance();
  }
  const std::vector<double> start = shape.Read();
  std::vector<double> x = start;
  const Problem problem(dynamic, relations, shape);
  const bool held = Iterate(problem, x);
  shape.Write(held ? x : start);
  return held;
}

}  // namespace host
