// CalloutCmd: the callout command ("Callout_Command"), the first step of a
// callout: the user points at the element the callout's leader is to meet;
// the elements under the pointer light up, the pick list opens where
// several overlap, and the one chosen becomes the leader's target. Nothing
// is filed in the document.
#pragma once

#include "annotation/sk_txt_ribbon.h"
#include "annotation/text_target.h"
#include "framework/display/display_elements.h"
#include "framework/locate/sk_pick_selector.h"

class CalloutCmd : public TextTarget {
  DECLARE_DYNCREATE(CalloutCmd)

 public:
  CalloutCmd();
  ~CalloutCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG) override { return 0; }
  void InitMembers() override;
  HRESULT Restart() override;
  HRESULT CancelEdit() override;

  IUnknown* leaderTarget() const { return leaderTarget_; }

 private:
  void OnLButtonUp(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnTimer(UINT_PTR id);
  LRESULT OnListItemHighlight(WPARAM item, LPARAM);
  LRESULT OnListItemChosen(WPARAM item, LPARAM);
  DECLARE_MESSAGE_MAP()

  void UpdateState();
  HRESULT Step();
  void SetStepPoint(POINT point);
  // The candidate becomes the leader's target; the candidate is let go.
  void AdoptCandidate();
  void SetCandidate(IUnknown* element);

  IUnknown* leaderTarget_ = nullptr;  // held
  IUnknown* candidate_ = nullptr;     // held
  int step_ = 0;
  Point2d points_[2] = {};
  int firstPointGiven_ = 0;
  int secondPointGiven_ = 0;
  int finishRequested_ = 0;
  int cursorId_ = 0;
  POINT lastPoint_{-1, -1};
  ZHiliteElement highlight_;
  SkPickSelector picker_;
};
