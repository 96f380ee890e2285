// SkCmdDriver: the base of a command that runs placement commands as its
// children. It creates them by class identifier, passes the host's calls and
// the view's messages on to the current one and hears back from them through
// IZCmdDriverSite.
#pragma once

#include <vector>

#include "framework/command/sk_msg_target.h"
#include "framework/place/iz_place_control.h"

class SkCmdDriver : public SkMsgTarget {
  DECLARE_DYNAMIC(SkCmdDriver)

 public:
  SkCmdDriver() = default;
  explicit SkCmdDriver(IUnknown* outer) : SkMsgTarget(outer) {}
  ~SkCmdDriver() override;

  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT* result) override;

  // What the children report; each answers 0 here.
  virtual HRESULT OnChildElementPlaced(IUnknown* element);
  virtual HRESULT OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon);
  virtual HRESULT OnChildRestart();
  virtual HRESULT OnChildNotify(int controlId, double value);

  // Creates a child; both outputs are the caller's references. The outputs
  // stay as they were when the creation fails.
  HRESULT CreateChild(const CLSID* childClass, IZCommand** command, IZPlaceControl** placeControl);
  // Ends the current child (flags 1), then activates this one with flags.
  HRESULT StartChild(IZCommand* command, IZPlaceControl* placeControl, LONG flags);
  // A child that refuses to deactivate stays the current one.
  HRESULT EndChild(LONG flags);
  void InputPointToChild(LONG pointId, double x, double y);
  void SetChildStartConnection(IUnknown* previous, double x, double y, int keyPoint);

  IZCmdDriverSite* SiteInterface() { return &sitePart_; }

 protected:
  DECLARE_INTERFACE_MAP()

  IZCommand* childCommand_ = nullptr;         // held
  IZPlaceControl* childControl_ = nullptr;    // held

 private:
  class SitePart : public InterfacePart<IZCmdDriverSite> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT OnChildElementPlaced(IUnknown* element) override;
    HRESULT OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon) override;
    HRESULT OnChildRestart() override;
    HRESULT OnChildNotify(int controlId, double value) override;

   private:
    SkCmdDriver& Owner();
  };

  // Every child this driver made or started, held, so that each can be told
  // to forget this driver's site before the driver goes.
  void RememberChild(IZPlaceControl* placeControl);

  SitePart sitePart_{this};
  std::vector<IZPlaceControl*> children_;
};
