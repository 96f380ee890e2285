// The hole parameters of a hole feature: a simple unthreaded hole of 10 mm
// in the metric coarse series when new. Sizes, angles and kinds are not
// negative; the tables name each property as the document saves it.
#pragma once

#include <array>

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_hole_parameters.h"

namespace host {

// Keeps a hole's parameters in a plain struct, describes them in two tables, and puts the
// interface's set and get methods over them. Each table row ties a property number and a saved
// name to a pointer to member, so code such as the options dialog can loop over the properties
// instead of naming them. Setters refuse negative values before storing, and getters copy out
// through Give. HoleParameterStore is the shared base: HoleOptionsCommand adds a command interface
// to it, while HoleParameters is the bare object, started from given values.
struct HoleParameterValues {
  LONG kind = 0;
  LONG extent = 0;
  LONG threaded = 0;
  LONG threadExtent = 0;
  double holeSize = 10.0;
  double sinkDiameter = 0.0;
  double depth = 0.0;
  double boreDepth = 0.0;
  double boreDiameter = 0.0;
  double sinkAngle = 0.0;
  double threadDepth = 0.0;
  ThreadSpec thread{3, 0, 0.0};
  LONG bottomKind = 0;
  double bottomAngle = 0.0;
  double drillDepth = 0.0;
  LONG reversed = 0;
};

// Each property by its number (1 to 16) and the name the document saves it
// under; the thread (12) is saved apart.
struct HoleWholeField {
  // Also fixes the property's edit in the options dialog: property 5 is shown in edit 105.
  int property;
  const char* key;
  // Applied to an instance as values.*row.field, so one table serves every HoleParameterValues.
  LONG HoleParameterValues::*field;
};
// A separate type from HoleWholeField because a pointer to a double member can't be held as a
// pointer to a LONG member.
struct HoleSizeField {
  int property;
  const char* key;
  double HoleParameterValues::*field;
};
// In neither table, since a ThreadSpec is neither a LONG nor a double; code that walks both tables
// has to handle the thread itself.
inline constexpr int kHoleThreadProperty = 12;
// The array size must match the rows: with too few, the rest would be zero-filled, with a null key
// and a null member pointer. The numbers follow the interface's order, not the type, hence the
// jump from 4 to 13.
inline constexpr std::array<HoleWholeField, 6> kHoleWholeFields{{{1, "kind", &HoleParameterValues::kind},
                                                                 {2, "extent", &HoleParameterValues::extent},
                                                                 {3, "threaded", &HoleParameterValues::threaded},
                                                                 {4, "threadExtent", &HoleParameterValues::threadExtent},
                                                                 {13, "bottomKind", &HoleParameterValues::bottomKind},
                                                                 {16, "reversed", &HoleParameterValues::reversed}}};
// These nine, the six whole numbers and the thread make up the sixteen properties; a new one needs
// a number that none of them uses.
inline constexpr std::array<HoleSizeField, 9> kHoleSizeFields{{{5, "holeSize", &HoleParameterValues::holeSize},
                                                               {6, "sinkDiameter", &HoleParameterValues::sinkDiameter},
                                                               {7, "depth", &HoleParameterValues::depth},
                                                               {8, "boreDepth", &HoleParameterValues::boreDepth},
                                                               {9, "boreDiameter", &HoleParameterValues::boreDiameter},
                                                               {10, "sinkAngle", &HoleParameterValues::sinkAngle},
                                                               {11, "threadDepth", &HoleParameterValues::threadDepth},
                                                               {14, "bottomAngle", &HoleParameterValues::bottomAngle},
                                                               {15, "drillDepth", &HoleParameterValues::drillDepth}}};

// The sixteen properties over HoleParameterValues, for any host object that
// answers IZHoleParameters among its interfaces.
template <class... More>
class HoleParameterStore : public ComObject<IZHoleParameters, More...> {
 public:
  // Here and in the other setters built on Take only the sign is tested: SetKind(2) is stored,
  // while SetKind(-1) returns E_INVALIDARG and leaves the old kind.
  HRESULT SetKind(LONG value) override { return Take(value, &values_.kind); }
  HRESULT SetExtent(LONG value) override { return Take(value, &values_.extent); }
  HRESULT SetThreaded(LONG value) override { return Take(value, &values_.threaded); }
  HRESULT SetThreadExtent(LONG value) override { return Take(value, &values_.threadExtent); }
  HRESULT SetHoleSize(double value) override { return Take(value, &values_.holeSize); }
  HRESULT SetSinkDiameter(double value) override { return Take(value, &values_.sinkDiameter); }
  HRESULT SetDepth(double value) override { return Take(value, &values_.depth); }
  HRESULT SetBoreDepth(double value) override { return Take(value, &values_.boreDepth); }
  HRESULT SetBoreDiameter(double value) override { return Take(value, &values_.boreDiameter); }
  HRESULT SetSinkAngle(double value) override { return Take(value, &values_.sinkAngle); }
  HRESULT SetThreadDepth(double value) override { return Take(value, &values_.threadDepth); }
  HRESULT SetThread(const ThreadSpec* value) override {
    if (value == nullptr) return E_POINTER;
    // Both members are checked before anything is copied, so a refused thread leaves the old one
    // whole. The length's test is negated to catch NaN as well; the series is an integer and needs
    // no such form. The reserved word is taken as it comes.
    if (value->series < 0 || !(value->lengthInDiameters >= 0)) return E_INVALIDARG;
    values_.thread = *value;
    return S_OK;
  }
  HRESULT SetBottomKind(LONG value) override { return Take(value, &values_.bottomKind); }
  HRESULT SetBottomAngle(double value) override { return Take(value, &values_.bottomAngle); }
  HRESULT SetDrillDepth(double value) override { return Take(value, &values_.drillDepth); }
  HRESULT SetReversed(LONG value) override { return Take(value, &values_.reversed); }

  HRESULT GetKind(LONG* value) override { return Give(values_.kind, value); }
  HRESULT GetExtent(LONG* value) override { return Give(values_.extent, value); }
  HRESULT GetThreaded(LONG* value) override { return Give(values_.threaded, value); }
  HRESULT GetThreadExtent(LONG* value) override { return Give(values_.threadExtent, value); }
  HRESULT GetHoleSize(double* value) override { return Give(values_.holeSize, value); }
  HRESULT GetSinkDiameter(double* value) override { return Give(values_.sinkDiameter, value); }
  HRESULT GetDepth(double* value) override { return Give(values_.depth, value); }
  HRESULT GetBoreDepth(double* value) override { return Give(values_.boreDepth, value); }
  HRESULT GetBoreDiameter(double* value) override { return Give(values_.boreDiameter, value); }
  HRESULT GetSinkAngle(double* value) override { return Give(values_.sinkAngle, value); }
  HRESULT GetThreadDepth(double* value) override { return Give(values_.threadDepth, value); }
  // Copies the whole struct, reserved word included, so a thread read here can be handed back to
  // SetThread unchanged.
  HRESULT GetThread(ThreadSpec* value) override { return Give(values_.thread, value); }
  HRESULT GetBottomKind(LONG* value) override { return Give(values_.bottomKind, value); }
  HRESULT GetBottomAngle(double* value) override { return Give(values_.bottomAngle, value); }
  HRESULT GetDrillDepth(double* value) override { return Give(values_.drillDepth, value); }
  HRESULT GetReversed(LONG* value) override { return Give(values_.reversed, value); }

  // Refers to the live values, not a snapshot: later setter calls show through it, and it is valid
  // only as long as the object.
  const HoleParameterValues& values() const { return values_; }

 protected:
  HoleParameterStore() = default;
  // Value is deduced from both arguments, so a getter whose out pointer differs in type from its
  // field doesn't compile.
  template <class Value>
  static HRESULT Give(const Value& value, Value* out) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
  }
  // Not a number is refused with the negatives.
  template <class Value>
  static HRESULT Take(Value value, Value* field) {
    // Zero passes, and so does -0.0, which compares equal to it. The field pointer isn't tested
    // because the setters pass the address of a member.
    if (!(value >= 0)) return E_INVALIDARG;
    *field = value;
    return S_OK;
  }

  // Open to derived classes, which write it without passing through Take: HoleOptionsCommand lends
  // it to its dialog, which does its own checks, and HoleParameters::Create assigns it whole.
  HoleParameterValues values_;
};

class HoleParameters final : public HoleParameterStore<> {
 public:
  // Without an argument the object starts from the struct's defaults.
  static ComPtr<HoleParameters> Create(const HoleParameterValues& values = {}) {
    auto made = ComPtr<HoleParameters>::Adopt(new HoleParameters);
    // Stored without the setters' checks, so the caller has to pass values that are already not
    // negative.
    made->values_ = values;
    return made;
  }

 private:
  // Private, so that Create is the way to get one and the object is held by a ComPtr from the
  // start.
  HoleParameters() = default;
};

}  // namespace host
