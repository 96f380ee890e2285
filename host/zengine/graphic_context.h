// The graphic context: where an object's drawing goes (an output interface),
// for which view, with which transform. Display lists and elements draw
// through it.
#pragma once

#include "host/vecmath/transform2d.h"
#include "platform/com/unknown.h"

// How the drawing is meant: 1 plain, 2 temporary graphics, 3 temporary
// graphics that replace what was shown.
inline constexpr LONG kContextPlain = 1;
inline constexpr LONG kContextTemporary = 2;
inline constexpr LONG kContextReplacing = 3;

// The transform id (IZViewGraphics::GetTransform) views draw their display
// lists with: world coordinates as they are.
inline constexpr LONG kDisplayListTransform = 1;

struct GraphicContext {
  IUnknown* view = nullptr;  // not counted: the context lives within one call
  LONG flags = 0;
  IUnknown* output = nullptr;  // counted by whoever sets it
  IID outputIid{};
  BYTE hasTransform = 0;
  Matrix3d transform{};
  LONG dynamics = 0;  // 1 while a rubber band draws
};

// Sets the view and flags and clears the transform and dynamics; the output
// slots are the caller's and stay as they are.
HRESULT ConstructGraphicContext(IUnknown* view, LONG flags, GraphicContext* context);
void SetContextMatrix3d(GraphicContext* context, const Matrix3d* transform);
