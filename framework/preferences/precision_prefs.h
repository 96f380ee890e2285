// SkPrecisionPrefs: the pinpoint state (running, locked axes, step,
// rotation and target), kept in the third store.
#pragma once

#include "framework/preferences/section_prefs.h"
#include "host/vecmath/points_vectors.h"

class SkPrecisionPrefs : public SkSectionPrefs {
 public:
  SkPrecisionPrefs();

  HRESULT GetPinRunning(LONG* on);
  // on = 1 starts and keeps the axis locks; anything else clears every bit.
  HRESULT SetPinRunning(LONG on);
  // 1 when running with both axes locked.
  HRESULT GetPinAxesOn(LONG* on);
  // axis 0 the first, 1 the second, 2 both; only while running.
  HRESULT SetPinAxisFlag(int axis, LONG on);
  HRESULT GetStepValue(double* step);
  HRESULT SetStepValue(double step);
  HRESULT SetXLockValue(double value, LONG locked);
  HRESULT SetYLockValue(double value, LONG locked);
  // Radians.
  HRESULT GetRotation(double* angle);
  HRESULT SetRotation(double angle);
  // axisClass: 1 when the rotation is near 0 or pi, 0 when near +-pi/2,
  // else 2. Sine and cosine are worked out again only when the angle changed.
  HRESULT GetRotationTrig(double* angle, double* sine, double* cosine, int* axisClass);
  HRESULT GetTarget(Point2d* target);
  HRESULT SetTarget(double x, double y);

 private:
  SHORT ReadRunFlags();

  double cachedAngle_ = 0.0;
  double cachedSine_ = 0.0;
  double cachedCosine_ = 1.0;
  int cachedAxisClass_ = 1;
};
