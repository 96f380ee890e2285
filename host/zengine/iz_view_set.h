// IZViewSet: the views shown together; redrawn as one, with the display
// lists attached to some or all of them.
#pragma once

#include "host/vecmath/range.h"
#include "platform/com/enum_unknown.h"
#include "platform/com/unknown.h"

// The margin around a drawn range, in pixels and in world units, that its
// line width and marks cover.
struct MarginRecord {
  ULONG pixels = 0;
  double worldX = 0.0;
  double worldY = 0.0;
};

struct IZViewSet : IUnknown {
  static constexpr IID iid = MakeGuid("{0B5D2F95-F0AF-476A-A111-3C479D111833}");
  // The views that show the display list (null: every view of the set).
  virtual HRESULT GetViews(IUnknown* displayList, IEnumUnknown** views) = 0;
  // Attached to one view, or to every view (view null); not counted: a list
  // takes itself out before it goes. S_FALSE when it was attached already.
  virtual HRESULT AddDisplayList(IUnknown* displayList, IUnknown* view) = 0;
  // S_FALSE when the list was not attached.
  virtual HRESULT RemoveDisplayList(IUnknown* displayList) = 0;
  // The area (null: everything) needs a repaint in the views that show the
  // list (null: every view); the next Update repaints them.
  virtual HRESULT InvalidateArea(IUnknown* displayList, LONG reserved, const Range3d* range,
                                 const MarginRecord* margin) = 0;
  // Redraws every view of the set that needs it.
  virtual HRESULT Update(LONG flags) = 0;
  // The object whose content the views show in place of their document's
  // (counted); S_FALSE and null while they show the document.
  virtual HRESULT GetShownObject(IUnknown** shown) = 0;
  // Null: the views show their document again.
  virtual HRESULT SetShownObject(IUnknown* shown) = 0;

 protected:
  ~IZViewSet() = default;
};
