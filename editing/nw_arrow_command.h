// NWArrowCmd2d: the select tool of the drawing environment, the command that
// runs whenever no other does. The user picks and fences elements, drags the
// handles the handle objects show, moves (or with Ctrl copies) the selection
// by an element's body and drags it out of the view. The embedded master
// service keeps the handles, drags and modify command of the selection.
#pragma once

#include <memory>
#include <vector>

#include "editing/fence_display.h"
#include "editing/master_service_command.h"
#include "editing/nw_ribbon.h"
#include "editing/select_picker.h"
#include "editing/select_tool_states.h"

class NWArrowCmd2d : public ZMsgTarget {
  DECLARE_DYNCREATE(NWArrowCmd2d)

 public:
  NWArrowCmd2d();
  ~NWArrowCmd2d() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT* result) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  BOOL IsViewAcceptable(IZView* view) override;
  HRESULT SetView(IZView* view) override;
  HRESULT SetDocument(IZDocument* document) override;

  int state() const { return state_; }
  MasterServiceCommand& service() { return *service_; }
  int pickMode() const { return pickMode_; }
  int fenceMode() const { return fenceMode_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Selection operations; each answers S_FALSE without a select set.
  HRESULT MarkSelection();
  HRESULT ClearSelection();
  // S_FALSE when the element was selected already.
  HRESULT AddToSelection(IUnknown* element, const LONG* point);
  HRESULT RemoveFromSelection(IUnknown* element);
  HRESULT AddList(WPARAM keyFlags, std::vector<host::ComPtr<IUnknown>> elements);
  HRESULT Announce();
  HRESULT Resynchronise();
  bool IsSelected(IUnknown* element);
  LONG SelectedCount();
  // Drops the service's holders of elements the select set no longer has.
  HRESULT ForgetUnselected();

  // The pointer.
  HRESULT LeftButtonDown(WPARAM keyFlags, ViewPoint point);
  HRESULT ProcessPick(IUnknown* element);
  HRESULT MouseMove(ViewPoint point);
  HRESULT StartDragIfPastThreshold(ViewPoint point);
  HRESULT CopySelectionInPlace();
  HRESULT Hover(ViewPoint point);
  HRESULT DragOutIfOutside(ViewPoint point);
  HRESULT ButtonUp(UINT message, WPARAM keyFlags, ViewPoint point);
  HRESULT ReleaseByState(UINT message, WPARAM keyFlags, ViewPoint point);
  HRESULT ClickOnElement();
  void EndPress();
  // A double click on an embedded object opens it, on a group opens the
  // group alone in the active view; anywhere else it is a press.
  HRESULT DoubleClick(WPARAM keyFlags, ViewPoint point);
  // S_OK when the document's open embedded object was closed.
  HRESULT CloseOpenEmbeddedObject();
  void LeaveInPlaceActivation();
  HRESULT RightButtonDown(WPARAM keyFlags, ViewPoint point);
  HRESULT Timer(UINT_PTR id);
  LRESULT MouseActivateRule(LPARAM lParam);
  HRESULT ModeButton(int button);

  // Handles and ribbon.
  HRESULT ShowToolHandles();
  HRESULT HideToolHandles();
  void HideRibbon();
  // The ribbon comes back only with nothing selected, no modify command and the handles shown.
  void ShowRibbonWhenIdle();
  HRESULT SetupCursors();
  void SetIdleCursor();
  void KillPauseTimer();

  int selectSetMarked_ = 0;
  MasterServiceCommand* service_;  // owned; released with the tool
  IUnknown* toolDocument_ = nullptr;  // the view's document, compared only
  SelectToolPicker picker_;
  FenceDisplay fence_;
  std::unique_ptr<NWRibbon> ribbon_;
  int fenceMode_ = kFenceInside;
  int pickMode_ = kPickMembers;
  int fenceButton_ = kFenceInsideButton;
  int pickButton_ = kPickMembersButton;
  int listShown_ = 0;
  int pickFromList_ = 0;
  int listItem_ = 1;
  int state_ = kToolCreated;
  int captured_ = 0;
  int handlesShown_ = 1;
  int setCursorFlag_ = 0;
  UINT expectedButtonUp_ = 0;
  HCURSOR idleCursor_ = nullptr;
  HCURSOR currentCursor_ = nullptr;
  HCURSOR candidatesCursorShown_ = nullptr;
  HCURSOR crossCursor_ = nullptr;
  int candidatesCursorId_ = 0;
  int tolerance_ = 4;
  host::ComPtr<IUnknown> bodyElement_;
  host::ComPtr<IUnknown> pickedElement_;  // what the last press picked
  int pressState_ = 0;                    // the state the last press left
  int doubleClickHandled_ = 0;
  WPARAM pressKeyFlags_ = 0;
  ViewPoint pressPoint_{0, 0};
  ViewPoint fenceCorner_{0, 0};
  ViewPoint lastPoint_{0, 0};
};
