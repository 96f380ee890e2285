// SkSMHelper: the inference helper commands hold. It gives the engine the
// user's settings when the owning command is made (which relationships to
// infer and in which order, the locate tolerance, the key points offered),
// fills the helper's preference hooks and defers the locate to a pause when
// the user asks for that.
#pragma once

#include "framework/inference/zsm_helper2d.h"
#include "framework/preferences/precision_prefs.h"

class SkSMHelper : public ZSMHelper2d {
 public:
  SkSMHelper();
  ~SkSMHelper() override;

  // deferred 1 from mouse moves: with "show on pause" the point is only
  // remembered for LocatePending; otherwise the locate runs at once.
  HRESULT LocateAt(IUnknown* view, LONG x, LONG y, LONG deferred);
  // From idle handling: runs the locate a deferred LocateAt remembered.
  HRESULT LocatePending(IUnknown* view);
  bool locatePending() const { return locatePending_; }

  // The locate settings record for the engine, then the pause setting.
  virtual HRESULT LoadEngineSettings();

 protected:
  HRESULT LoadDisplaySettings() override;
  HRESULT LoadLocateTolerance() override;
  HRESULT RegisterTargetClasses() override;
  HRESULT GetPinpointFlags(LONG* running, LONG* axesOn) override;
  HRESULT SetSecondAxisLock(LONG on) override;
  HRESULT SetTarget(double x, double y) override;
  HRESULT GetTarget(Point2d* target) override;
  HRESULT GetRotation(double* angle, double* sine, double* cosine, int* axisClass) override;

 private:
  void LoadRelationKinds();

  LONG showOnPause_ = 0;
  bool locatePending_ = false;
  LONG pendingX_ = 0;
  LONG pendingY_ = 0;
  SkPrecisionPrefs precision_;
};
