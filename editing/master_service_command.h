// MasterServiceCommand: the service behind the select tool. For the current
// selection it keeps one handle object per handle object class and one
// holder per selected element, draws, hit-tests and drags every handle
// object's handles, and keeps the right modify command running beside it.
#pragma once

#include <list>
#include <vector>

#include "editing/iz_handle_service.h"
#include "editing/strategy_library.h"
#include "framework/command/msg_target.h"
#include "framework/display/display_elements.h"
#include "framework/display/rubber_band.h"
#include "host/comkit/identity_map.h"

class HSOBase;

// The host's notifications the service takes, each a window message of that number.
inline constexpr UINT kSameModifyCommandNotification = 1127;  // lParam: the (document, view) pair
inline constexpr UINT kIgnoreHandlesNotification = 1132;      // wParam nonzero: 1128 is ignored
inline constexpr UINT kHandleRibbonNotification = 2135;       // a modify command's ribbon button

// What 1127 points at.
struct ModifyCommandPlace {
  IUnknown* document;
  IUnknown* view;
};

class MasterServiceCommand : public ZMsgTarget {
  DECLARE_DYNCREATE(MasterServiceCommand)

 public:
  MasterServiceCommand();
  ~MasterServiceCommand() override;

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
  HRESULT Recompute() override;
  HRESULT SetView(IZView* view) override;
  HRESULT SetDocument(IZDocument* document) override;

  // The selection. AddElement answers S_FALSE for an element it holds already.
  HRESULT AddElement(IUnknown* element, const LONG keyPointPair[2]);
  HRESULT RemoveElement(IUnknown* element);
  HRESULT ClearElements();
  int CountElements() const { return static_cast<int>(holders_.size()); }
  // S_FALSE, and no current element, when the element is not held.
  HRESULT SelectCurrentElement(IUnknown* element);
  // Not counted; null when there is none.
  HRESULT GetCurrentElement(IUnknown** element);
  int HasModifyCommand() const { return modifyCommand_ ? 1 : 0; }
  int CanGrabHandle(IUnknown* element, LONG keyPoint) const;
  HRESULT CanMoveSelection(int* canMove);

  // The nearest hit of every handle object (the element counted for the
  // caller); the outputs are left alone when nothing is hit.
  HRESULT HitTestHandles(LONG x, LONG y, IUnknown** element, LONG* keyPoint);
  HRESULT SetHandleCursorAt(IUnknown* element, LONG keyPoint);
  HRESULT BeginHandleDrag(IUnknown* element, LONG keyPoint, LONG x, LONG y);
  // A body drag that starts once the pointer has left the press point.
  HRESULT BeginDragAndStep(IUnknown* element, LONG keyPoint, LONG x0, LONG y0, LONG x1, LONG y1);
  HRESULT DragHandles(LONG x, LONG y);
  HRESULT EndHandleDrag(LONG x, LONG y);
  HRESULT EndBodyDrag(LONG x, LONG y);

  HRESULT ShowHandles();
  HRESULT HideHandles();
  HRESULT UpdateModifyCommand();

  // The elements held, in the order they were added (not counted).
  std::vector<IUnknown*> Elements() const;
  int handleObjectCount() const { return static_cast<int>(entries_.size()); }
  const CLSID& modifyCommandClass() const { return modifyCommandClass_; }
  int selectionDisplayCount() const { return selection_.elementCount(); }

 private:
  struct HandleServiceEntry {
    int dragging = 0;
    int activationPending = 0;
    CLSID handleClass = GUID_NULL;
    host::ComPtr<IZCommand> command;  // null when the object is no command
    host::ComPtr<IZHandleService> handles;
    HSOBase* base = nullptr;  // the object behind handles, when it is a handle object base
  };
  struct SelectionHolder {
    host::ComPtr<IUnknown> element;  // the identity
    host::ComPtr<IZCommand> command;
    host::ComPtr<IZHandleService> handles;  // null when no handle object serves the element
  };
  using HolderList = std::list<SelectionHolder>;
  // What the last selection change was, for the next 1126.
  enum PendingChange { kNoChange = 0, kElementsAdded = 1, kElementRemoved = 2, kAllCleared = 4 };

  // The entry of the handle object of the element's class with the element
  // as operand (null when none serves it), created and started on first use;
  // valid until the next entry is added.
  // graphic: the element's, or null when it has none.
  HRESULT HandlesFor(IUnknown* element, IZGraphicObject* graphic, const LONG keyPointPair[2],
                     const HandleServiceEntry** served);
  // Through the handle object's base when there is one, which takes the
  // identity and graphic interface the service holds without asking again.
  static HRESULT AddOperandTo(const HandleServiceEntry& entry, IUnknown* identity, IZGraphicObject* graphic,
                              const LONG keyPointPair[2]);
  HRESULT ElementClass(IUnknown* element, CLSID* clsid);
  // The strategy library's handle object class for the element class.
  HRESULT HandleClassOf(const CLSID& elementClass, CLSID* handleClass);
  HandleServiceEntry* EntryOf(const CLSID& handleClass);
  HandleServiceEntry* EntryOf(const IZHandleService* handles);
  HRESULT Resume(HandleServiceEntry& entry);
  HRESULT PlaceEntry(HandleServiceEntry& entry);
  void DropEntry(const IZHandleService* handles);
  void ReleaseEverything();

  // Each handle object in list order; the first failure ends the walk.
  template <class Call>
  HRESULT ForEachHandles(Call call) {
    for (HandleServiceEntry& entry : entries_) {
      const HRESULT result = call(*entry.handles.Get());
      if (FAILED(result)) return result;
    }
    return S_OK;
  }
  HRESULT DrawAllHandles();
  HRESULT EraseAllHandles();
  // The handles are drawn or erased when the view has the focus or they are shown.
  bool FocusRule() const;

  // Selection change processing (1126), the modify command and its switch.
  HRESULT ProcessSelectionChange();
  HRESULT DetermineModifyCommand(CLSID* clsid, host::ComPtr<IZCommand>* command);
  HRESULT SwitchModifyCommand(const CLSID& clsid, host::ComPtr<IZCommand> command);
  HRESULT StopModifyCommand();
  HRESULT PassToModifyCommand(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* result);

  // The drags. A failed start or drop still ends the band and shows the selection again.
  HRESULT StartDrag(IUnknown* element, LONG keyPoint, LONG flags, LONG x, LONG y, bool stepAtOnce, LONG x1, LONG y1);
  HRESULT StepDrag(LONG flags, LONG x, LONG y);
  HRESULT LocateDragging(LONG flags, LONG x, LONG y);
  HRESULT EndDrag(LONG x, LONG y, bool refillFirst);
  HRESULT RefillSelectionDisplay();
  void FinishDrag();

  SelectionHolder* current_ = nullptr;
  HolderList holders_;
  HolderList spareHolders_;
  host::IdentityMap<HolderList::iterator> holderIndex_;
  host::ComPtr<IZCommand> modifyCommand_;
  CLSID modifyCommandClass_ = GUID_NULL;
  host::ComPtr<IUnknown> grabElement_;
  LONG grabKeyPoint_ = kWholeElement;
  int ignoreNotify_ = 0;
  int showState_ = 1;  // 1 shown, -1 hidden
  PendingChange pendingChange_ = kNoChange;
  EnvStrategyLibrary strategies_;
  // The strategy's last answer, kept until the selection change is processed
  // or the view changes: a fence asks it for thousands of elements of one kind.
  struct HandleClassAnswer {
    bool known = false;
    CLSID elementClass = GUID_NULL;
    CLSID handleClass = GUID_NULL;
  };
  HandleClassAnswer lastHandleClass_;
  std::vector<HandleServiceEntry> entries_;
  ZRubberBand rubberBand_;
  ZSelectedElement selection_;
  int stepFlag_ = 0;
};
