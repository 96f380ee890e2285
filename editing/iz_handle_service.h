// IZHandleService: how the select tool drives a handle object, the object
// that shows the handles of the selected elements of one kind, hit-tests
// them and runs the drags of a handle or of an element's body.
#pragma once

#include "platform/com/unknown.h"

// A hit on a handle or an element's body, and the grab every drag step gets.
struct HandleHit {
  IUnknown* element;  // borrowed in a hit-test result
  LONG keyPoint;      // -1: the whole element
  double distance;    // view pixels; the drags do not read it
};
inline constexpr LONG kWholeElement = -1;

// The keys held at the moment of a drag call.
inline constexpr LONG kDragShift = 1;
inline constexpr LONG kDragAlt = 2;
inline constexpr LONG kDragCtrl = 4;

// The mode in which a handle object shows its handles; others show none.
inline constexpr LONG kHandlesShown = 1;

struct IZHandleService : IUnknown {
  static constexpr IID iid = MakeGuid("{6E0B5A43-2C7D-4F1E-9A86-3B1D7C52E9F4}");
  // keyPointPair: where the element was picked (view pixels), or null.
  virtual HRESULT AddOperand(IUnknown* element, const LONG keyPointPair[2]) = 0;
  virtual HRESULT RemoveOperand(IUnknown* element) = 0;
  virtual HRESULT RemoveAllOperands() = 0;
  virtual HRESULT RefreshOperand(IUnknown* element) = 0;
  virtual HRESULT RefreshAllOperands() = 0;
  virtual HRESULT GetOperandCount(LONG* count) = 0;
  virtual HRESULT SetMode(LONG mode) = 0;
  virtual HRESULT SetHandleView(IUnknown* view, LONG reserved) = 0;
  virtual HRESULT SetDocument(IUnknown* document) = 0;
  virtual HRESULT DrawHandles() = 0;
  virtual HRESULT DrawOperandHandles(IUnknown* element) = 0;
  virtual HRESULT EraseHandles() = 0;
  virtual HRESULT HideHandleMarks(LONG reserved) = 0;
  virtual HRESULT HitTest(LONG x, LONG y, HandleHit* out) = 0;
  virtual HRESULT SetHandleCursor(HandleHit* hit) = 0;
  // The drag calls: S_FALSE from BeginDrag takes this object out of the drag.
  virtual HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) = 0;
  virtual HRESULT EndDynamics(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) = 0;
  virtual HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) = 0;
  virtual HRESULT LocateAtGrab(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) = 0;
  virtual HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) = 0;
  virtual HRESULT HandleRibbonCommand(LONG a, LONG b) = 0;
  virtual HRESULT UpdateAtCursor(LONG reserved) = 0;

 protected:
  ~IZHandleService() = default;
};
