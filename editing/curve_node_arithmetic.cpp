// Which control point of a B-spline's Bezier form is a node or a handle, the
// neighbouring nodes, and the continuity measured at a node.
#include <cmath>

#include "editing/curve_node_data.h"
#include "host/vecmath/tolerance.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The angle between two directions; a zero-length one bends nothing.
double AngleBetween(Vector2d u, Vector2d v) {
  // Both lengths are tested before the angle is taken, so two coincident poles give 0 and can't
  // make a corner.
  const double lu = std::hypot(u.x, u.y);
  const double lv = std::hypot(v.x, v.y);
  if (lu == 0.0 || lv == 0.0) return 0.0;
  const double cross = u.x * v.y - u.y * v.x;
  const double dot = u.x * v.x + u.y * v.y;
  // atan2 takes the unnormalised cross and dot products, because both carry the same factor lu *
  // lv. The result runs from 0 for the same direction to pi for a full reversal, whichever way the
  // curve turns.
  return std::abs(std::atan2(cross, dot));
}

}  // namespace

// With nothing loaded, or an order below 2, the step is 1. The modulo in IsNode and NodeOf
// therefore never divides by zero, and the loops that advance by PieceStep always move on.
int CurveNodeData::PieceStep() const { return loaded_ && bezier_.order > 1 ? bezier_.order - 1 : 1; }

// Only the lower end is checked here. An index past the last pole can still count as a node, so
// callers compare with count() themselves.
bool CurveNodeData::IsNode(int index) const { return index >= 0 && index % PieceStep() == 0; }

bool CurveNodeData::IsEndNode(int index) const {
  return IsNode(index) && (index == 0 || index == count() - 1);
}

// For order 4 the step is 3: pole 4 has offset 1 and goes back to node 3, while pole 5 has offset
// 2 and goes on to node 6.
int CurveNodeData::NodeOf(int index) const {
  const int step = PieceStep();
  const int offset = index % step;
  if (offset == 0) return index;
  // The first half of a piece's inner poles belongs to the node before it.
  return offset <= step / 2 ? index - offset : index + step - offset;
}

// A closed curve stores its seam twice, as the first and the last pole; with 10 poles, 0 and 9 are
// one node. On an open curve they stay two separate ends.
bool CurveNodeData::IsSameNode(int a, int b) const {
  if (a == b) return true;
  const int last = count() - 1;
  return closed_ != 0 && ((a == 0 && b == last) || (a == last && b == 0));
}

int CurveNodeData::NextNode(int node) const {
  if (!IsNode(node)) return NodeOf(node);
  const int next = node + PieceStep();
  if (next <= count() - 1) return next;
  // The seam is node 0, so a closed curve steps on past it.
  return closed_ != 0 ? PieceStep() : node;
}

int CurveNodeData::PreviousNode(int node) const {
  if (!IsNode(node)) return NodeOf(node);
  const int previous = node - PieceStep();
  if (previous >= 0 || closed_ == 0) return previous;
  // The last pole repeats node 0, so the node before the seam lies one piece further back: with 10
  // poles of order 4, node 0 leads to 9 - 3 = 6.
  return count() - 1 - PieceStep();
}

// Compares the leg arriving at the node with the one leaving it: a bend above the threshold is a
// corner, a straight passage with unequal legs is tangent, and one with equal legs is smooth. Ends
// of an open curve have one leg only and count as tangent.
int CurveNodeData::ContinuityAt(int node, double thresholdDegrees) const {
  const int n = count();
  if (n < 2 || node < 0 || node >= n) return kContinuityTangent;
  Point2d before{};
  Point2d at = pole(node);
  Point2d after{};
  if (node > 0 && node < n - 1) {
    before = pole(node - 1);
    after = pole(node + 1);
  } else if (closed_ != 0 && n > 2) {
    // At the seam both stored ends use the same three poles, n - 2, 0 and 1, so nodes 0 and n - 1
    // get the same value.
    before = pole(n - 2);
    at = pole(0);
    after = pole(1);
  } else {
    return kContinuityTangent;
  }
  const Vector2d in{at.x - before.x, at.y - before.y};
  const Vector2d out{after.x - at.x, after.y - at.y};
  // The angle itself, so a kink of a few degrees never passes for straight.
  if (AngleBetween(in, out) > thresholdDegrees * kRadiansPerDegree) return kContinuityCorner;
  const double lengths = std::abs(std::hypot(in.x, in.y) - std::hypot(out.x, out.y));
  return lengths > GetDistanceTolerance() ? kContinuityTangent : kContinuitySmooth;
}

void CurveNodeData::FillContinuity() {
  const int n = count();
  // The values are kept per element and pole count. Reloading the same element with the same
  // number of poles leaves them alone, including those set through MarkNode; another element or
  // size has them measured afresh.
  if (static_cast<int>(continuity_.size()) != n || continuityOf_.Get() != element_.Get()) {
    continuity_.assign(static_cast<std::size_t>(n), kContinuityTangent);
    continuityOf_.Reset();
  }
  if (continuityOf_ && continuityOf_.Get() == element_.Get()) return;
  for (int node = 0; node < n; node += PieceStep()) {
    MarkNode(node, ContinuityAt(node, kContinuityThresholdDegrees));
  }
  continuityOf_ = element_;
}

void CurveNodeData::FreeContinuity() {
  continuity_.clear();
  continuityOf_.Reset();
}

void CurveNodeData::MarkNode(int node, int value) {
  const int n = static_cast<int>(continuity_.size());
  // After FreeContinuity the list is empty, and marking does nothing until FillContinuity has
  // sized it again.
  if (n == 0 || node < 0 || node >= n) return;
  const auto mark = [&](int index) {
    if (index >= 0 && index < n) continuity_[static_cast<std::size_t>(index)] = value;
  };
  mark(node);
  // At order 2 the neighbouring poles are nodes themselves, not handles, so they keep their own
  // values.
  if (PieceStep() < 2) return;
  mark(node - 1);
  mark(node + 1);
  if (closed_ == 0) return;
  // The handle across the seam sits at the other end of the array: with 10 poles, node 0 also
  // marks pole 8, and node 9 also marks pole 1.
  if (node == 0) mark(n - 2);
  if (node == n - 1) mark(1);
}

void CurveNodeData::MarkAll(int value) {
  for (int node = 0; node < count(); node += PieceStep()) MarkNode(node, value);
}

void CurveNodeData::SelectNode(int index) {
  selectedNode_ = NodeOf(index);
  rawIndex_ = index;
  // A closed curve has a neighbour on both sides of every node; an open one has none before node 0
  // and none after its last node.
  const int previous = selectedNode_ != 0 || closed_ != 0 ? 1 : 0;
  const int next = closed_ == 0 && selectedNode_ != 0 && selectedNode_ == count() - 1 ? 0 : 1;
  CurveEditState& state = CurveEditState::Instance();
  state.SetSelectedNode(selectedNode_);
  state.SetPreviousAvailable(previous);
  state.SetNextAvailable(next);
}

void CurveNodeData::SyncSelected() {
  const int selected = CurveEditState::Instance().selectedNode();
  // A node of another, longer curve is no node of this one.
  selectedNode_ = selected >= 0 && selected < count() ? selected : kNoNode;
}

int CurveNodeData::NodeIndexOfNumber(LONG k) const {
  if (k <= 0) return 0;
  // Node numbers start at 1: at order 4, number 3 gives (3 - 1) * 3 = 6. The product is formed in
  // long long, so a large k reaches the clamp below instead of overflowing.
  const long long index = static_cast<long long>(k - 1) * PieceStep();
  const int last = count() > 0 ? NodeOf(count() - 1) : 0;
  return index > last ? last : static_cast<int>(index);
}
