// IZPlaceControl: how a driving command configures a placement command it
// runs as its child and feeds it points.
#pragma once

#include "framework/place/iz_cmd_driver_site.h"
#include "platform/win32/types.h"

struct IZPlaceControl : IUnknown {
  static constexpr IID iid = MakeGuid("{3BF3AA31-984F-4C02-9BBC-0842FC49617E}");
  virtual HRESULT SetRibbonOptions(int showStyleRibbon, int showCommandRibbon) = 0;
  // kinds[i] says which of the command's fields controlIds[i] is.
  virtual HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                    const int* kinds, const int* controlIds) = 0;
  virtual HRESULT EnablePrompts(int on) = 0;
  virtual HRESULT SetPromptIds(int count, const int* stringIds) = 0;
  virtual HRESULT EnableStroke(int on) = 0;
  // A data point in world coordinates for the step pointId.
  virtual HRESULT InputPoint(LONG pointId, double x, double y) = 0;
  // The new element starts at keyPoint of previous, which lies at (x, y).
  virtual HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) = 0;
  virtual HRESULT EnableRelationships(int on) = 0;
  virtual HRESULT CancelPlacement() = 0;
  // The driver's site; held without a reference (the driver holds its child).
  virtual HRESULT SetListener(IZCmdDriverSite* listener) = 0;

 protected:
  ~IZPlaceControl() = default;
};
