// SkRectPatternCmd: the profile window of a rectangular pattern feature. The
// user draws a rectangle with the 2D rectangle command, run as a child, and
// types two spacings and two counts into the command's ribbon; leaving the
// command writes them into the feature's profiles collection.
#pragma once

#include "framework/place/sk_cmd_driver.h"
#include "framework/ribbon/z_ribbon.h"

class SkRectPatternCmd : public SkCmdDriver {
  DECLARE_DYNCREATE(SkRectPatternCmd)

 public:
  ~SkRectPatternCmd() override;
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT OnChildElementPlaced(IUnknown* element) override;

  static constexpr int kSpacingAField = 1045;
  static constexpr int kSpacingBField = 1047;
  static constexpr int kCountAField = 1052;
  static constexpr int kCountBField = 1054;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void OnSpacingALeft();
  void OnSpacingBLeft();
  void OnCountALeft();
  void OnCountBLeft();
  void TakeSpacing(int field, double* spacing);
  void TakeCount(int field, LONG* count);

  LONG countA_ = 4;
  LONG countB_ = 4;
  double spacingA_ = -1.0;
  double spacingB_ = -1.0;
  ZRibbon* ribbon_ = nullptr;  // owned
};
