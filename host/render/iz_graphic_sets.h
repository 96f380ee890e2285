// IZGraphicSets: the view set's store of graphic sets, the groups of
// temporary graphics that display lists draw into and views show.
#pragma once

#include "platform/com/unknown.h"

struct IZGraphicSets : IUnknown {
  static constexpr IID iid = MakeGuid("{3F6A0D82-9B14-4C57-8E2A-D7B91C40E5F3}");
  // kind 1 is the only kind: a set of temporary graphics.
  virtual HRESULT CreateGraphicSet(LONG* id, LONG kind) = 0;
  // Drawing through the service goes to the open set until it is closed.
  virtual HRESULT OpenGraphicSet(LONG id) = 0;
  virtual HRESULT CloseGraphicSet(LONG id) = 0;
  virtual HRESULT DeleteGraphicSet(LONG id) = 0;
  // Everything drawn into the set shows in this colour.
  virtual HRESULT SetGraphicSetColour(LONG id, COLORREF colour) = 0;
  // The set becomes part of (or leaves) a view's graphics (IZViewGraphics::GetGraphicSet).
  virtual HRESULT AddToViewGraphics(LONG id, IUnknown* viewGraphicSet) = 0;
  virtual HRESULT RemoveFromViewGraphics(LONG id, IUnknown* viewGraphicSet) = 0;

 protected:
  ~IZGraphicSets() = default;
};
