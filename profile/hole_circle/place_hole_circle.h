// PlaceHoleCircle2d: places hole circles in a hole feature's profile. A
// circle sized from the feature's hole parameters follows the pointer with
// relationship inference and a click files it; the ribbon's button runs the
// host's hole options, and when they come back with other sizes every hole
// circle of the feature's profiles is rewritten.
#pragma once

#include <functional>

#include "framework/command/msg_target.h"
#include "framework/display/display_elements.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/comkit/com_object.h"
#include "host/elements/iz_hole_circle2d.h"
#include "host/partdoc/iz_hole_parameters.h"
#include "host/partdoc/iz_profile_automation.h"

// What decides the drawn sizes of a hole circle.
struct HoleSizes {
  double holeSize = 0.0;           // property 5
  LONG kind = 0;                   // property 1
  double kindOneDiameter = 0.0;    // property 9
  double kindTwoThreeDiameter = 0.0;  // property 6
  LONG threaded = 0;               // property 3
  ThreadSpec thread{0, 0, 2.0};    // property 12
};

class PlaceHoleCircle2d : public ZMsgTarget {
  DECLARE_DYNCREATE(PlaceHoleCircle2d)

 public:
  PlaceHoleCircle2d();
  ~PlaceHoleCircle2d() override;
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  // Called by the constructor: the prompt from the profile commands' resources.
  virtual HRESULT LoadPrompts();

  // The record of a hole circle centred at (x, y) with the kept sizes.
  HoleCircleData FillHoleCircleData(double x, double y) const;
  // S_FALSE when a hole circle of the record a click there would place
  // already stands at the point, S_OK when none does.
  HRESULT FindHoleCircleAt(const Point2d& point);
  // Every hole circle of the feature's profiles gets the kept sizes.
  HRESULT UpdateAllHoleCircles();

  static constexpr int kOptionsButton = 1019;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void OnLButtonUp(UINT flags, POINT point);
  void OnRButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnOptions();
  LRESULT OnOptionsTaken(WPARAM, LPARAM);
  // The snapped world point of the window point, indicators shown.
  HRESULT Infer(POINT point, Point2d* world);
  HRESULT PlaceAt(POINT point);
  // The placed circle becomes a member of the root group of the view's drawing.
  HRESULT OwnByDrawing(IUnknown* circle);
  // The thread is looked up again.
  void KeepSizes(const HoleSizes& sizes);
  // Visits each hole circle of the feature's profiles until visit answers
  // other than S_OK (that answer is returned) or the walk fails.
  HRESULT ForEachHoleCircle(const std::function<HRESULT(IZHoleCircle2d&, IUnknown*)>& visit);
  // Takes the following circle out of the view and, with remove, out of the document.
  void DropDynamicCircle(bool remove);
  void EndOptions();

  GUserText prompt_;
  ZDisplayElement display_;
  SkConstraintCollector firstCollector_;
  SkConstraintCollector secondCollector_;
  SkSMHelper helper_;
  ZRibbon* ribbon_ = nullptr;  // owned
  host::ComPtr<IUnknown> dynamicCircle_;
  host::ComPtr<IZHoleCircle2d> dynamicHoleCircle_;
  host::ComPtr<IZCommand> optionsCommand_;
  LONG optionsRunning_ = 0;
  host::ComPtr<IZHoleParameters> featureParameters_;
  host::ComPtr<IZHoleParameters> optionsParameters_;
  host::ComPtr<IZProfiles> profiles_;
  HoleSizes sizes_;
  double threadDiameter_ = -1.0;
};
