// IZDimensionFactory, IZDimensionOverride and IZDimension: the document's
// maker of dimensions and what a dimension answers. One header because
// the factory's operations hand out the dimension interface.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

// Where an element was picked for a dimension. The two words are the
// caller's; this host reads only the point.
struct DimPick {
  double x;
  double y;
  LONG first;
  LONG second;
};

// The document extension that makes dimensions (GetExtensionObject).
inline constexpr CLSID kDimensionFactoryExtensionId = MakeGuid("{8B3E6F21-4C9A-4D57-B0E2-71A5C3D9E846}");

// A caller's override of how new dimensions are laid out; the factory only
// keeps it while it is set.
struct IZDimensionOverride : IUnknown {
  static constexpr IID iid = MakeGuid("{5D2A7C40-93E1-4B6F-A8C5-0F6E2B3D4A19}");

 protected:
  ~IZDimensionOverride() = default;
};

struct IZDimension : IUnknown {
  static constexpr IID iid = MakeGuid("{C7E14B92-6A3D-4F08-9B5E-2D8A1F06C3E7}");
  // The measured value: millimetres, or radians for an angle.
  virtual HRESULT GetValue(double* value) = 0;
  virtual HRESULT SetDriving(BOOL driving) = 0;
  virtual HRESULT GetDriving(BOOL* driving) = 0;
  virtual HRESULT SetSecondFlag(BOOL on) = 0;
  virtual HRESULT GetSecondFlag(BOOL* on) = 0;
  // Texts around the value; a null or empty text removes it. An override
  // text is shown instead of the value and its prefix and suffix.
  virtual HRESULT SetPrefix(BSTR text) = 0;
  virtual HRESULT GetPrefix(BSTR* text) = 0;
  virtual HRESULT SetSuffix(BSTR text) = 0;
  virtual HRESULT GetSuffix(BSTR* text) = 0;
  virtual HRESULT SetOverrideText(BSTR text) = 0;
  virtual HRESULT GetOverrideText(BSTR* text) = 0;
  // What the dimension shows.
  virtual HRESULT GetDisplayText(BSTR* text) = 0;

 protected:
  ~IZDimension() = default;
};

struct IZDimensionFactory : IUnknown {
  static constexpr IID iid = MakeGuid("{1F9C5A73-2E4B-4D86-A1C7-93B0E5F2D618}");
  // A line's length or an arc's length.
  virtual HRESULT CreateLinearDimension(IUnknown* element, IUnknown** dimension) = 0;
  // A line's direction from the x axis, or an arc's sweep.
  virtual HRESULT CreateAngularDimension(IUnknown* element, IUnknown** dimension) = 0;
  // The radius of an arc or circle, an ellipse's major radius, or a
  // B-spline's radius of curvature at the middle of its parameter range.
  virtual HRESULT CreateRadialDimension(IUnknown* element, IUnknown** dimension) = 0;
  // A whole ellipse's second radius, across its first axis.
  virtual HRESULT CreateSecondRadialDimension(IUnknown* element, IUnknown** dimension) = 0;
  virtual HRESULT CreateDiameterDimension(IUnknown* element, IUnknown** dimension) = 0;
  virtual HRESULT CreateDistanceBetween(IUnknown* first, DimPick firstPick, LONG firstFlag, IUnknown* second,
                                        DimPick secondPick, LONG secondFlag, IUnknown** dimension) = 0;
  virtual HRESULT CreateAngleBetween(IUnknown* first, DimPick firstPick, LONG firstFlag, IUnknown* second,
                                     DimPick secondPick, LONG secondFlag, IUnknown** dimension) = 0;
  // The angle at the first element's picked point between the other two.
  virtual HRESULT CreateThreeElementAngle(IUnknown* vertex, DimPick vertexPick, LONG vertexFlag, IUnknown* first,
                                          DimPick firstPick, LONG firstFlag, IUnknown* second, DimPick secondPick,
                                          LONG secondFlag, IUnknown** dimension) = 0;
  // S_FALSE with a null output when none is set.
  virtual HRESULT GetOverride(IZDimensionOverride** override) = 0;
  virtual HRESULT SetOverride(IZDimensionOverride* override) = 0;
  virtual HRESULT ClearOverride() = 0;
  // The automation override: what the object answers for IID_IDispatch.
  virtual HRESULT GetDispatchOverride(IUnknown** override) = 0;
  virtual HRESULT SetDispatchOverride(IUnknown* override) = 0;
  virtual HRESULT ClearDispatchOverride() = 0;

 protected:
  ~IZDimensionFactory() = default;
};
