// CurveEditState: the one record of the library that carries the selected
// node of a B-spline and the curve editing settings from one curve editor to
// the next (the handle object, the node commands and the curve ribbon).
#pragma once

// Continuity of a node, also the mode a handle drag keeps.
inline constexpr int kContinuitySmooth = 0;
inline constexpr int kContinuityTangent = 1;
inline constexpr int kContinuityCorner = 2;

inline constexpr int kNoNode = -1;

// The curve modify command's buttons, reported to the handle object.
inline constexpr int kCurveOpenButton = 1210;
inline constexpr int kCurveClosedButton = 1217;
inline constexpr int kCurvePreviousNodeButton = 1229;
inline constexpr int kCurveNextNodeButton = 1241;
inline constexpr int kCurveTangentButton = 1251;
inline constexpr int kCurveSmoothButton = 1263;
inline constexpr int kCurveCornerButton = 1273;

class ZRibbon;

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

  // The curve modify command's button panel while it is shown, else null.
  ZRibbon* ribbon() const { return ribbon_; }
  void SetRibbon(ZRibbon* ribbon) { ribbon_ = ribbon; }
  // The panel's previous and next node buttons follow what is available.
  void EnableNodeStepButtons();

 private:
  static constexpr int kHoldsOfANodeCommand = 3;

  int selectedNode_ = kNoNode;
  int holdCount_ = 0;
  int closed_ = 0;
  int continuityMode_ = kContinuityTangent;
  int previousAvailable_ = 0;
  int nextAvailable_ = 0;
  ZRibbon* ribbon_ = nullptr;
};
