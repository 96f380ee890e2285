// The parameter vector of a relation solve: the varied elements' parameters
// first, then each relation's extra parameters. A parameter's column of the
// Jacobian measures again only the relations that read it.
#include "host/solve/relation_problem.h"

#include <algorithm>
#include <limits>

#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Far below the distance tolerance: what counts as not moved.
constexpr double kMovedBy = 1e-12;

// The empty case is answered first because Eigen's maxCoeff needs at least one coefficient.
double LargestChange(const Eigen::VectorXd& from, const Eigen::VectorXd& to, int offset, int count) {
  return count == 0 ? 0.0 : (to.segment(offset, count) - from.segment(offset, count)).cwiseAbs().maxCoeff();
}

}  // namespace

bool RelationProblem::Vary(IUnknown* element, double weight) {
  // An element is entered once; asking again succeeds but keeps the first weight.
  if (Varies(element)) return true;
  DynamicShape shape = DynamicShape::Of(element);
  if (shape.empty()) return false;
  // The count is taken before the shape is moved into the list, and it fixes the element's share
  // of the vector for good: LayOut later reads that many values again.
  const int count = static_cast<int>(shape.Read().size());
  varied_.push_back({element, std::move(shape), parameters_, count, weight});
  parameters_ += count;
  return true;
}

bool RelationProblem::Varies(IUnknown* element) const {
  return std::any_of(varied_.begin(), varied_.end(), [element](const VariedElement& e) { return e.element == element; });
}

bool RelationProblem::Measure(RelationshipResiduals residuals) {
  std::vector<double> rows;
  // A trial measurement on the present geometry tells whether the relation can be measured and how
  // many rows it owns. A refused relation uses up no rows and no index.
  if (!residuals.Append(residuals.extraStart(), &rows)) return false;
  measured_.push_back({std::move(residuals), rows_, static_cast<int>(rows.size()), 0, {}});
  rows_ += static_cast<int>(rows.size());
  return true;
}

// Places the extra parameters behind all varied ones. Elements of 4 and 3 parameters sit at 0 and
// 4, and a relation with 2 extras then starts at 7 in a vector of 9. Vary moves that boundary, so
// the layout is made anew before each use.
void RelationProblem::LayOut() {
  int offset = parameters_;
  for (Measured& measured : measured_) {
    measured.extraOffset = offset;
    offset += static_cast<int>(measured.residuals.extraStart().size());
    // HoldsAsItIs and Solve both come through here, so the list from an earlier pass has to go
    // first.
    measured.varied.clear();
    for (const HeldOperand& operand : measured.residuals.operands()) {
      for (std::size_t e = 0; e < varied_.size(); ++e) {
        if (varied_[e].element == operand.element.Get()) measured.varied.push_back(e);
      }
    }
  }
  start_.resize(offset);
  for (const VariedElement& element : varied_) {
    // Read from the shapes now, so the start is the geometry at this call, not at the time of
    // Vary.
    const std::vector<double> read = element.shape.Read();
    for (int i = 0; i < element.count; ++i) start_[element.offset + i] = read[i];
  }
  for (const Measured& measured : measured_) {
    const std::vector<double>& extra = measured.residuals.extraStart();
    for (std::size_t i = 0; i < extra.size(); ++i) start_[measured.extraOffset + static_cast<int>(i)] = extra[i];
  }
}

bool RelationProblem::HoldsAsItIs() {
  LayOut();
  // Residuals writes the start values back into the shapes to measure them. The bar is the core's
  // target, not the distance tolerance by which Solve judges its result.
  return Residuals(start_, &r_) && LargestResidual(r_) <= LeastSquaresOptions::Target();
}

bool RelationProblem::Solve() {
  LayOut();
  // Set before the early return, so that Moved finds no difference when there was nothing to
  // solve.
  x_ = start_;
  if (measured_.empty()) return true;  // nothing asked: nothing is written either
  // Extra parameters keep weight one; only the varied elements' segments are overwritten below.
  LeastSquaresOptions options{Eigen::VectorXd::Ones(start_.size())};
  for (const VariedElement& element : varied_) {
    options.weights.segment(element.offset, element.count).setConstant(element.weight);
  }
  const bool measured = MinimizeResiduals(*this, options, x_, r_);
  const bool held = measured && LargestResidual(r_) <= GetDistanceTolerance();
  // Geometry that refuses its own start cannot be judged: all of it is unmet.
  if (!measured) r_.setConstant(rows_, std::numeric_limits<double>::infinity());
  // Minimising leaves trial values in the shapes, as Residuals writes each one it measures. This
  // last write decides what stays: the solution, or the geometry as it was.
  WriteAll(held ? x_ : start_);
  return held;
}

std::vector<std::size_t> RelationProblem::Unmet() const {
  std::vector<std::size_t> unmet;
  for (std::size_t i = 0; i < measured_.size(); ++i) {
    const Measured& measured = measured_[i];
    // A relation without rows has nothing to exceed the tolerance, and maxCoeff could not be asked
    // of an empty segment.
    if (measured.rows > 0 && r_.segment(measured.row, measured.rows).cwiseAbs().maxCoeff() > GetDistanceTolerance()) {
      unmet.push_back(i);
    }
  }
  return unmet;
}

// Compares the solver's vectors, not the shapes. After a failed solve x_ may still hold the
// attempt although the start was written back, so the answer counts only after one that held.
std::vector<IUnknown*> RelationProblem::Moved() const {
  std::vector<IUnknown*> moved;
  for (const VariedElement& element : varied_) {
    if (LargestChange(start_, x_, element.offset, element.count) > kMovedBy) moved.push_back(element.element);
  }
  return moved;
}

bool RelationProblem::Residuals(const Eigen::VectorXd& x, Eigen::VectorXd* r) {
  // The relations read the elements themselves, so x has to be written before measuring, and it
  // stays written afterwards.
  if (!WriteAll(x)) return false;
  r->resize(rows_);
  for (const Measured& measured : measured_) {
    if (!MeasureOne(measured, x, r)) return false;
  }
  return true;
}

// Expects the shapes to stand at x and r to hold the residuals there: rows that are not measured
// again are copied from r.
bool RelationProblem::Shifted(const Eigen::VectorXd& x, int k, double by, const Eigen::VectorXd& r,
                              Eigen::VectorXd* shifted) {
  Eigen::VectorXd moved = x;
  moved[k] += by;
  *shifted = r;
  if (k >= parameters_) {
    // An extra parameter: only its own relation reads it.
    for (const Measured& measured : measured_) {
      if (Reads(measured, k)) return MeasureOne(measured, moved, shifted);
    }
    return false;
  }
  const auto element = std::find_if(varied_.begin(), varied_.end(), [k](const VariedElement& e) {
    // The ranges follow one another without gaps from 0 to parameters_, so each index below that
    // belongs to exactly one element.
    return k >= e.offset && k < e.offset + e.count;
  });
  bool measured = Write(*element, moved);
  const std::size_t index = static_cast<std::size_t>(element - varied_.begin());
  for (const Measured& relation : measured_) {
    // A failure ends the measuring but not the method, because the element still has to be put
    // back.
    if (!measured) break;
    if (std::find(relation.varied.begin(), relation.varied.end(), index) != relation.varied.end()) {
      measured = MeasureOne(relation, moved, shifted);
    }
  }
  // Puts the element back even after a failure; the next column would otherwise be measured from
  // shifted geometry.
  Write(*element, x);
  return measured;
}

// The range is half open. A relation without extras can share its offset with the next one, yet
// reads no parameter.
bool RelationProblem::Reads(const Measured& measured, int k) const {
  return k >= measured.extraOffset &&
         k < measured.extraOffset + static_cast<int>(measured.residuals.extraStart().size());
}

bool RelationProblem::WriteAll(const Eigen::VectorXd& x) const {
  bool written = true;
  // Write stands before the test, so a refusal by one element does not keep the later ones from
  // being written.
  for (const VariedElement& element : varied_) written = Write(element, x) && written;
  return written;
}

bool RelationProblem::Write(const VariedElement& element, const Eigen::VectorXd& x) {
  return SUCCEEDED(element.shape.Write({x.data() + element.offset, static_cast<std::size_t>(element.count)}));
}

// The span only borrows from x, so it must not outlive that vector.
std::span<const double> RelationProblem::Extra(const Measured& measured, const Eigen::VectorXd& x) {
  return {x.data() + measured.extraOffset, measured.residuals.extraStart().size()};
}

bool RelationProblem::MeasureOne(const Measured& measured, const Eigen::VectorXd& x, Eigen::VectorXd* r) {
  std::vector<double> rows;
  // The row count must match the one Measure recorded, or the copy below would miss rows or run
  // past what was measured. On failure r is left untouched.
  if (!measured.residuals.Append(Extra(measured, x), &rows) || static_cast<int>(rows.size()) != measured.rows) {
    return false;
  }
  for (int i = 0; i < measured.rows; ++i) (*r)[measured.row + i] = rows[i];
  return true;
}

}  // namespace host
