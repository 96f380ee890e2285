// IZFillet2d, IZFillet2dKind and the factory interfaces that make fillets
// and chamfers: the round corner between two elements, and the document's
// extension object that creates them.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/variant.h"

// A fillet is an arc tangent to its two legs, which end at its tangent
// points. Every refit answers S_FALSE (1) and changes nothing when the legs
// admit no fillet of that radius there: parallel lines, or a tangent point
// beyond the far end of a leg.
struct IZFillet2d : IUnknown {
  static constexpr IID iid = MakeGuid("{D8770287-C813-4A57-8E8C-7B36035F22F2}");
  // Refits with the radius, about the fillet's present corner.
  virtual HRESULT SetRadius(double radius) = 0;
  virtual HRESULT GetRadius(double* radius) = 0;
  // Refits with the radius that puts the fillet's centre nearest the point.
  virtual HRESULT RefitThroughPoint(double x, double y) = 0;
  // Counted; either out pointer may be null.
  virtual HRESULT GetLegs(IUnknown** first, IUnknown** second) = 0;
  virtual HRESULT GetArc(Arc2d* arc) = 0;
  // Takes a circular arc as it is, legs untouched.
  virtual HRESULT SetArc(const Arc2d* arc) = 0;
  // The fillet of that radius on the point's side of both legs; a negative
  // radius is found as RefitThroughPoint finds it.
  virtual HRESULT Refit(double radius, double x, double y) = 0;

 protected:
  ~IZFillet2d() = default;
};

// Answered by fillet elements only: commands tell curve kinds apart by it.
struct IZFillet2dKind : IUnknown {
  static constexpr IID iid = MakeGuid("{57D3888D-5CE2-4918-9C34-A321BFD356C8}");

 protected:
  ~IZFillet2dKind() = default;
};

// The extension classes GetExtensionObject is asked for. One object answers
// both, so either class gives the same factory.
inline constexpr CLSID kFilletFactoryExtensionId = MakeGuid("{F59D8D05-064F-4A90-A032-F6146EE8CBF6}");
inline constexpr CLSID kChamferFactoryExtensionId = MakeGuid("{DA55F582-37C2-4168-897F-EDA9BCBE2050}");

struct IZFilletFactory : IUnknown {
  static constexpr IID iid = MakeGuid("{09FD049D-518B-47F2-97DD-ED251E9C9573}");
  // A new fillet between the two elements, filed in the factory's document
  // and related to them, the legs trimmed to its tangent points (counted).
  // A negative radius is found from the point. S_FALSE with no fillet and
  // nothing changed when the pair admits none.
  virtual HRESULT CreateFillet(IDispatch* first, IDispatch* second, double radius, double x, double y,
                               IUnknown** fillet) = 0;

 protected:
  ~IZFilletFactory() = default;
};

// Chamfer values: A the angle between the chamfer and the first leg
// (radians), B the straight distance from the corner (where the legs, lines
// or circles, cross) to the chamfer's end on the first leg, C on the second. A value not given keeps the factory's start values (an angle of
// 45 degrees, setbacks of 5 mm). S_FALSE with no chamfer and nothing changed
// when the pair admits none.
struct IZFilletChamferFactory : IUnknown {
  static constexpr IID iid = MakeGuid("{16AB9F3E-7AE1-4703-B55A-6D1E83ACCBDF}");
  virtual HRESULT CreateChamferBC(IDispatch* first, IDispatch* second, double x, double y, double b, double c,
                                  IUnknown** chamfer) = 0;
  virtual HRESULT CreateChamferAB(IDispatch* first, IDispatch* second, double x, double y, double a, double b,
                                  IUnknown** chamfer) = 0;
  virtual HRESULT CreateChamferAC(IDispatch* first, IDispatch* second, double x, double y, double a, double c,
                                  IUnknown** chamfer) = 0;
  virtual HRESULT CreateChamferA(IDispatch* first, IDispatch* second, double x, double y, double a,
                                 IUnknown** chamfer) = 0;
  virtual HRESULT CreateChamferB(IDispatch* first, IDispatch* second, double x, double y, double b,
                                 IUnknown** chamfer) = 0;
  virtual HRESULT CreateChamferC(IDispatch* first, IDispatch* second, double x, double y, double c,
                                 IUnknown** chamfer) = 0;

 protected:
  ~IZFilletChamferFactory() = default;
};
