// Gauss-Newton steps of least movement over the parameters of every element
// the relationships reach. Each step is a minimum-norm least-squares solve of
// the linearised residuals, which copes with relationships that repeat one
// another; a tolerance on the residuals decides whether the set holds.
#include "host/relations/numeric_sketch_solver.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/solve/dynamic_shape.h"
#include "host/solve/relationship_residuals.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"

namespace host {
namespace {

constexpr int kMaxIterations = 60;
constexpr int kMaxHalvings = 12;
constexpr double kDampings[] = {1e-3, 1e-1, 10.0};
// The dragged element's parameters count this much more against a step.
constexpr double kDraggedWeight = 1e3;
// Far below the distance tolerance: what counts as not moved.
constexpr double kMovedBy = 1e-12;

struct VariedElement {
  IUnknown* element;
  DynamicShape shape;
  int offset;  // of its parameters in the solve's vector
  int count;
};

struct Measured {
  Relationship* relationship;
  RelationshipResiduals residuals;
  int extraOffset;  // of its own extra parameters
  int row = 0;      // of its first residual
  int rows = 0;
  std::vector<std::size_t> varied;  // the varied elements it reads
};

class NumericProblem {
 public:
  NumericProblem(std::span<Relationship* const> relationships, IUnknown* dragged) {
    std::map<IUnknown*, std::size_t> indexOf;
    for (Relationship* relationship : relationships) {
      for (const HeldOperand& operand : relationship->operands()) {
        IUnknown* element = operand.element.Get();
        if (indexOf.count(element) || IsWhollyFixed(relationships, element)) continue;
        DynamicShape shape = DynamicShape::Of(element);
        if (shape.empty()) continue;  // nothing the solve can vary: it stays put
        const int count = static_cast<int>(shape.Read().size());
        indexOf[element] = varied_.size();
        varied_.push_back({element, std::move(shape), size_, count});
        weights_.resize(size_ + count, element == dragged ? kDraggedWeight : 1.0);
        size_ += count;
      }
    }
    for (Relationship* relationship : relationships) {
      Measured measured{relationship, RelationshipResiduals(*relationship), size_, 0, 0, {}};
      for (const HeldOperand& operand : relationship->operands()) {
        auto found = indexOf.find(operand.element.Get());
        if (found != indexOf.end()) measured.varied.push_back(found->second);
      }
      size_ += static_cast<int>(measured.residuals.extraStart().size());
      weights_.resize(size_, 1.0);
      measured_.push_back(std::move(measured));
    }
  }

  int size() const { return size_; }
  const std::vector<double>& weights() const { return weights_; }

  Eigen::VectorXd Start() const {
    Eigen::VectorXd x(size_);
    for (const VariedElement& element : varied_) {
      const std::vector<double> read = element.shape.Read();
      for (int i = 0; i < element.count; ++i) x[element.offset + i] = read[i];
    }
    for (const Measured& measured : measured_) {
      const std::vector<double>& extra = measured.residuals.extraStart();
      for (std::size_t i = 0; i < extra.size(); ++i) x[measured.extraOffset + static_cast<int>(i)] = extra[i];
    }
    return x;
  }

  // Lays out the rows at the elements' own geometry; the relationship that
  // cannot be measured on its elements, or null.
  Relationship* Measure(const Eigen::VectorXd& x, Eigen::VectorXd* r) {
    std::vector<double> all;
    for (Measured& measured : measured_) {
      measured.row = static_cast<int>(all.size());
      if (!measured.residuals.Append(Extra(measured, x), &all)) return measured.relationship;
      measured.rows = static_cast<int>(all.size()) - measured.row;
    }
    *r = Eigen::Map<const Eigen::VectorXd>(all.data(), static_cast<Eigen::Index>(all.size()));
    return nullptr;
  }

  // False when an element refuses the parameters or the rows change.
  bool Residuals(const Eigen::VectorXd& x, Eigen::VectorXd* r) {
    if (!WriteAll(x)) return false;
    r->resize(Rows());
    for (const Measured& measured : measured_) {
      if (!MeasureOne(measured, x, r)) return false;
    }
    return true;
  }

  // Forward differences, one column at a time, of only the rows that read it.
  // The elements are left as `x` has them.
  Eigen::MatrixXd Jacobian(Eigen::VectorXd x, const Eigen::VectorXd& r) {
    Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(Rows(), size_);
    Eigen::VectorXd shifted(Rows());
    for (std::size_t e = 0; e < varied_.size(); ++e) {
      const VariedElement& element = varied_[e];
      for (int k = element.offset; k < element.offset + element.count; ++k) {
        const double kept = x[k];
        const double h = 1e-7 * std::max(1.0, std::abs(kept));
        x[k] = kept + h;
        const bool written = Write(element, x);
        for (const Measured& measured : measured_) {
          if (!written || std::find(measured.varied.begin(), measured.varied.end(), e) == measured.varied.end()) continue;
          if (MeasureOne(measured, x, &shifted)) Differences(measured, r, shifted, h, k, &jacobian);
        }
        x[k] = kept;
        Write(element, x);
      }
    }
    for (const Measured& measured : measured_) {
      const int extras = static_cast<int>(measured.residuals.extraStart().size());
      for (int k = measured.extraOffset; k < measured.extraOffset + extras; ++k) {
        const double kept = x[k];
        const double h = 1e-7 * std::max(1.0, std::abs(kept));
        x[k] = kept + h;
        if (MeasureOne(measured, x, &shifted)) Differences(measured, r, shifted, h, k, &jacobian);
        x[k] = kept;
      }
    }
    return jacobian;
  }

  // The relationships whose residuals stay above the tolerance at `r`.
  std::vector<Relationship*> Unmet(const Eigen::VectorXd& r) const {
    std::vector<Relationship*> unmet;
    for (const Measured& measured : measured_) {
      if (measured.rows > 0 && r.segment(measured.row, measured.rows).cwiseAbs().maxCoeff() > GetDistanceTolerance()) {
        unmet.push_back(measured.relationship);
      }
    }
    return unmet;
  }

  bool WriteAll(const Eigen::VectorXd& x) const {
    bool written = true;
    for (const VariedElement& element : varied_) written = Write(element, x) && written;
    return written;
  }

  // Marks each element that the solve moved from `start`.
  void MarkMoved(const Eigen::VectorXd& start, const Eigen::VectorXd& x) const {
    for (const VariedElement& element : varied_) {
      const bool moved =
          (x.segment(element.offset, element.count) - start.segment(element.offset, element.count)).cwiseAbs().maxCoeff() >
          kMovedBy;
      if (moved) MarkAssocObjectModified(element.element, nullptr);
    }
  }

 private:
  Eigen::Index Rows() const {
    return measured_.empty() ? 0 : measured_.back().row + measured_.back().rows;
  }

  static std::span<const double> Extra(const Measured& measured, const Eigen::VectorXd& x) {
    return {x.data() + measured.extraOffset, measured.residuals.extraStart().size()};
  }

  static bool Write(const VariedElement& element, const Eigen::VectorXd& x) {
    return SUCCEEDED(element.shape.Write({x.data() + element.offset, static_cast<std::size_t>(element.count)}));
  }

  static bool MeasureOne(const Measured& measured, const Eigen::VectorXd& x, Eigen::VectorXd* r) {
    std::vector<double> rows;
    if (!measured.residuals.Append(Extra(measured, x), &rows) || static_cast<int>(rows.size()) != measured.rows) {
      return false;
    }
    for (int i = 0; i < measured.rows; ++i) (*r)[measured.row + i] = rows[i];
    return true;
  }

  static void Differences(const Measured& measured, const Eigen::VectorXd& r, const Eigen::VectorXd& shifted, double h,
                          int column, Eigen::MatrixXd* jacobian) {
    for (int i = measured.row; i < measured.row + measured.rows; ++i) (*jacobian)(i, column) = (shifted[i] - r[i]) / h;
  }

  std::vector<VariedElement> varied_;
  std::vector<Measured> measured_;
  std::vector<double> weights_;
  int size_ = 0;
};

double Largest(const Eigen::VectorXd& r) { return r.size() == 0 ? 0.0 : r.cwiseAbs().maxCoeff(); }

// Steps of the weighted parameters `y = w x`, so that the dragged element,
// weighed most, moves least.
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
bool TakeStep(NumericProblem& problem, Eigen::VectorXd step, Eigen::VectorXd& x, Eigen::VectorXd& r) {
  Eigen::VectorXd trial, tried;
  for (int halving = 0; halving < kMaxHalvings; ++halving, step /= 2.0) {
    trial = x + step;
    if (problem.Residuals(trial, &tried) && tried.squaredNorm() < r.squaredNorm()) {
      x = trial;
      r = tried;
      return true;
    }
  }
  return false;
}

// Drives the residuals down from `x`: Gauss-Newton steps, and damped steps
// where those stall; leaves the best point found in `x`, `r`.
void Iterate(NumericProblem& problem, Eigen::VectorXd& x, Eigen::VectorXd& r) {
  // Well inside the tolerance, so that measures taken afterwards agree.
  const double target = 1e-3 * GetDistanceTolerance();
  if (problem.size() == 0) return;  // nothing to vary: the set holds or it does not
  const Eigen::VectorXd weights = Eigen::Map<const Eigen::VectorXd>(problem.weights().data(), problem.size());
  for (int iteration = 0; iteration < kMaxIterations && Largest(r) > target; ++iteration) {
    const Steps steps(problem.Jacobian(x, r), weights, r);
    bool improved = TakeStep(problem, steps.GaussNewton(), x, r);
    for (double damping : kDampings) {
      if (improved) break;
      improved = TakeStep(problem, steps.Damped(damping), x, r);
    }
    if (!improved) break;
  }
  problem.WriteAll(x);
}

}  // namespace

SolveOutcome SolveNumerically(std::span<Relationship* const> relationships, IUnknown* dragged) {
  SolveOutcome outcome;
  NumericProblem problem(relationships, dragged);
  const Eigen::VectorXd start = problem.Start();
  Eigen::VectorXd x = start;
  Eigen::VectorXd r;
  if (Relationship* unfit = problem.Measure(x, &r)) {
    outcome.reason = std::string("a ") + unfit->kind().name + " relationship does not fit these elements";
    outcome.conflicting.push_back(unfit);
    return outcome;
  }
  Iterate(problem, x, r);
  if (Largest(r) <= GetDistanceTolerance()) {
    problem.MarkMoved(start, x);
    outcome.solved = true;
    return outcome;
  }
  outcome.conflicting = problem.Unmet(r);
  outcome.reason = "the relationships cannot be met together";
  problem.WriteAll(start);
  return outcome;
}

}  // namespace host
