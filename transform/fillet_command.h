// SkFilletCmd: the fillet command ("Fillet_Command"). Two elements picked,
// the fillet between them follows the pointer (its radius the pointer's
// distance from them) or keeps a keyed radius, and a click places it; a
// keyed radius that fits the corner one way only places it at once.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "transform/corner_pick_target.h"

class SkFilletCmd : public CornerPickTarget {
  DECLARE_DYNCREATE(SkFilletCmd)

 public:
  SkFilletCmd();
  ~SkFilletCmd() override;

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

  bool AcceptsPair(const SkTrimPick& reference, IUnknown* candidate, const CornerCurve& curve) override;
  // The mean of the point's distances to the two picked curves (lines and
  // arcs taken unbounded); 0 when a curve fails.
  double FilletRadiusAtPoint(Point2d at) const;

 protected:
  void OnPlaceClick(Point2d at) override;
  void OnPointerWithPair(Point2d at) override;
  void OnStrokePicks(Point2d first, Point2d second) override;
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The radius handed to the host: the keyed one, or -1 to fit through the point.
  double RadiusArgument() const { return radiusEntered_ ? radius_ : -1.0; }
  // Tests the preview against the picked legs; a failed one that was shown
  // gets its last arc back and counts as valid again.
  HRESULT CheckAndRestoreFillet();
  void ShowRadius(int focus);

  IZFillet2d* fillet_ = nullptr;  // held, the preview's
  Point2d filletPoint_{0.0, 0.0};
  double radius_ = 0.0;
  int radiusEntered_ = 0;
  int radiusLocked_ = 0;
  int pointGiven_ = 0;
  int solvedPoint_ = 0;
  int createNew_ = 0;
  int previewVisible_ = 0;
  int idleRefresh_ = 0;
  Arc2d savedArc_{};
  Point2d lastValidPoint_{0.0, 0.0};
  ZDisplayGType2d dynamics_;
  COLORREF highlightColour_ = 0;
};
