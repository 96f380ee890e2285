// ConstraintTarget: the base of the relationship commands. It owns the
// pointing: the hover highlight of what a click would take, the pause that
// shows the candidates cursor, the pick with its candidate bar, the right
// click that starts over, and the step loop that creates the relationship
// once the command's picks are complete.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "framework/display/display_elements.h"
#include "framework/locate/sk_pick_selector.h"
#include "framework/preferences/relation_prefs.h"
#include "host/comkit/com_object.h"

class ConstraintTarget : public SkMsgTarget {
  DECLARE_DYNAMIC(ConstraintTarget)

 public:
  ConstraintTarget();
  ~ConstraintTarget() override;

  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // The command's step logic after every click and bar choice; pick_ may be null.
  virtual HRESULT ProcessPick();

  // The picks a relationship needs are all taken.
  virtual int IsReady() { return 0; }
  // Makes the relationship of the complete picks (the procedure in
  // relationship_creation.h); S_OK also when the host refused it.
  virtual HRESULT CreateRelationship() { return S_OK; }
  virtual HRESULT ShowStepPrompt() { return S_OK; }
  // Lets go of every held element and the pick, and the highlights.
  virtual HRESULT ReleaseOperands() { return ResetPick(); }
  // Back to the first step with nothing held.
  virtual HRESULT ResetSteps() { return S_OK; }
  // Whether the picks stay held over a suspension.
  virtual bool KeepsPicksWhileSuspended() const { return false; }
  // After a right click: nothing held, the first step and its prompt.
  virtual HRESULT StartOver();

  // Creates when ready, then shows the step's prompt. A creation that fails
  // other than by the host's refusal beeps and starts over, so no pointer
  // move tries it again.
  HRESULT UpdateSteps();
  // After a creation: recompute, let go of the picks, back to the first
  // step, and the refusal message when the host could not add it.
  HRESULT FinishCreation(bool refused);
  // The document's group every relationship operation takes (counted).
  HRESULT GetRelationshipGroup(IUnknown** group);

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnRButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnTimer(UINT_PTR id);
  LRESULT OnListHighlight(WPARAM button, LPARAM);
  LRESULT OnListChoice(WPARAM button, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The hover of a move: the highlight of what a click would take (at once,
  // or at the next idle call with the pause option) and the pause timer.
  void HoverAt(POINT point);
  // Lets go of the pick, empties both lists and the selector's hover.
  HRESULT ResetPick();
  // The start of every ProcessPick: the highlight list and the selector's
  // hover emptied.
  HRESULT ClearHover();
  // The end of every ProcessPick: refresh, the step loop, and the pick let
  // go; the first failure, result's included, is answered.
  HRESULT FinishPick(HRESULT result);
  // The selector set up for this command's view, aperture and accept rule.
  HRESULT SetupPickSelector(PickAcceptCallback accept);
  // Same point as the last move, or the bar is up: a move changes nothing.
  bool IgnoresMoveTo(POINT point) const;
  // The message the host's refusal shows.
  HRESULT ShowRefusal();

  int locateCursorId_ = 0;
  int candidatesCursorShown_ = 0;
  POINT mousePoint_{-1, -1};
  POINT idlePoint_{-1, -1};
  POINT clickPoint_{-1, -1};     // of the last left click
  host::ComPtr<IUnknown> pick_;  // the element's COM identity
  SkRelationPrefs relationPrefs_;
  LONG toleranceZone_ = 0;
  ZHiliteElement highlightList_;
  ZSelectedElement selectionList_;
  SkPickSelector pickSelector_;
  LONG pauseOption_ = 0;
  int hoverPending_ = 0;
  // Hover highlight and the pause timer at the mouse point.
  virtual HRESULT HighlightAtMouse(HWND window);
  int listShown_ = 0;
  int refreshOnHover_ = 1;
  GUserText refusedText_;
};

// The element's COM identity, by which held operands are compared.
host::ComPtr<IUnknown> ElementIdentity(IUnknown* element);
bool AnswersInterface(IUnknown* element, const IID& iid);
