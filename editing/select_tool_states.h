// The select tool's states and what a pointer move and a button release do
// in each: one table, read by the tool at every move and release.
#pragma once

// Whole states.
inline constexpr int kToolCreated = 1;
inline constexpr int kToolReady = 64;
inline constexpr int kToolBlocked = 32;  // after a failure or a refused grab: no hover feedback
inline constexpr int kToolHandleDrag = 16;
inline constexpr int kToolFenceDrag = 4;
inline constexpr int kToolBodyDrag = 2;
// Bits of a press that has not become a drag yet.
inline constexpr int kPressedBit = 8;
inline constexpr int kBodyBit = 2;       // a body can be dragged
inline constexpr int kEmptyBit = 4;      // the press was on empty space
inline constexpr int kRightEmptyBit = 0x80;
inline constexpr int kEmbeddedClosedBit = 0x100;  // the press closed or opened an embedded object

enum class MoveAction {
  kStepHandles,   // the service drags the grabbed handle
  kStretchFence,  // the fence follows the pointer
  kStepBody,      // the service drags the selection's bodies
  kNothing,       // blocked: no feedback
  kHover,         // handle cursors, highlight, the pause timer
};

enum class ReleaseAction {
  kDropHandle,     // the handle drag ends
  kTakeFence,      // the fence's elements are added
  kDropBody,       // the body drag ends once
  kPassOn,         // no press to end
  kClearSelection, // a press on empty space
  kClickElement,   // a click on an element
};

struct SelectToolStateRow {
  int state;
  // Matched by the state's value, or when `bits` are all set in a press.
  int bits;
  MoveAction onMove;
  ReleaseAction onRelease;
};

// clang-format off
inline constexpr SelectToolStateRow kSelectToolStates[] = {
  // state             bits                       on move                     on release
  {kToolHandleDrag,    0,                         MoveAction::kStepHandles,   ReleaseAction::kDropHandle},
  {kToolFenceDrag,     0,                         MoveAction::kStretchFence,  ReleaseAction::kTakeFence},
  {kToolBodyDrag,      0,                         MoveAction::kStepBody,      ReleaseAction::kDropBody},
  {kToolBlocked,       0,                         MoveAction::kNothing,       ReleaseAction::kPassOn},
  {kToolReady,         0,                         MoveAction::kHover,         ReleaseAction::kPassOn},
  {kToolCreated,       0,                         MoveAction::kHover,         ReleaseAction::kPassOn},
  {0,                  kPressedBit | kEmptyBit,   MoveAction::kHover,         ReleaseAction::kClearSelection},
  {0,                  kPressedBit | kRightEmptyBit, MoveAction::kHover,      ReleaseAction::kClearSelection},
  {0,                  kPressedBit,               MoveAction::kHover,         ReleaseAction::kClickElement},
};
// clang-format on

// The row of a state: an exact value first, then the first row whose bits it
// has; a state matching neither is treated as ready.
constexpr const SelectToolStateRow& SelectToolStateOf(int state) {
  for (const SelectToolStateRow& row : kSelectToolStates) {
    if (row.bits == 0 && row.state == state) return row;
  }
  for (const SelectToolStateRow& row : kSelectToolStates) {
    if (row.bits != 0 && (state & row.bits) == row.bits) return row;
  }
  return kSelectToolStates[4];
}
