// SkChamferCmd: the chamfer command ("Chamfer_Command"). Two lines picked,
// the chamfer across their corner follows the pointer with the values not
// keyed (A the angle to the first line, B and C the setbacks along the first
// and second line), and a click places it; keyed B and C place it at once.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "transform/chamfer_decorations.h"
#include "transform/corner_pick_target.h"

class SkChamferCmd : public CornerPickTarget {
  DECLARE_DYNCREATE(SkChamferCmd)

 public:
  SkChamferCmd();
  ~SkChamferCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;

  void InitDefaults() override;
  HRESULT Restart() override;
  int CanSolve(int ready) override;
  HRESULT Commit() override;
  HRESULT ContinueStep() override;
  HRESULT Preview() override;
  HRESULT ReleasePreview() override;
  HRESULT SolveFromValues() override;

  // Lines and chamfers (by their line) only.
  HRESULT Classify(IUnknown* candidate, CornerCurve* curve) override;
  bool AcceptsPair(const SkTrimPick& reference, IUnknown* candidate, const CornerCurve& curve) override;

  enum Value { kAngle, kFirstSetback, kSecondSetback };
  // Half the turn that the legs leave, directed from the corner towards
  // the point's side of each: the angle of a chamfer at equal setbacks.
  double AngleTowards(Point2d onFirstSide, Point2d onSecondSide) const;

 protected:
  void OnSecondPick() override;
  void OnPairComplete(Point2d at) override;
  void OnPlaceClick(Point2d at) override;
  void OnPointerWithPair(Point2d at) override;
  void OnStrokePicks(Point2d first, Point2d second) override;
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The creation or re-fit the entered values call for; document and batch
  // as the routines take them.
  HRESULT ApplyByValues(IUnknown* document, Point2d at, int batchOpen, bool creating);
  HRESULT DrawDynamics();
  HRESULT EraseDynamics();
  void ShowValue(Value value, int focus);
  void ShowAngleFromPoint(Point2d at);

  IZChamfer2d* chamfer_ = nullptr;  // held, the preview's
  Point2d corner_{0.0, 0.0};
  Point2d position_{0.0, 0.0};
  double values_[3] = {};
  int entered_[3] = {};
  int locked_[3] = {};
  int pointGiven_ = 0;
  int retry_ = 0;
  int strokeMade_ = 0;
  int idleRefresh_ = 0;
  ChamferDecorations decorations_;
  ZDisplayGType2d dynamics_;
  COLORREF selectedColour_ = 0;
  COLORREF highlightColour_ = 0;
};
