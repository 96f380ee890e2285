// ZMsgTarget: the root of every command, toggle and handle object. The host
// drives it through IZCommand only; window messages of the view reach its
// message map through IZCommand::WindowMessage. It keeps the interfaces of the
// view and document it works in and gates the host's calls while suspended.
#pragma once

#include "host/textkit/user_text.h"
#include "host/zengine/iz_command.h"
#include "host/zengine/iz_command_manager.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_select_set.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/iz_view_graphics.h"
#include "host/zengine/iz_view_objects.h"
#include "host/zengine/iz_view_set.h"
#include "host/zengine/iz_views.h"
#include "platform/mfc/module_state.h"
#include "platform/mfc/wnd.h"

class ZMsgTarget : public CWnd {
  DECLARE_DYNAMIC(ZMsgTarget)

 public:
  ZMsgTarget();
  // Aggregated: every IUnknown call of IZCommand goes to `outer`.
  explicit ZMsgTarget(IUnknown* outer);
  ~ZMsgTarget() override;

  // The command's life, as IZCommand delivers it.
  virtual HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument);
  virtual HRESULT Deactivate(LONG flags);
  virtual HRESULT Activate(LONG flags);
  virtual HRESULT OnIdle(LONG count);
  virtual HRESULT OnViewChange(LONG first, LONG second, LONG third);
  virtual HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message);
  virtual HRESULT GetInfo(LONG* kind, LONG* other);
  virtual HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT* result);
  // Every command class answers with its library's locale resource instance.
  virtual void GetResourceInstance(HINSTANCE* instance);
  virtual BOOL IsViewAcceptable(IZView* view);
  virtual HRESULT ShowPromptText(const WCHAR* text);
  virtual HRESULT ShowPrompt(GUserText text);
  virtual HRESULT ClearPrompt();
  virtual HRESULT LoadStrings(int count, const int* ids, GUserText* texts);
  virtual HRESULT Recompute();
  virtual HRESULT Refresh();
  virtual HRESULT SetCommandCursor(HCURSOR cursor);
  virtual HRESULT LoadCommandCursor(int cursorId);
  virtual HRESULT RestoreCursor();
  virtual HRESULT SetView(IZView* view);
  virtual HRESULT SetDocument(IZDocument* document);

  // Esc released: Shift held stops the running command, else cancels it.
  // Subclasses' key handlers call it first.
  void OnKeyUp(UINT key, UINT repeat, UINT flags);

  IZCommand* CommandInterface() { return &commandPart_; }

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()
  DECLARE_INTERFACE_MAP()

  // The view's window, null when there is no view or it has none.
  HWND ViewWindow() const;

  IZView* view_ = nullptr;                    // held
  IZViewSet* viewSet_ = nullptr;              // held
  IZSelectSet* selectSet_ = nullptr;          // held
  IZDocument* document_ = nullptr;            // held
  IZContainer* container_ = nullptr;          // held
  IZViewObjects* viewObjects_ = nullptr;      // held
  IZCommandManager* commandManager_ = nullptr;  // not held: the application outlives its commands
  IZViews* views_ = nullptr;                  // held
  IZViewGraphics* viewGraphics_ = nullptr;    // held
  int suspended_ = 1;
  int alwaysDeliver_ = 0;
  HINSTANCE savedResourceHandle_ = nullptr;
  HCURSOR previousCursor_ = nullptr;
  HCURSOR commandCursor_ = nullptr;

 private:
  // IZCommand, with the suspended gating; IUnknown goes to the controlling unknown.
  class CommandPart : public InterfacePart<IZCommand> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT Initialize(IUnknown* document, IUnknown* view, const char* commandString) override;
    HRESULT Deactivate(LONG flags) override;
    HRESULT Activate(LONG flags) override;
    HRESULT Idle(LONG count) override;
    HRESULT ViewChanged(LONG first, LONG second, LONG third) override;
    HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) override;
    HRESULT GetInfo(LONG* kind, LONG* other) override;
    HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* result) override;

   private:
    ZMsgTarget& Owner();
    // Delivered while running, or always when the command asks for that.
    bool Running();
  };

  void ReleaseViewInterfaces();
  void ReleaseDocumentInterfaces();

  // The library's state, current whenever the host calls in.
  AFX_MODULE_STATE* moduleState_ = AfxGetModuleState();
  CommandPart commandPart_{this};
};

// Copies the environment name of the view into buffer (at most length - 1
// characters, always terminated); the buffer is emptied first and stays empty
// on failure.
HRESULT GetViewEnvironmentName(IUnknown* view, int length, char* buffer);
