// ZSMHelper2d: the relationship-inference helper every placement, modify and
// handle command embeds. It owns the host's inference engine, snaps the
// cursor through it, keeps the (at most two) inferred relationships for the
// command's collector, highlights what they involve, draws their
// construction geometry and the pinpoint marks, and shows their glyphs. The
// settings that feed it come through virtual hooks, which SkSMHelper fills.
#pragma once

#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/display/display_elements.h"
#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/glyph_renderer.h"
#include "framework/inference/indicator_panel.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/iz_key_points.h"
#include "host/inference/iz_inference_engine.h"
#include "host/vecmath/points_vectors.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/interface_map.h"
#include "platform/win32/window.h"

class ZSMHelper2d : public CCmdTarget {
 public:
  // Creates the engine; without one the helper infers nothing.
  ZSMHelper2d();
  ~ZSMHelper2d() override;

  // Life. Initialize answers 0, or 1 when the glyphs or colours are missing
  // (the owner goes on without glyphs).
  int Initialize();
  // Forgets the element, the relationships and every highlight; the engine's answer.
  HRESULT Reset();

  // The element being placed or dragged (null: none); locate skips it.
  HRESULT SetDynamicElement(IUnknown* element);
  // E_FAIL without engine.
  HRESULT SetDragKeyPoint(LONG keyPoint);
  HRESULT EnterDrag();
  HRESULT LeaveDrag();
  HRESULT ClearHighlight();
  // With it on, holding Alt leaves only the registered relations.
  HRESULT SetAltInference(LONG on);

  // Per pointer move: moves the key point, then infers there; the point
  // comes back snapped and the collector holds the tentative relationships.
  HRESULT UpdateAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point, ConstraintCollector* collector, LONG keyPoint);
  HRESULT MoveDynamicKeyPoint(IUnknown* reserved, const Point2d& point, LONG keyPoint);
  HRESULT InferAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point, ConstraintCollector* collector, LONG keyPoint);
  // Solves the registered relations only; *ok 0 when they cannot be met.
  HRESULT EvaluateRelations(IUnknown* reserved, ConstraintCollector* collector, LONG* ok);
  // Puts the whole element (or its key point) at the point first, then infers.
  HRESULT InferElementAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point, ConstraintCollector* collector, LONG* ok);
  HRESULT InferKeyPointAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point, ConstraintCollector* collector,
                               LONG keyPoint, LONG* ok);

  // Relations the engine keeps while it infers; each answers the id to change
  // or remove it by. A key point of -1 stands for the whole element.
  HRESULT AddRelationOn(LONG kind, IUnknown* element, LONG keyPoint, LONG* id);
  HRESULT AddRelationBetween(LONG kind, IUnknown* element1, LONG keyPoint1, IUnknown* element2, LONG keyPoint2,
                             LONG* id);
  HRESULT AddValueRelationOn(LONG kind, IUnknown* element, LONG keyPoint, double value, LONG* id);
  HRESULT AddValueRelationBetween(LONG kind, IUnknown* element1, LONG keyPoint1, IUnknown* element2, LONG keyPoint2,
                                  double value, LONG* id);
  HRESULT AddPointRelationOn(LONG kind, IUnknown* element, LONG keyPoint, double x, double y, LONG* id);
  // The collector's first (second 0) or second relationship, as a relation.
  HRESULT AddRelationFromCollector(int second, ConstraintCollector* collector, LONG* id);
  HRESULT SetRelationValue(LONG id, double value);
  // Sets *id to 0.
  HRESULT RemoveRelation(LONG* id);

  // The glyph panel beside the cursor, drawn last on each move.
  HRESULT ShowIndicators(IUnknown* view);
  // The same with room below it for the caller's block, which is moved there.
  HRESULT ShowIndicatorsWithBlock(IUnknown* view, RECT* block);
  // Puts back what the panel covered.
  HRESULT EraseIndicators();
  // The pinpoint marks while the target display is on, then the inference geometry.
  virtual HRESULT DrawRelationshipGraphics(IUnknown* view);
  // The pinpoint marks again for the last point, and the highlighted
  // elements redrawn, without inferring anything new.
  HRESULT RefreshDisplay(IUnknown* view);
  HRESULT OnViewChange();
  // Finds the element with key points under the window point and highlights it.
  HRESULT LocateAndHighlight(IUnknown* view, LONG x, LONG y);

  // Pinpoint.
  virtual HRESULT StartTarget();
  // Sets the pinpoint target at the last point.
  virtual HRESULT SetTargetFromStored();

  IZInferenceEngine* engine() const { return engine_.Get(); }
  IZPointCallback* pointCallback() { return &pointCallbackPart_; }
  COLORREF handleColor() const { return handleColor_; }
  // Pixels around the cursor within which an element counts as under it.
  LONG locateTolerance() const { return locateTolerance_; }
  Point2d lastPoint() const { return lastPoint_; }
  int dragCount() const { return dragCount_; }
  bool targetDisplayOn() const { return targetOn_ != 0; }
  // Counted for the caller; null when none.
  HRESULT GetInferred(IZInferredRelation** first, IZInferredRelation** second);
  // The element LocateAndHighlight found, not counted; null when none.
  IUnknown* highlightedElement() const { return highlighted_.Get(); }
  int candidateCount() const { return static_cast<int>(candidates_.size()); }
  int highlightCount() const { return highlightList_.elementCount(); }
  const ZDisplayGType2d& inferenceGeometry() const { return geometryDisplay_; }
  const ZDisplayGType2d& targetMarks() const { return targetDisplay_; }

 protected:
  // The helper has no settings of its own: each hook answers E_NOTIMPL here.
  virtual HRESULT LoadDisplaySettings();
  virtual HRESULT LoadLocateTolerance();
  virtual HRESULT RegisterTargetClasses();
  virtual HRESULT GetPinpointFlags(LONG* running, LONG* axesOn);
  virtual HRESULT SetSecondAxisLock(LONG on);
  virtual HRESULT SetTarget(double x, double y);
  virtual HRESULT GetTarget(Point2d* target);
  virtual HRESULT GetRotation(double* angle, double* sine, double* cosine, int* axisClass);

  COLORREF handleColor_ = 0;
  LONG locateTolerance_ = 0;

  DECLARE_INTERFACE_MAP()

 private:
  class PointCallbackPart : public InterfacePart<IZPointCallback> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT PointChanged(const Point2d* point) override;
  };

  void CreateEngine();
  // The engine run at the point: step 3 of an inference.
  HRESULT RunEngine(IUnknown* view, Point2d* point);
  void ReleaseInferred();
  void ReleaseCandidates();
  // Marks the dynamic element modified through its dynamic point interface.
  void MarkDynamicModified();
  // Registers the relation with its operands and then its values (none: no values).
  HRESULT AddRelation(LONG kind, std::initializer_list<RelationOperand> operands,
                      std::initializer_list<double> values, LONG* id);
  HRESULT SetValues(LONG id, std::initializer_list<double> values);
  HRESULT DrawIndicatorPanel(IUnknown* view, RECT* block);
  HRESULT DrawTargetMarks(IUnknown* view);
  HRESULT DrawInferenceGeometry(IUnknown* view);
  // The related elements of the first relationship become the candidates.
  void HighlightCandidates(IUnknown* view, const RelationDisplayInfo& info);
  void HighlightCandidate(IUnknown* view, IUnknown* element);
  void RemoveDisplay(ZDisplayGType2d& display, int& shown);

  // The typed geometry of one display, kept between moves so that a move
  // reuses its storage.
  struct GeometryBatch {
    std::vector<DisplayGeometry> geometries;
    std::vector<char> types;
    std::vector<int> symbologyKinds;
    std::vector<COLORREF> colours;
    void Clear();
    void Add(const void* geometry, char type, int symbologyKind, COLORREF colour);
    HRESULT ShowIn(ZDisplayGType2d& display, IUnknown* view) const;
  };

  PointCallbackPart pointCallbackPart_{this};
  InterfaceHolder<IZInferenceEngine> engine_;
  int dragCount_ = 0;
  int targetOn_ = 0;
  IndicatorPanelFonts fonts_;
  HMODULE glyphModule_ = nullptr;
  HWND panelWindow_ = nullptr;
  SkGlyphRenderer renderer_;
  std::vector<host::ComPtr<IUnknown>> candidates_;
  host::ComPtr<IZInferredRelation> first_;
  host::ComPtr<IZInferredRelation> second_;
  host::ComPtr<IZGraphicObject> dynamicGraphic_;
  host::ComPtr<IZKeyPoints> dynamicKeyPoints_;
  Point2d lastPoint_{0.0, 0.0};
  host::ComPtr<IUnknown> highlighted_;
  ZHiliteElement highlightList_;
  LONG dragKeyPoint_ = -1;
  host::ComPtr<IUnknown> graphicsView_;
  LONG altInference_ = 0;
  ZDisplayGType2d targetDisplay_;
  int targetShown_ = 0;
  ZDisplayGType2d geometryDisplay_;
  int geometryShown_ = 0;
  GeometryBatch batch_;
  COLORREF highlightColor_ = 0;
  COLORREF selectedColor_ = 0;
  COLORREF sheetColor_ = 0;
  COLORREF panelHandleColor_ = 0;
  COLORREF disabledColor_ = 0;
};
