// Fillet and chamfer creation: the pair check with the host's curve
// library, and the factory or refit call inside an association batch.
#include "framework/create/create_fillet.h"

#include "framework/command/interface_holder.h"
#include "framework/document/style_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/iz_persist.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_fillet.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/chamfer_interfaces.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/fillet_interfaces.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_elliptical_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/helper/extension_object.h"
#include "host/zassoc/steps.h"

namespace {

// The lines the failures to reach a factory are reported with.
constexpr int kFilletFactoryLine = 2214;
// Reaches RCfatalerr through ApplyChamfer, so all six chamfer variants report the same line.
constexpr int kChamferFactoryLine = 2291;

// One element's curve as the curve library takes it, with the record it
// points to; a B-spline's record is the element's to free.
struct ElementCurve {
  // Not copyable for two reasons: typed points into this very object, so a copy would refer to the
  // original's record, and two copies would free the same spline.
  ElementCurve() = default;
  ElementCurve(const ElementCurve&) = delete;
  ElementCurve& operator=(const ElementCurve&) = delete;
  ~ElementCurve() { FreeBspCurve2d(spline); }

  Line2d line{};
  Arc2d arc{};
  Ellipse2d ellipse{};
  // Stays null for every kind but a B-spline. It is the one record here that GetCurve hands over
  // by pointer; the others are filled in place.
  BspCurve2d* spline = nullptr;
  // The view given to the curve library. It is set only after the record was read, and it is valid
  // only while this object lives.
  TypedCurve2d typed{nullptr, 0};
};

// The member pointer says which record to fill and kind says how the library is to read it. They
// are separate because shapes share records: a circle fills ellipse and goes out as
// kCurveKindEllipse, an elliptical arc fills arc and goes out as kCurveKindArc.
template <class Interface, class Record, Record ElementCurve::*field, int kind>
HRESULT ReadFlatCurve(IUnknown* element, ElementCurve* out) {
  InterfaceHolder<Interface> shape;
  HRESULT result = QueryInterfaceOf(element, shape.Out());
  if (SUCCEEDED(result)) result = shape->GetCurve(&(out->*field));
  if (SUCCEEDED(result)) out->typed = {&(out->*field), kind};
  return result;
}

HRESULT ReadSplineCurve(IUnknown* element, ElementCurve* out) {
  InterfaceHolder<IZBSplineCurve2d> shape;
  HRESULT result = QueryInterfaceOf(element, shape.Out());
  if (SUCCEEDED(result)) result = shape->GetCurve(&out->spline);
  // Points at the record the element handed over and not at a field of this object, unlike the
  // flat kinds.
  if (SUCCEEDED(result)) out->typed = {out->spline, kCurveKindBspline};
  return result;
}

struct CurveReader {
  // A reference, not a copy, so each row must name an identifier that lives as long as the table.
  const CLSID& clsid;
  HRESULT (*read)(IUnknown* element, ElementCurve* out);
};

// The kinds that take a fillet. An element whose class is not listed makes ReadElementCurve answer
// S_FALSE, so a new kind is admitted by adding a row with its reader.
const CurveReader kCurveReaders[] = {
    {host::CLSID_LineElement, &ReadFlatCurve<IZLine2d, Line2d, &ElementCurve::line, kCurveKindLine>},
    {host::CLSID_ArcElement, &ReadFlatCurve<IZArc2d, Arc2d, &ElementCurve::arc, kCurveKindArc>},
    {host::CLSID_EllipticalArcElement,
     &ReadFlatCurve<IZEllipticalArc2d, Arc2d, &ElementCurve::arc, kCurveKindArc>},
    {host::CLSID_CircleElement, &ReadFlatCurve<IZCircle2d, Ellipse2d, &ElementCurve::ellipse, kCurveKindEllipse>},
    {host::CLSID_EllipseElement,
     &ReadFlatCurve<IZEllipse2d, Ellipse2d, &ElementCurve::ellipse, kCurveKindEllipse>},
    {host::CLSID_BsplineElement, &ReadSplineCurve},
};

// S_FALSE for an element of a kind that takes no fillet.
HRESULT ReadElementCurve(IUnknown* element, ElementCurve* out) {
  InterfaceHolder<IZPersist> persist;
  HRESULT result = QueryInterfaceOf(element, persist.Out());
  CLSID clsid{};
  if (SUCCEEDED(result)) result = persist->GetClassID(&clsid);
  // An element that cannot tell its class is a failure, which callers must keep apart from
  // S_FALSE, the answer for a known class without a reader.
  if (FAILED(result)) return result;
  for (const CurveReader& reader : kCurveReaders) {
    if (reader.clsid == clsid) return reader.read(element, out);
  }
  return S_FALSE;
}

// The curve library's answers that mean the pair admits no such fillet.
bool MeansNoFillet(int err) {
  // Sorts the solver's answers for ComputeFilletCorner2d: these become S_FALSE with no fillet
  // possible, and any other error becomes E_FAIL. kCurveParallel, for instance, gives S_FALSE.
  return err == kCurveNoSolution || err == kCurveParallel || err == kCurveDegenerate || err == kCurveOutOfRange ||
         err == kCurveInvalidArgument || err == kCurveNotConverged;
}

// The prepared pair, freed when it goes.
struct PreparedPair {
  // Not copyable, since both copies would free the same prepared curves. The destructor covers
  // every return after the preparation, including the one taken when the preparation itself fails.
  PreparedPair() = default;
  PreparedPair(const PreparedPair&) = delete;
  PreparedPair& operator=(const PreparedPair&) = delete;
  ~PreparedPair() {
    FreeTypedCurve2dPointer(&a);
    FreeTypedCurve2dPointer(&b);
  }
  TypedCurve2d a{nullptr, 0};
  TypedCurve2d b{nullptr, 0};
};

// The association batch of one call: opened unless the caller has one open,
// and then always closed. A batch the engine refused is not closed, which
// would close one of somebody else's.
class BatchBracket {
 public:
  // S_FALSE stands for "the caller has a batch open": it is neither a refusal nor S_OK, so
  // Refused() is false and the destructor closes nothing. With batchOpen 0 the engine's answer is
  // kept: S_OK is closed at the end, a failure makes Refused() true.
  explicit BatchBracket(int batchOpen) : begun_(batchOpen == 0 ? BeginAssocBatch() : S_FALSE) {}
  BatchBracket(const BatchBracket&) = delete;
  BatchBracket& operator=(const BatchBracket&) = delete;
  ~BatchBracket() {
    if (begun_ == S_OK) EndAssocBatch();
  }
  bool Refused() const { return FAILED(begun_); }
  HRESULT begun() const { return begun_; }

 private:
  HRESULT begun_;
};

// An existing corner refitted, or a new one made by the factory.
template <class Corner, class Factory, class Refit, class Make>
HRESULT ApplyCorner(IUnknown* document, IUnknown* first, IUnknown* second, IUnknown* style, IUnknown** corner,
                    int batchOpen, const CLSID& extension, int reportLine, Refit refit, Make make) {
  // The value in *corner decides the path, so the caller must set it before the call: null makes a
  // new corner, anything else is refitted. A refit uses neither document nor style and leaves
  // *corner as it was.
  if (corner == nullptr || first == nullptr || second == nullptr) return E_POINTER;
  if (*corner != nullptr) {
    InterfaceHolder<Corner> existing;
    const HRESULT result = QueryInterfaceOf(*corner, existing.Out());
    if (FAILED(result)) return result;
    // Opened only after the interface was found, and closed after refit has returned, as the
    // bracket lives to the end of this block.
    const BatchBracket batch(batchOpen);
    if (batch.Refused()) return batch.begun();
    return refit(existing.Get());
  }
  InterfaceHolder<IUnknown> extensionObject;
  // Without a document the first element serves as the object through which the extension is
  // looked up.
  HRESULT result = GetExtensionObject(extension, document != nullptr ? document : first, extensionObject.Out());
  if (FAILED(result)) {
    // Only a missing extension object is reported; the later failures are just returned.
    RCfatalerr(extension, 1, result, "CREATE", reportLine);
    return result;
  }
  InterfaceHolder<Factory> factory;
  result = QueryInterfaceOf(extensionObject.Get(), factory.Out());
  if (FAILED(result)) return result;
  // What an element answers for IDispatch is one of its interfaces.
  InterfaceHolder<IUnknown> legs[2];
  result = first->QueryInterface(IID_IDispatch, legs[0].OutVoid());
  if (SUCCEEDED(result)) result = second->QueryInterface(IID_IDispatch, legs[1].OutVoid());
  if (FAILED(result)) return result;
  // Opened after all the lookups, so a failure among them opens no batch. It stays open through
  // the creation and the styling, and closes on whichever return is taken.
  const BatchBracket batch(batchOpen);
  if (batch.Refused()) return batch.begun();
  InterfaceHolder<IUnknown> made;
  // The cast holds only because both pointers were answered for IID_IDispatch above. With legs
  // filled by any other query it would compile and call through the wrong table.
  result = make(factory.Get(), reinterpret_cast<IDispatch*>(legs[0].Get()), reinterpret_cast<IDispatch*>(legs[1].Get()),
                made.Out());
  // Anything but S_OK goes back unchanged, and so does S_OK without an object. A success code
  // alone therefore does not prove that a corner was made; *corner does.
  if (result != S_OK || !made) return result;
  result = ApplyStyleToElement(made.Get(), style);
  if (FAILED(result)) return result;
  // Handed out last, so a failed style leaves *corner null. The added reference is the caller's,
  // beside the holder's own.
  made->AddRef();
  *corner = made.Get();
  return result;
}

// Fixes the interface, factory, extension and report line that the chamfer variants share, leaving
// each only its refit and make calls.
template <class Refit, class Make>
HRESULT ApplyChamfer(IUnknown* document, IUnknown* first, IUnknown* second, IUnknown* style, IUnknown** chamfer,
                     int batchOpen, Refit refit, Make make) {
  return ApplyCorner<IZChamfer2d, IZFilletChamferFactory>(document, first, second, style, chamfer, batchOpen,
                                                          kChamferFactoryExtensionId, kChamferFactoryLine, refit,
                                                          make);
}

}  // namespace

// On entry x and y are the pick point and radius is either a wanted radius or, when negative, a
// request to find one. Only in the second case are the three written back, as the centre and
// radius of the solved arc.
HRESULT ComputeFilletCorner2d(IUnknown* first, IUnknown* second, double* x, double* y, double* radius,
                              int* possible) {
  if (first == nullptr || second == nullptr || x == nullptr || y == nullptr || radius == nullptr ||
      possible == nullptr) {
    return E_POINTER;
  }
  *possible = 0;
  const Point2d pick{*x, *y};
  ElementCurve curves[2];
  for (int i = 0; i < 2; ++i) {
    const HRESULT result = ReadElementCurve(i == 0 ? first : second, &curves[i]);
    // Also ends on S_FALSE, so one element of a kind that takes no fillet settles the answer with
    // *possible at 0.
    if (result != S_OK) return result;
  }
  // Declared after curves, so the prepared pair is freed before the records it was prepared from.
  PreparedPair pair;
  if (PrepareCurvePair2d(&curves[0].typed, &curves[1].typed, &pair.a, &pair.b) != kCurveOk) return E_FAIL;
  Arc2d arc{};
  // A radius of 2.5 goes to SolveCurvePair2d as it stands, and so does 0.0; a radius of -1.0 goes
  // to the other solver, which is not given the radius at all.
  const int err = *radius < 0.0 ? SolveCurvePair2dWithValues(&pair.a, &pair.b, pick, 0, {0.0, 0.0}, {0.0, 0.0}, &arc)
                                : SolveCurvePair2d(&pair.a, &pair.b, *radius, pick, 1, &arc);
  if (err != kCurveOk) return MeansNoFillet(err) ? S_FALSE : E_FAIL;
  // The outputs are written after the last step that can fail, so a failed call leaves the
  // caller's point and radius as they were.
  if (*radius < 0.0) {
    const Point2d center = GetCenterArc2d(&arc);
    const TypedCurve2d solved{&arc, kCurveKindArc};
    double found = 0.0;
    if (ConvertTypedCurve2dForElement(&solved, &found) != kCurveOk) return E_FAIL;
    *x = center.x;
    *y = center.y;
    *radius = found;
  }
  *possible = 1;
  return S_OK;
}

HRESULT HCreateFillet2d(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double radius,
                        IUnknown* style, IUnknown** fillet, int batchOpen) {
  // Cleared once it is known to be non-null, which also makes ApplyFillet2d take its creating path
  // and never refit.
  if (fillet == nullptr) return E_POINTER;
  *fillet = nullptr;
  int possible = 0;
  // The parameters are this routine's own copies, so the solved values replace them for the call
  // below. With pick (10, 5) and radius -1 the factory gets the solved centre and radius; with
  // radius 2.5 it gets (10, 5) and 2.5 unchanged.
  const HRESULT result = ComputeFilletCorner2d(first, second, &x, &y, &radius, &possible);
  if (FAILED(result)) return result;
  if (result == S_FALSE || possible == 0) return S_FALSE;
  return ApplyFillet2d(document, first, second, x, y, radius, style, fillet, batchOpen);
}

// Does not ask whether the fillet is possible and does not resolve a negative radius; the values
// go on as given. The fillet calls take the radius before x and y, while the chamfer calls take x
// and y first, and as all are doubles a mix-up would compile.
HRESULT ApplyFillet2d(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double radius,
                      IUnknown* style, IUnknown** fillet, int batchOpen) {
  return ApplyCorner<IZFillet2d, IZFilletFactory>(
      document, first, second, style, fillet, batchOpen, kFilletFactoryExtensionId, kFilletFactoryLine,
      [&](IZFillet2d* existing) { return existing->Refit(radius, x, y); },
      [&](IZFilletFactory* factory, IDispatch* a, IDispatch* b, IUnknown** out) {
        return factory->CreateFillet(a, b, radius, x, y, out);
      });
}

HRESULT ApplyChamfer2dBC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double b,
                         double c, IUnknown* style, IUnknown** chamfer, int batchOpen) {
  // The lambdas capture by reference, which holds because ApplyCorner calls them before it
  // returns. The refit and the make call must carry the same values in the same order.
  return ApplyChamfer(
      document, first, second, style, chamfer, batchOpen,
      [&](IZChamfer2d* existing) { return existing->RefitBC(x, y, b, c); },
      [&](IZFilletChamferFactory* factory, IDispatch* one, IDispatch* two, IUnknown** out) {
        return factory->CreateChamferBC(one, two, x, y, b, c, out);
      });
}

// Has the same parameter types as the BC and AC variants, so the compiler cannot catch a call to
// the wrong one; the same goes for the three variants that take a single value.
HRESULT ApplyChamfer2dAB(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                         double b, IUnknown* style, IUnknown** chamfer, int batchOpen) {
  return ApplyChamfer(
      document, first, second, style, chamfer, batchOpen,
      [&](IZChamfer2d* existing) { return existing->RefitAB(x, y, a, b); },
      [&](IZFilletChamferFactory* factory, IDispatch* one, IDispatch* two, IUnknown** out) {
        return factory->CreateChamferAB(one, two, x, y, a, b, out);
      });
}

HRESULT ApplyChamfer2dAC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                         double c, IUnknown* style, IUnknown** chamfer, int batchOpen) {
  return ApplyChamfer(
      document, first, second, style, chamfer, batchOpen,
      [&](IZChamfer2d* existing) { return existing->RefitAC(x, y, a, c); },
      [&](IZFilletChamferFactory* factory, IDispatch* one, IDispatch* two, IUnknown** out) {
        return factory->CreateChamferAC(one, two, x, y, a, c, out);
      });
}

HRESULT ApplyChamfer2dA(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                        IUnknown* style, IUnknown** chamfer, int batchOpen) {
  // Only the one value is passed on; nothing is computed here for the others.
  return ApplyChamfer(
      document, first, second, style, chamfer, batchOpen,
      [&](IZChamfer2d* existing) { return existing->RefitA(x, y, a); },
      [&](IZFilletChamferFactory* factory, IDispatch* one, IDispatch* two, IUnknown** out) {
        return factory->CreateChamferA(one, two, x, y, a, out);
      });
}

HRESULT ApplyChamfer2dB(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double b,
                        IUnknown* style, IUnknown** chamfer, int batchOpen) {
  return ApplyChamfer(
      document, first, second, style, chamfer, batchOpen,
      [&](IZChamfer2d* existing) { return existing->RefitB(x, y, b); },
      [&](IZFilletChamferFactory* factory, IDispatch* one, IDispatch* two, IUnknown** out) {
        return factory->CreateChamferB(one, two, x, y, b, out);
      });
}

HRESULT ApplyChamfer2dC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double c,
                        IUnknown* style, IUnknown** chamfer, int batchOpen) {
  return ApplyChamfer(
      document, first, second, style, chamfer, batchOpen,
      [&](IZChamfer2d* existing) { return existing->RefitC(x, y, c); },
      [&](IZFilletChamferFactory* factory, IDispatch* one, IDispatch* two, IUnknown** out) {
        return factory->CreateChamferC(one, two, x, y, c, out);
      });
}

HRESULT HCreateChamfer2dBC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double b,
                           double c, IUnknown* style, IUnknown** chamfer, int batchOpen) {
  // Unlike HCreateFillet2d, the HCreateChamfer2d routines neither check the pair first nor clear
  // *chamfer: a non-null one is refitted, so a caller that wants a new chamfer must pass in null.
  return ApplyChamfer2dBC(document, first, second, x, y, b, c, style, chamfer, batchOpen);
}

HRESULT HCreateChamfer2dAB(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                           double b, IUnknown* style, IUnknown** chamfer, int batchOpen) {
  return ApplyChamfer2dAB(document, first, second, x, y, a, b, style, chamfer, batchOpen);
}

HRESULT HCreateChamfer2dAC(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                           double c, IUnknown* style, IUnknown** chamfer, int batchOpen) {
  return ApplyChamfer2dAC(document, first, second, x, y, a, c, style, chamfer, batchOpen);
}

HRESULT HCreateChamfer2dA(IUnknown* document, IUnknown* first, IUnknown* second, double x, double y, double a,
                          IUnknown* style, IUnknown** chamfer, int batchOpen) {
  // A null chamfer, first or second is answered with E_POINTER by ApplyCorner, so it is not
  // checked here.
  return ApplyChamfer2dA(document, first, second, x, y, a, style, chamfer, batchOpen);
}
