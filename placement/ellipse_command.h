// SkEllipseCmd: the ellipse command ("Ellipse_Command"), started with
// "CENTER" (centre, first axis end, point on the ellipse) or "AXIS" (both
// first axis ends, point on the ellipse). The ellipse is a real element from
// the moment its geometry can be computed and serves as its own rubber band;
// both radii and the angle can be typed into the ribbon, which locks them.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "host/elements/iz_ellipse2d.h"
#include "placement/geometry/ellipse_geometry.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class SkEllipseCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkEllipseCmd)

 public:
  SkEllipseCmd();
  ~SkEllipseCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  HRESULT InitDefaults() override;
  HRESULT Restart() override;
  int IsComplete() override;
  int IsGeometryValid() override;
  HRESULT FinishElement() override;
  HRESULT ShowStepPrompt() override;
  HRESULT UpdateDynamics() override;
  HRESULT CreateElement() override;
  HRESULT ComputeGeometry() override;
  HRESULT ReleaseTemporaryElement() override;
  HRESULT ResetDisplay() override;
  HRESULT UpdateElement() override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;

  // Modes, as the argument chooses them; the stroke mode only while a
  // recognised stroke is placed.
  static constexpr int kModeAxis = 0;
  static constexpr int kModeCentre = 1;
  static constexpr int kModeStroke = 2;
  // Phase codes: the key point of the ellipse the pointer moves.
  static constexpr int kPhaseCentre = 0;
  static constexpr int kPhaseAxisEnd = 1;
  static constexpr int kPhasePointOnEllipse = 2;
  // The ribbon's fields never change: the command takes no driver.
  static constexpr int kFirstRadiusField = 1572;
  static constexpr int kSecondRadiusField = 1573;
  static constexpr int kAngleField = 1574;

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // A keyed value with its engine relation and the relation kind it takes.
  struct LockedValue {
    double value = 0.0;
    int locked = 0;
    LONG relation = 0;
  };

  // The first step of the current mode: 0 about a centre, 3 by the axis.
  int FirstStep() const;
  EllipseInput Input() const;
  bool FirstAxisKnown() const;
  // A point on the centre or on a first axis end the ellipse already has.
  bool IsRefusedPoint(Point2d point) const;
  // The key point of the ellipse that the point of a step becomes.
  LONG KeyPointOfStep(int step) const;
  HRESULT RegisterValueRelations();
  HRESULT RegisterFixRelations();
  HRESULT RemoveFixRelations();
  // The ellipse follows the points and keyed values, as far as they give one.
  HRESULT RebuildFromInput();
  LockedValue* ValueOfField(int controlId, LONG* kind);
  void ClearInput();
  void ShowFields(int withFocus);
  HRESULT CreateKeyedDimensions();
  HRESULT DrawConstructionGraphics();
  void ClearConstructionGraphics();

  int mode_ = kModeCentre;
  int stepIndex_ = 0;
  int accepted_[6] = {};
  int given_[6] = {};
  Point2d points_[6] = {};
  int phase_ = kPhaseCentre;
  LockedValue firstRadius_;
  LockedValue secondRadius_;
  LockedValue angle_;
  LONG fixRelations_[4] = {};  // centre mode: key points 0 and 1; axis mode: key points 0 and 1
  Ellipse2d ellipse_ = {};
  // The point on the ellipse lies in the first axis's band and gives an
  // axis ratio that can be shown.
  int ellipseShown_ = 0;
  // A creation the host refused is reported once, not on every move after.
  int creationFailed_ = 0;
  SkConstraintCollector collectors_[6];
  IZEllipse2d* ellipseInterface_ = nullptr;  // held while the ellipse exists
  ZDisplayGType2d construction_;
  GUserText prompts_[7];
  int indicatorsShown_ = 0;
  LastPointerMessage lastPointer_;
};
