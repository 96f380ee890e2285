// CurveEditState: the one record of the library that carries the selected
// node of a B-spline and the curve editing settings from one curve editor to
// the next (the handle object, the node commands and the curve ribbon).
#pragma once

// Continuity of a node, also the mode a handle drag keeps.
inline constexpr int kContinuitySmooth = 0;
inline constexpr int kContinuityTangent = 1;
inline constexpr int kContinuityCorner = 2;

inline constexpr int kNoNode = -1;

class CurveEditState {
 public:
  // The library's one instance.
  static CurveEditState& Instance();

  // Back to the state of a library just loaded (tests call it between cases).
  void Reset();

  // A node command keeps its node selected for the next three resets of a
  // B-spline handle object; each reset releases one hold, and a release
  // with none left forgets the selected node.
  void Arm() { holdCount_ = kHoldsOfANodeCommand; }
  void ReleaseHold();
  int holdCount() const { return holdCount_; }

  int selectedNode() const { return selectedNode_; }
  void SetSelectedNode(int node) { selectedNode_ = node; }
  int closed() const { return closed_; }
  void SetClosed(int closed) { closed_ = closed; }
  int continuityMode() const { return continuityMode_; }
  void SetContinuityMode(int mode) { continuityMode_ = mode; }
  // Both read 0, and forget what they held, while no node is selected.
  int PreviousAvailable();
  int NextAvailable();
  void SetPreviousAvailable(int available) { previousAvailable_ = available; }
  void SetNextAvailable(int available) { nextAvailable_ = available; }

 private:
  static constexpr int kHoldsOfANodeCommand = 3;

  int selectedNode_ = kNoNode;
  int holdCount_ = 0;
  int closed_ = 0;
  int continuityMode_ = kContinuityTangent;
  int previousAvailable_ = 0;
  int nextAvailable_ = 0;
};
