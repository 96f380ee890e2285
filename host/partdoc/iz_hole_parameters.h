// IZHoleParameters: what a hole feature drills, as its profile's hole
// circles and the hole circle command read it: sixteen properties, each
// written by one method and read by another. Lengths in database units,
// angles in degrees.
#pragma once

#include "platform/com/unknown.h"

// The thread of a threaded hole: the series the sizes come from (0 Unified
// coarse, 1 Unified fine, 2 Unified extra-fine, 3 metric coarse, 4 metric
// fine), a word of the host's, and the thread's length in diameters.
struct ThreadSpec {
  LONG series;
  LONG reserved;
  double lengthInDiameters;
};

struct IZHoleParameters : IUnknown {
  static constexpr IID iid = MakeGuid("{6C19E4A8-02D7-4B5F-93A1-D8F70E3B25C4}");
  // 0 simple, 1 counterbored, 2 countersunk, 3 counterdrilled.
  virtual HRESULT SetKind(LONG kind) = 0;
  // 0 through all, 1 to the depth.
  virtual HRESULT SetExtent(LONG extent) = 0;
  // 1 threaded.
  virtual HRESULT SetThreaded(LONG threaded) = 0;
  // 0 the whole hole, 1 to the thread depth.
  virtual HRESULT SetThreadExtent(LONG extent) = 0;
  virtual HRESULT SetHoleSize(double diameter) = 0;
  // The countersink's or counterdrill's diameter (kinds 2 and 3).
  virtual HRESULT SetSinkDiameter(double diameter) = 0;
  virtual HRESULT SetDepth(double depth) = 0;
  virtual HRESULT SetBoreDepth(double depth) = 0;
  // The counterbore's diameter (kind 1).
  virtual HRESULT SetBoreDiameter(double diameter) = 0;
  virtual HRESULT SetSinkAngle(double angle) = 0;
  virtual HRESULT SetThreadDepth(double depth) = 0;
  virtual HRESULT SetThread(const ThreadSpec* thread) = 0;
  // 0 flat, 1 pointed.
  virtual HRESULT SetBottomKind(LONG kind) = 0;
  virtual HRESULT SetBottomAngle(double angle) = 0;
  virtual HRESULT SetDrillDepth(double depth) = 0;
  // 1 drilled from the other side of the profile's plane.
  virtual HRESULT SetReversed(LONG reversed) = 0;

  virtual HRESULT GetKind(LONG* kind) = 0;
  virtual HRESULT GetExtent(LONG* extent) = 0;
  virtual HRESULT GetThreaded(LONG* threaded) = 0;
  virtual HRESULT GetThreadExtent(LONG* extent) = 0;
  virtual HRESULT GetHoleSize(double* diameter) = 0;
  virtual HRESULT GetSinkDiameter(double* diameter) = 0;
  virtual HRESULT GetDepth(double* depth) = 0;
  virtual HRESULT GetBoreDepth(double* depth) = 0;
  virtual HRESULT GetBoreDiameter(double* diameter) = 0;
  virtual HRESULT GetSinkAngle(double* angle) = 0;
  virtual HRESULT GetThreadDepth(double* depth) = 0;
  virtual HRESULT GetThread(ThreadSpec* thread) = 0;
  virtual HRESULT GetBottomKind(LONG* kind) = 0;
  virtual HRESULT GetBottomAngle(double* angle) = 0;
  virtual HRESULT GetDrillDepth(double* depth) = 0;
  virtual HRESULT GetReversed(LONG* reversed) = 0;

 protected:
  ~IZHoleParameters() = default;
};
