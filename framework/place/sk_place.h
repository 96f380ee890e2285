// SkPlace: the base of every command that places a new element with data
// points. It runs the step machine over hooks each placement command fills
// in, owns the inference helper, reads the placement preferences and the
// locate cursor on activation, and answers IZPlaceControl for a driving
// command and IZDynamicPoint for the helper.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/place/iz_place_control.h"
#include "framework/preferences/relation_prefs.h"
#include "framework/strokes/recognized_curve.h"
#include "framework/strokes/stroke_capture.h"
#include "host/elements/iz_dynamic_point.h"

class SkPlace : public SkMsgTarget {
  DECLARE_DYNAMIC(SkPlace)

 public:
  SkPlace();
  explicit SkPlace(IUnknown* outer);
  ~SkPlace() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;

  // The placement hooks, in the order the step machine knows them. The
  // hooks that answer E_NOTIMPL here are the ones every subclass fills in.
  virtual HRESULT InitDefaults();
  virtual HRESULT Restart();
  virtual HRESULT ProcessStep();
  virtual int IsComplete();
  virtual int IsGeometryValid();
  virtual HRESULT FinishElement();
  virtual HRESULT ShowStepPrompt();
  virtual HRESULT UpdateDynamics();
  virtual HRESULT CreateElement();
  virtual HRESULT ComputeGeometry();
  virtual HRESULT ReleaseTemporaryElement();
  virtual HRESULT ResetDisplay();
  // Feeds the recognised curves of a finished free-hand stroke to the step
  // machine; handled 1 when there was one of sufficient size.
  virtual HRESULT ProcessStroke(UINT keyFlags, LONG x, LONG y, int wantedKinds, int mode, int options,
                                int* handled);
  virtual HRESULT UpdateElement();
  virtual HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags);
  virtual HRESULT SetDynamicPoint(LONG index, const Point3d* point);

  // What a driving command sets through IZPlaceControl.
  virtual HRESULT SetRibbonOptions(int showStyleRibbon, int showCommandRibbon);
  virtual HRESULT EnablePrompts(int on);
  virtual HRESULT EnableStroke(int on);
  virtual HRESULT EnableRelationships(int on);
  virtual HRESULT SetListener(IZCmdDriverSite* listener);
  virtual HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                    const int* kinds, const int* controlIds);
  virtual HRESULT SetPromptIds(int count, const int* stringIds);
  virtual HRESULT InputPoint(LONG pointId, double x, double y);
  virtual HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint);
  virtual HRESULT CancelPlacement();

  // The view's document group becomes the element's owner.
  HRESULT SetOwnerToDocument(IUnknown* element);

  IZPlaceControl* PlaceControlInterface() { return &placeControlPart_; }
  IZDynamicPoint* DynamicPointInterface() { return &dynamicPointPart_; }

 protected:
  // The right button drops what is being placed and starts again.
  LRESULT OnRButtonUp(WPARAM keyFlags, LPARAM point);
  // The middle button moves the pinpoint target to the last stored point.
  LRESULT OnMButtonUp(WPARAM keyFlags, LPARAM point);
  DECLARE_MESSAGE_MAP()
  DECLARE_INTERFACE_MAP()

  // The element being placed, as CreateElement made it; null before.
  IUnknown* element() const { return element_; }
  // Takes over the caller's reference; what was held is released first.
  void AdoptElement(IUnknown* element);
  // Releases the held element and clears the field.
  void ReleaseElement();
  // What a subclass records of SetRibbonTemplate; the document is held.
  void KeepRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId);

  SkRelationPrefs relationPrefs_;
  // "IntentZone" in world units at the zoom of the last activation.
  double intentZone_ = 0.0;
  // "AutoDimenKeyinValues": keyed-in values become dimensions.
  LONG autoDimension_ = 0;
  SkSMHelper helper_;
  SkStrokeCapture strokeCapture_;
  // 1 from the button press that starts a stroke (the subclasses set it)
  // until its recognised curves went through the step machine.
  int strokeUnderWay_ = 0;
  // The recognised curve being processed; the capture owns its record.
  RecognizedCurve strokeCurve_;
  int geometryValid_ = 0;
  // Set by subclasses once relationship graphics are drawn.
  int graphicsShown_ = 0;
  // Whether the subclass opens each of its ribbons; a driver may say no.
  int styleRibbonOn_ = 1;
  int commandRibbonOn_ = 1;
  int defaultPrompts_ = 1;
  int promptsGiven_ = 0;
  int strokeInput_ = 1;
  // A finished element gets the document group as owner and its relationships.
  int attach_ = 1;
  // The driving command's site, not held: the driver holds its child and
  // clears this before it goes.
  IZCmdDriverSite* listener_ = nullptr;
  int ribbonGiven_ = 0;
  IUnknown* ribbonDocument_ = nullptr;  // held
  HINSTANCE ribbonResources_ = nullptr;
  int ribbonTemplateId_ = 0;
  COLORREF highlightColor_ = 0;
  COLORREF handleColor_ = 0;

 private:
  class PlaceControlPart : public InterfacePart<IZPlaceControl> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT SetRibbonOptions(int showStyleRibbon, int showCommandRibbon) override;
    HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                              const int* controlIds) override;
    HRESULT EnablePrompts(int on) override;
    HRESULT SetPromptIds(int count, const int* stringIds) override;
    HRESULT EnableStroke(int on) override;
    HRESULT InputPoint(LONG pointId, double x, double y) override;
    HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override;
    HRESULT EnableRelationships(int on) override;
    HRESULT CancelPlacement() override;
    HRESULT SetListener(IZCmdDriverSite* listener) override;

   private:
    SkPlace& Owner();
  };

  // Host elements name their virtual key points through GetPoint and SetPoint.
  class DynamicPointPart : public InterfacePart<IZDynamicPoint> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT GetCount(LONG* count) override;
    HRESULT GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) override;
    HRESULT SetPoint(LONG index, const Point3d* point) override;

   private:
    SkPlace& Owner();
  };

  // Alternative inference while Alt is held, then the pinpoint target.
  void StartHelper();
  void EndStroke();
  // The intent zone, auto-dimension and colours, then the locate cursor of
  // the tolerance zone on this sheet colour.
  HRESULT ReadPlacementPreferences();

  IUnknown* element_ = nullptr;  // held
  // Counts deactivations, so that a step can tell it was ended midway.
  int deactivations_ = 0;
  DynamicPointPart dynamicPointPart_{this};
  PlaceControlPart placeControlPart_{this};
};
