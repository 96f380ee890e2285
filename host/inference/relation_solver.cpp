// The numeric solve of the dynamic element. The element has at most a dozen
// parameters and a few relations, so dense elimination on the normal
// equations is exact enough and far cheaper than a general solver.
#include "host/inference/relation_solver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/inference/dynamic_shape.h"
#include "host/inference/relation_residuals.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

constexpr int kMaxIterations = 30;
constexpr int kMaxHalvings = 8;

class Problem {
 public:
  Problem(IUnknown* dynamic, std::span<const RegisteredRelation> relations, const DynamicShape& shape)
      : dynamic_(dynamic), relations_(relations), shape_(shape) {}

  // False when the element refuses these parameters.
  bool Residuals(std::span<const double> x, std::vector<double>* r) const {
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

// Solves the n x n system a y = b in place (row-major); false when singular.
bool SolveDense(std::vector<double>& a, std::vector<double>& b, int n) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row) {
      if (std::abs(a[row * n + col]) > std::abs(a[pivot * n + col])) pivot = row;
    }
    if (std::abs(a[pivot * n + col]) < 1e-300) return false;
    if (pivot != col) {
      for (int k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
      std::swap(b[col], b[pivot]);
    }
    for (int row = col + 1; row < n; ++row) {
      const double factor = a[row * n + col] / a[col * n + col];
      for (int k = col; k < n; ++k) a[row * n + k] -= factor * a[col * n + k];
      b[row] -= factor * b[col];
    }
  }
  for (int row = n - 1; row >= 0; --row) {
    double sum = b[row];
    for (int k = row + 1; k < n; ++k) sum -= a[row * n + k] * b[k];
    b[row] = sum / a[row * n + row];
  }
  return true;
}

// The step dx of least length with J dx = -r (or least squares when there
// are more residuals than parameters), slightly damped for rank loss.
bool Step(const std::vector<double>& jacobian, const std::vector<double>& r, int m, int n, std::vector<double>* dx) {
  const bool wide = m <= n;
  const int size = wide ? m : n;
  std::vector<double> normal(static_cast<std::size_t>(size) * size, 0.0);
  std::vector<double> rhs(size, 0.0);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      double sum = 0.0;
      if (wide) {
        for (int k = 0; k < n; ++k) sum += jacobian[i * n + k] * jacobian[j * n + k];
      } else {
        for (int k = 0; k < m; ++k) sum += jacobian[k * n + i] * jacobian[k * n + j];
      }
      normal[i * size + j] = sum;
    }
    if (wide) {
      rhs[i] = r[i];
    } else {
      for (int k = 0; k < m; ++k) rhs[i] += jacobian[k * n + i] * r[k];
    }
  }
  double trace = 0.0;
  for (int i = 0; i < size; ++i) trace += normal[i * size + i];
  const double damping = 1e-12 * (1.0 + trace);
  for (int i = 0; i < size; ++i) normal[i * size + i] += damping;
  if (!SolveDense(normal, rhs, size)) return false;
  dx->assign(n, 0.0);
  for (int k = 0; k < n; ++k) {
    if (wide) {
      for (int i = 0; i < m; ++i) (*dx)[k] -= jacobian[i * n + k] * rhs[i];
    } else {
      (*dx)[k] = -rhs[k];
    }
  }
  return true;
}

bool Iterate(const Problem& problem, std::vector<double>& x) {
  const double tolerance = GetDistanceTolerance();
  const int n = static_cast<int>(x.size());
  std::vector<double> r, shifted, jacobian, dx, trial;
  if (!problem.Residuals(x, &r)) return false;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    if (Largest(r) <= tolerance) return true;
    const int m = static_cast<int>(r.size());
    jacobian.assign(static_cast<std::size_t>(m) * n, 0.0);
    for (int k = 0; k < n; ++k) {
      const double h = 1e-7 * std::max(1.0, std::abs(x[k]));
      const double kept = x[k];
      x[k] = kept + h;
      const bool written = problem.Residuals(x, &shifted) && static_cast<int>(shifted.size()) == m;
      x[k] = kept;
      if (!written) continue;  // a parameter the element refuses to vary here stays put
      for (int i = 0; i < m; ++i) jacobian[i * n + k] = (shifted[i] - r[i]) / h;
    }
    if (!Step(jacobian, r, m, n, &dx)) return false;
    // Halve a step that makes things worse: residuals are not all smooth.
    bool improved = false;
    for (int halving = 0; halving < kMaxHalvings && !improved; ++halving) {
      trial = x;
      for (int k = 0; k < n; ++k) trial[k] += dx[k];
      if (problem.Residuals(trial, &shifted) && shifted.size() == r.size() &&
          SumOfSquares(shifted) < SumOfSquares(r)) {
        improved = true;
      } else {
        for (double& d : dx) d /= 2.0;
      }
    }
    if (!improved) return false;
    x = trial;
    r = shifted;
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
  if (Iterate(problem, x)) {
    shape.Write(x);
    return true;
  }
  shape.Write(start);
  return false;
}

}  // namespace host
