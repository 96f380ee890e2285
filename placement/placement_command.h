// PlacementCommand: what the circle, line, point and rectangle commands share
// on top of the placement base: a command ribbon of typed-value fields that
// a driving command may replace, the element's measures shown in it while
// the pointer rests, and dropping the element shown while it is being placed.
#pragma once

#include <initializer_list>

#include "framework/inference/constraint_collector.h"
#include "framework/place/sk_place.h"

class PlacementCommand : public SkPlace {
 public:
  // A typed-value field of the command ribbon; a driver's template names each
  // by its kind, the field's index.
  struct ValueField {
    int present = 0;
    int controlId = 0;
  };

  // One measure of the element for a field; a field whose value the user
  // keyed in, or a measure the element could not give, keeps what it shows.
  struct RestingMeasure {
    ValueField field;
    double value = 0.0;
    bool keep = false;
  };

 protected:
  // The style ribbon, then the command ribbon with the present fields in
  // order: the driver's template, or the command's own with every field at
  // its default id. The driver hears of the command ribbon.
  HRESULT OpenRibbons(IUnknown* document, UINT styleTemplate, UINT commandTemplate, const int* defaultIds,
                      ValueField* fields, int fieldCount, const CLSID& commandClass);
  // A driver's template of 1 to fieldCount entries; other counts are ignored.
  HRESULT TakeRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                             const int* controlIds, ValueField* fields, int fieldCount);
  // A value typed into field controlId, taken by take (a keyed-value rule):
  // S_OK with *value, its size written back when typed negative; S_FALSE
  // when refused, with a beep and the previous value and lock put back with
  // focus; the driver's refusal when it is told first and says no.
  HRESULT TakeKeyedValue(int controlId, int (*take)(double, double*), double previous, int previousLocked,
                         double* value);
  // The pointer rests: the measures go into their fields, then the current
  // field takes the focus again. Nothing without a command ribbon.
  void ShowRestingMeasures(std::initializer_list<RestingMeasure> measures);
  // The element a creation routine makes from the geometry becomes the one
  // being placed, with the command's own interface on it.
  template <class Geometry, class Interface>
  HRESULT HoldNewElement(HRESULT (*create)(IUnknown*, const Geometry*, IUnknown*, IUnknown**, int),
                         const Geometry* geometry, Interface** own) {
    IUnknown* made = nullptr;
    const HRESULT result = create(nullptr, geometry, nullptr, &made, 1);
    if (FAILED(result) || made == nullptr) return FAILED(result) ? result : E_FAIL;
    AdoptElement(made);
    return made->QueryInterface(Interface::iid, reinterpret_cast<void**>(own));
  }
  // The pointer moved: the indicators go, the inference's graphics and the
  // command's construction graphics are drawn, the view refreshed and the
  // indicators shown again.
  template <class DrawConstruction>
  void RedrawDynamics(DrawConstruction drawConstruction) {
    helper_.EraseIndicators();
    helper_.DrawRelationshipGraphics(view_);
    drawConstruction();
    Refresh();
    helper_.ShowIndicators(view_);
  }
  // The input no longer gives an element: the engine forgets its relations
  // and the unfinished element leaves the document.
  void ForgetUnfinishedElement();
  // A creation routine gave no element: the user is told with the text.
  static void ShowCreationFailure(const char* text);
  // As HoldNewElement; when no element comes the user is told with the text,
  // once: *reported is set, and every later call fails at once until the
  // command clears it for new input.
  template <class Geometry, class Interface>
  HRESULT HoldNewElementOrReport(HRESULT (*create)(IUnknown*, const Geometry*, IUnknown*, IUnknown**, int),
                                 const Geometry* geometry, Interface** own, const char* failureText, int* reported) {
    if (*reported) return E_FAIL;
    const HRESULT result = HoldNewElement(create, geometry, own);
    if (element() != nullptr) return result;
    *reported = 1;
    ShowCreationFailure(failureText);
    return FAILED(result) ? result : E_FAIL;
  }
  // A press may start a free-hand stroke, from where the inference snaps the
  // pointer: *first takes the point, the collector its relationships at key
  // point keyPoint. True when a stroke is under way.
  bool BeginStroke(UINT flags, POINT pointer, Point2d* first, SkConstraintCollector* collector, LONG keyPoint);
  // While a stroke is under way the pointer only draws it: true then.
  bool CaptureStrokeMove(UINT flags, POINT pointer);
  // The stroke under way ends at end (a pixel, or a world point); its
  // recognised curves of the wanted kinds are placed with *mode at
  // strokeMode meanwhile. True when a curve was placed: the click is used up.
  bool PlaceStroke(UINT flags, POINT end, int wantedKinds, int options, int* mode, int strokeMode);
  bool PlaceStroke(UINT flags, const Point2d& end, int wantedKinds, int options, int* mode, int strokeMode);
  // A finished element: the document recomputes and the inference engine
  // hears of the element; the earlier failure, else the recompute's, is answered.
  HRESULT RecomputeFinished(HRESULT result);
  // The unfinished element leaves the document, after the command's own
  // interface on it.
  template <class Interface>
  HRESULT DropElement(Interface** own) {
    if (*own != nullptr) (*own)->Release();
    *own = nullptr;
    return DropHeldElement();
  }

 private:
  HRESULT DropHeldElement();
};
