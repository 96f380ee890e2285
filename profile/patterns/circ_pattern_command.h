// SkCircPatternCmd: the profile window of a circular pattern feature. The
// user draws an arc with the 2D centre-point arc command, run as a child in
// this command's ribbon; the arc's sweep is the pattern's angle and the
// ribbon's count its copies, written into the feature's profiles collection
// when the command is left.
#pragma once

#include "framework/place/sk_cmd_driver.h"

class SkCircPatternCmd : public SkCmdDriver {
  DECLARE_DYNCREATE(SkCircPatternCmd)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT OnChildElementPlaced(IUnknown* element) override;
  HRESULT OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon) override;
  HRESULT OnChildNotify(int controlId, double value) override;

  static constexpr int kSweepField = 1041;
  static constexpr int kCountField = 1024;

 private:
  HRESULT ReadCount();

  LONG count_ = 3;
  double angle_ = 90.0;  // degrees, as the feature takes it
  ZRibbon* childRibbon_ = nullptr;  // the child's, made once and kept as long as the child
};
