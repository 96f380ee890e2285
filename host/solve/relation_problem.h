// What one relation solve varies, the shapes of the elements it may move and
// the meeting points some relations add, and the relations it measures on
// them. The inference engine's preview and the document's solve differ only
// in the elements they vary; both solve through the one least-squares core.
#pragma once

#include <vector>

#include "host/solve/dynamic_shape.h"
#include "host/solve/least_squares.h"
#include "host/solve/relationship_residuals.h"

namespace host {

class RelationProblem final : public LeastSquaresProblem {
 public:
  // Varies the element, its parameters weighing `weight` against a step;
  // false when it has nothing the solve can vary (it then stays put).
  bool Vary(IUnknown* element, double weight);
  bool Varies(IUnknown* element) const;
  // Measures the relation from now on, from the geometry as it is; false,
  // and the relation is left out, when it cannot be measured on its elements.
  bool Measure(RelationshipResiduals residuals);

  // Whether every relation measured holds as the geometry is, to the
  // core's target, so that no solve would move anything.
  bool HoldsAsItIs();
  // Moves the varied elements the least that makes every relation hold
  // within the distance tolerance; otherwise leaves them as they were and
  // answers false. Every element to vary comes before Solve.
  bool Solve();
  // After Solve: the relations, by the order they were measured in, whose
  // residuals stay above the tolerance.
  std::vector<std::size_t> Unmet() const;
  // After a Solve that held: the varied elements it moved.
  std::vector<IUnknown*> Moved() const;

  bool Residuals(const Eigen::VectorXd& x, Eigen::VectorXd* r) override;
  bool Shifted(const Eigen::VectorXd& x, int k, double by, const Eigen::VectorXd& r,
               Eigen::VectorXd* shifted) override;

 private:
  struct VariedElement {
    IUnknown* element;
    DynamicShape shape;
    int offset;  // of its parameters in the solve's vector
    int count;
    double weight;
  };
  struct Measured {
    RelationshipResiduals residuals;
    int row;   // of its first residual
    int rows;
    int extraOffset = 0;              // of its own extra parameters
    std::vector<std::size_t> varied;  // the varied elements it reads
  };

  void LayOut();
  Eigen::VectorXd Start() const;
  bool WriteAll(const Eigen::VectorXd& x) const;
  static bool Write(const VariedElement& element, const Eigen::VectorXd& x);
  static std::span<const double> Extra(const Measured& measured, const Eigen::VectorXd& x);
  static bool MeasureOne(const Measured& measured, const Eigen::VectorXd& x, Eigen::VectorXd* r);
  bool Reads(const Measured& measured, int k) const;

  std::vector<VariedElement> varied_;
  std::vector<Measured> measured_;
  int parameters_ = 0;
  int rows_ = 0;
  Eigen::VectorXd start_, x_, r_;
};

}  // namespace host
