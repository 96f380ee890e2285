// IZDimensionFactory, IZDimensionOverride and IZDimension: the document's
// maker of dimensions and what a dimension answers. One header because
// the factory's operations hand out the dimension interface.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "host/vecmath/range.h"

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
  // What it measures: 1 a length or distance, 2 a radius, 3 an angle, 4 an
  // arc's diameter, 5 a circle's diameter, 6 an arc's length, 7 an arc's sweep.
  virtual HRESULT GetSubType(SHORT* subType) = 0;
  // A jogged radius bends at its jog point.
  virtual HRESULT SetJog(BOOL jog) = 0;
  virtual HRESULT GetJog(BOOL* jog) = 0;
  // 1 nominal, 2 with both tolerances, 3 with the tolerance class, 4 as its
  // two limits, 5 framed, 6 in parentheses, 7 framed twice; E_INVALIDARG
  // for another value.
  virtual HRESULT SetDisplayType(LONG type) = 0;
  virtual HRESULT GetDisplayType(LONG* type) = 0;
  virtual HRESULT SetUpperTolerance(BSTR text) = 0;
  virtual HRESULT GetUpperTolerance(BSTR* text) = 0;
  virtual HRESULT SetLowerTolerance(BSTR text) = 0;
  virtual HRESULT GetLowerTolerance(BSTR* text) = 0;
  virtual HRESULT SetToleranceClass(BSTR text) = 0;
  virtual HRESULT GetToleranceClass(BSTR* text) = 0;
  virtual HRESULT SetSuperfix(BSTR text) = 0;
  virtual HRESULT GetSuperfix(BSTR* text) = 0;
  virtual HRESULT SetSubfix(BSTR text) = 0;
  virtual HRESULT GetSubfix(BSTR* text) = 0;
  // Lays the dimension through the point (world units): a span's dimension
  // line, an angle's arc, a radius pointing from the centre towards it. The
  // two reserved words must be 0; modifier 0 none, 1 Shift, 2 Ctrl.
  virtual HRESULT PlaceAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) = 0;
  // As PlaceAt, for a jogged radius whose jog point comes next.
  virtual HRESULT PlaceJogAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) = 0;
  virtual HRESULT PlaceJogPointAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) = 0;
  // The extent of what the dimension draws (the element's own GetRange is 3D).
  virtual HRESULT GetDimensionRange(Range2d* range) = 0;
  // A driving dimension's new value (millimetres, radians): the relationship
  // solve brings its elements to it, the first measured element's first key
  // point kept (a line's start, an arc's or circle's centre). Refused
  // (E_FAIL), with everything as it was, on a driven dimension or when the
  // solve cannot meet it; E_INVALIDARG for a value not above 0.
  virtual HRESULT SetValue(double value) = 0;
  // A drag of the dimension on its own: the context answered (1 the
  // placement, 2 the jog point when the press was on it) goes to each
  // DragTo, which moves what it names by the pointer's motion since the
  // press. The reserved words must be 0; modifier 0 none, 1 Shift, 2 Ctrl.
  virtual HRESULT BeginDragAt(double x, double y, LONG reserved1, LONG reserved2, LONG* context) = 0;
  virtual HRESULT DragTo(double x, double y, LONG reserved1, LONG reserved2, LONG context, LONG modifier) = 0;

 protected:
  ~IZDimension() = default;
};

// What host dimensions answer, so that a locator can ask for them alone.
struct IZDimensionGraphic : IUnknown {
  static constexpr IID iid = MakeGuid("{9A41C6E2-7B05-4E3D-8F12-5C6D0B9A3E74}");

 protected:
  ~IZDimensionGraphic() = default;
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
  // An element whose flag is set was taken at an inferred key point: the
  // distance is to its key point nearest the pick, a line's too.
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
  // Kept for the dimensions made next, which keep them too: the axis 1
  // default, 2 implicit, 3 explicit (E_INVALIDARG otherwise), and the angle
  // option 0 or 1.
  virtual HRESULT SetAxis(LONG axis) = 0;
  virtual HRESULT GetAxis(LONG* axis) = 0;
  virtual HRESULT SetAngleOption(SHORT option) = 0;
  virtual HRESULT GetAngleOption(SHORT* option) = 0;

 protected:
  ~IZDimensionFactory() = default;
};
