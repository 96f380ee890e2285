// SkLineArcCmd: the line-and-arc chain ("Line_Arc_Command"). It places
// nothing itself: a line command and a tangent-arc command run as its
// children, and a button or a letter switches between them, the new child
// going on from the chain's end and connected to the element before.
#pragma once

#include "framework/command/interface_holder.h"
#include "framework/place/sk_cmd_driver.h"
#include "host/comkit/com_object.h"
#include "host/vecmath/points_vectors.h"
#include "placement/geometry/chain_letters.h"

class SkLineArcCmd : public SkCmdDriver {
  DECLARE_DYNCREATE(SkLineArcCmd)

 public:
  SkLineArcCmd() = default;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  HRESULT OnChildElementPlaced(IUnknown* element) override;
  HRESULT OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon) override;
  HRESULT OnChildRestart() override;
  HRESULT OnChildNotify(int controlId, double value) override;

 protected:
  void OnLineButton();
  void OnArcButton();
  LRESULT OnAcceleratorKey(WPARAM typed, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  enum Child : int { kLineChild = ChainLetters::kLine, kArcChild = ChainLetters::kArc };
  struct ChildCommand {
    InterfaceHolder<IZCommand> command;
    InterfaceHolder<IZPlaceControl> control;
  };

  HRESULT CreateChildCommand(const CLSID& childClass, const char* argument, ChildCommand* child);
  HRESULT SwitchTo(int child, LONG flags);
  void ResetChain();
  void LoadLetters(HINSTANCE resources);
  void ListenToChildren(IZCmdDriverSite* listener);

  ChildCommand commands_[2];  // line, arc
  int current_ = kLineChild;
  int newChain_ = 1;
  host::ComPtr<IUnknown> previous_;  // the element the last child placed
  Point2d connection_ = {};          // its end, where the chain goes on
  Point2d chainStart_ = {};
  int previousKeyPoint_ = 1;  // the key point of previous_ at connection_
  ChainLetters letters_;
};
