// ZSMHelper2d: the relationship-inference helper every placement, modify and
// handle command embeds. It owns the host's inference engine; the settings
// that feed it come through virtual hooks, which SkSMHelper fills.
#pragma once

#include "framework/command/interface_holder.h"
#include "host/inference/iz_inference_engine.h"
#include "host/vecmath/points_vectors.h"
#include "platform/mfc/cmd_target.h"

class ZSMHelper2d : public CCmdTarget {
 public:
  // Creates the engine; without one the helper infers nothing.
  ZSMHelper2d();
  ~ZSMHelper2d() override;

  IZInferenceEngine* engine() const { return engine_.Get(); }
  COLORREF handleColor() const { return handleColor_; }
  // Pixels around the cursor within which an element counts as under it.
  LONG locateTolerance() const { return locateTolerance_; }

  // Finds the element with key points under the window point and highlights it.
  HRESULT LocateAndHighlight(IUnknown* view, LONG x, LONG y);

 protected:
  // The helper has no settings of its own: each hook answers E_NOTIMPL here.
  virtual HRESULT LoadDisplaySettings();
  virtual HRESULT LoadLocateTolerance();
  virtual HRESULT RegisterTargetClasses();
  virtual HRESULT GetPinpointFlags(LONG* running, LONG* axesOn);
  virtual HRESULT SetSecondAxisLock(LONG on);
  virtual HRESULT SetTarget(double x, double y);
  virtual HRESULT GetTarget(Point2d* target);
  virtual HRESULT GetRotation(double* angle, double* sine, double* cosine, int* axisClass);

  COLORREF handleColor_ = 0;
  LONG locateTolerance_ = 0;

 private:
  void CreateEngine();

  InterfaceHolder<IZInferenceEngine> engine_;
};
