// IZHoleParameters: what a hole feature drills, as its profile's hole
// circles and the hole circle command read it. Lengths in database units.
#pragma once

#include "platform/com/unknown.h"

struct IZHoleParameters : IUnknown {
  static constexpr IID iid = MakeGuid("{6C19E4A8-02D7-4B5F-93A1-D8F70E3B25C4}");
  // 0 simple, 1 counterbored, 2 countersunk.
  virtual HRESULT GetHoleKind(LONG* kind) = 0;
  virtual HRESULT SetHoleKind(LONG kind) = 0;
  virtual HRESULT GetHoleSize(double* diameter) = 0;
  virtual HRESULT SetHoleSize(double diameter) = 0;
  // 0 unthreaded.
  virtual HRESULT GetThreaded(LONG* threaded) = 0;
  virtual HRESULT SetThreaded(LONG threaded) = 0;
  // The thread's nominal diameter; 0 while unthreaded.
  virtual HRESULT GetThreadSize(double* diameter) = 0;
  virtual HRESULT SetThreadSize(double diameter) = 0;
  // The standard the sizes come from.
  virtual HRESULT GetSeries(LONG* series) = 0;
  virtual HRESULT SetSeries(LONG series) = 0;
  // The counterbore's or countersink's diameter; 0 for a simple hole.
  virtual HRESULT GetHeadSize(double* diameter) = 0;
  virtual HRESULT SetHeadSize(double diameter) = 0;

 protected:
  ~IZHoleParameters() = default;
};
