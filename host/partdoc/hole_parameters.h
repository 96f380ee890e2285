// The hole parameters a new hole feature starts with: a simple unthreaded
// hole of 10 mm in series 3.
#pragma once

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_hole_parameters.h"

namespace host {

struct HoleParameterValues {
  LONG kind = 0;
  double holeSize = 0.01;
  LONG threaded = 0;
  double threadSize = 0.0;
  LONG series = 3;
  double headSize = 0.0;
};

class HoleParameters final : public ComObject<IZHoleParameters> {
 public:
  static ComPtr<HoleParameters> Create() { return ComPtr<HoleParameters>::Adopt(new HoleParameters); }

  HRESULT GetHoleKind(LONG* kind) override { return Give(values_.kind, kind); }
  HRESULT SetHoleKind(LONG kind) override { return Take(kind, &values_.kind); }
  HRESULT GetHoleSize(double* diameter) override { return Give(values_.holeSize, diameter); }
  HRESULT SetHoleSize(double diameter) override { return Take(diameter, &values_.holeSize); }
  HRESULT GetThreaded(LONG* threaded) override { return Give(values_.threaded, threaded); }
  HRESULT SetThreaded(LONG threaded) override { return Take(threaded, &values_.threaded); }
  HRESULT GetThreadSize(double* diameter) override { return Give(values_.threadSize, diameter); }
  HRESULT SetThreadSize(double diameter) override { return Take(diameter, &values_.threadSize); }
  HRESULT GetSeries(LONG* series) override { return Give(values_.series, series); }
  HRESULT SetSeries(LONG series) override { return Take(series, &values_.series); }
  HRESULT GetHeadSize(double* diameter) override { return Give(values_.headSize, diameter); }
  HRESULT SetHeadSize(double diameter) override { return Take(diameter, &values_.headSize); }

  const HoleParameterValues& values() const { return values_; }

 private:
  HoleParameters() = default;
  template <class Value>
  static HRESULT Give(Value value, Value* out) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
  }
  // Sizes and kinds are not negative.
  template <class Value>
  static HRESULT Take(Value value, Value* field) {
    if (value < 0) return E_INVALIDARG;
    *field = value;
    return S_OK;
  }

  HoleParameterValues values_;
};

}  // namespace host
