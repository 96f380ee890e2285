// CornerPickTarget: the picking that the fillet and chamfer commands share on
// the trim base: two elements picked by clicks, by one click where two
// cross, from the candidate bar after a pause, from a selection of two, or
// by one stroke across both; the pair rule that tells which two elements
// make a corner is each command's own.
#pragma once

#include <vector>

#include "framework/display/display_elements.h"
#include "framework/locate/sk_pick_selector.h"
#include "framework/trim/sk_trim_msg_target.h"
#include "host/elements/element_base.h"
#include "transform/geometry/corner_validity.h"

class CornerPickTarget : public SkTrimMsgTarget {
  DECLARE_DYNAMIC(CornerPickTarget)

 public:
  // The step prompts with no, one and two picks.
  struct Layout {
    int promptIds[3];
    // Shown once both are picked; 0 keeps the locate cursor.
    bool placeCursor;
    // What a stroke looks for.
    const IID* strokeInterface;
  };
  explicit CornerPickTarget(const Layout& layout);
  ~CornerPickTarget() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT SetView(IZView* view) override;

  HRESULT Restart() override;
  int IsReady() override;
  HRESULT AfterCommit() override;
  void ClearLocated() override;
  void ShowStepPrompt() override;

  // The pair rule: whether the candidate makes a corner with the reference
  // (the first pick, or the first candidate of one locate).
  virtual bool AcceptsPair(const SkTrimPick& reference, IUnknown* candidate, const CornerCurve& curve) = 0;
  // The candidate's curve, or a failure for an element the command refuses.
  virtual HRESULT Classify(IUnknown* candidate, CornerCurve* curve);
  // The selector's filter.
  static int AcceptCandidate(void* command, IUnknown* candidate);

  // The element becomes the first pick, or the second when it pairs with
  // the first; it then shows as selected.
  HRESULT AddPick(IUnknown* element, Point2d at);
  int PickCount() const { return first_.valid + second_.valid; }
  const SkTrimPick& firstPick() const { return first_; }
  const SkTrimPick& secondPick() const { return second_; }

 protected:
  // With both picked: a click's point, the pointer's, or the two crossings
  // of a stroke that picked them.
  virtual void OnPlaceClick(Point2d at) = 0;
  virtual void OnPointerWithPair(Point2d at) = 0;
  virtual void OnStrokePicks(Point2d first, Point2d second) = 0;
  // Once the second pick is taken, however it came.
  virtual void OnSecondPick() {}
  // After a button-up that left both picked, before the step runs.
  virtual void OnPairComplete(Point2d) {}
  // A preview that goes uncommitted has cut the legs: they get back the
  // curves they had when picked.
  void RestoreLegs();
  // Once committed, the cut legs let go of what would pull them back to
  // where they were picked (a connection at the corner, a length).
  HRESULT LetCutLegsGo();
  // The curves of both picks as typed records (valid picks only).
  TypedCurve2d PickCurve(const SkTrimPick& pick) const;
  HRESULT OpenRibbons(IUnknown* document, UINT templateId, std::initializer_list<int> fields);
  HRESULT SetupSelector();
  void SetCursorState(int state);
  // The world point of a view pixel.
  Point2d ToWorld(POINT pixel) const;

  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnTimer(UINT_PTR id);
  LRESULT OnListHighlight(WPARAM item, LPARAM);
  LRESULT OnListChoice(WPARAM item, LPARAM);
  DECLARE_MESSAGE_MAP()

  SkTrimPick first_{};
  SkTrimPick second_{};
  SkTrimPick candidate_{};
  SkPickSelector selector_;
  ZSelectedElement selectedList_;
  int listChoice_ = 0;
  POINT lastUpPixel_{0, 0};
  Point2d lastUpWorld_{0.0, 0.0};
  POINT lastMove_{-500, -500};
  int cursorState_ = 0;
  COLORREF sheetColour_ = 0;

 private:
  HRESULT PickAtClick(POINT point);
  HRESULT PickPreSelection();
  // A stroke that crosses exactly two elements once each picks them.
  bool PickFromStroke();

  Layout layout_;
  GUserText prompts_[3];
  std::vector<host::KeyPoint> keyPointsAtPick_[2];
};
