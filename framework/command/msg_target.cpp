// The root command target: its life under the host's calls, the interfaces
// it keeps, prompts, texts and cursors.
#include "framework/command/msg_target.h"

#include <cstring>

#include "framework/command/command_info.h"
#include "framework/command/interface_holder.h"
#include "host/zassoc/recompute.h"
#include "host/zbstr/zbstr.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_view_environment.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/cursor.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/resources.h"

// Answers the host's calls on a command and carries them to the virtual methods of the command
// object. A call enters through CommandPart, which makes the library's module state current and,
// unless alwaysDeliver_ is set, lets only Initialize, Activate and GetInfo through while the
// command is suspended. Window messages go on through WindowProc to the message map, after the
// view they came from has become the current one. The interfaces of a view or document are
// gathered and released as a group, and Deactivate puts back the cursor and resource handle
// changed while active.
IMPLEMENT_DYNAMIC(ZMsgTarget, CWnd)

// Button messages fall to the default processing, which answers 0.
BEGIN_MESSAGE_MAP(ZMsgTarget, CWnd)
  MapKey<&ZMsgTarget::OnKeyUp>(WM_KEYUP),
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(ZMsgTarget, CWnd)
  MapInterface<&ZMsgTarget::commandPart_>(),
END_INTERFACE_MAP()

namespace {

// Releases and clears one held interface.
template <class Interface>
void Drop(Interface*& held) {
  if (held != nullptr) {
    Interface* object = held;
    // Cleared before Release, so code that Release runs into finds null here and not a pointer on
    // its way out.
    held = nullptr;
    object->Release();
  }
}

}  // namespace

// The lock keeps the library loaded while a command object lives; the destructor gives it back.
ZMsgTarget::ZMsgTarget() { AfxOleLockApp(); }

ZMsgTarget::ZMsgTarget(IUnknown* outer) : CWnd(outer) { AfxOleLockApp(); }

ZMsgTarget::~ZMsgTarget() {
  // The last Release can come from outside a CommandPart call, so the module state is set here
  // too.
  AfxModuleStateScope scope(moduleState_);
  ReleaseViewInterfaces();
  ReleaseDocumentInterfaces();
  // CWnd's destructor destroys the window of a handle it still finds, so the handle is cleared
  // before it runs.
  m_hWnd = nullptr;
  AfxOleUnlockApp();
}

void ZMsgTarget::ReleaseViewInterfaces() {
  Drop(selectSet_);
  Drop(viewObjects_);
  Drop(view_);
  Drop(viewGraphics_);
  Drop(viewSet_);
}

void ZMsgTarget::ReleaseDocumentInterfaces() {
  Drop(views_);
  Drop(container_);
  Drop(document_);
}

// The view is set before the document, and a failure there leaves the document unset. An object
// that does not answer IZView or IZDocument is skipped without an error, so S_OK does not promise
// a view_ or document_.
HRESULT ZMsgTarget::Initialize(IUnknown* document, IUnknown* view, const char*) {
  if (document == nullptr || view == nullptr) return E_INVALIDARG;
  HRESULT result = S_OK;
  InterfaceHolder<IZView> zview;
  if (SUCCEEDED(QueryInterfaceOf(view, zview.Out()))) result = SetView(zview.Get());
  InterfaceHolder<IZDocument> zdocument;
  if (SUCCEEDED(result) && SUCCEEDED(QueryInterfaceOf(document, zdocument.Out()))) {
    result = SetDocument(zdocument.Get());
  }
  return result;
}

// Null keeps the present view, and the present view itself returns at once, so WindowMessage can
// call this for each message. For a new view the old group goes first: after a failure part way
// the later members are null, not left over from the former view.
HRESULT ZMsgTarget::SetView(IZView* view) {
  if (view == nullptr || view == view_) return S_OK;
  ReleaseViewInterfaces();
  view->AddRef();
  view_ = view;
  InterfaceHolder<IZViewEnvironment> environment;
  HRESULT result = QueryInterfaceOf(view, environment.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> selectSet;
  result = environment->GetSelectSet(selectSet.Out());
  if (FAILED(result)) return result;
  result = QueryInterfaceOf(selectSet.Get(), &selectSet_);
  if (FAILED(result)) return result;
  result = QueryInterfaceOf(view, &viewObjects_);
  if (FAILED(result)) return result;
  result = QueryInterfaceOf(view, &viewGraphics_);
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> viewSet;
  result = view->GetViewSet(viewSet.Out());
  if (FAILED(result)) return result;
  return QueryInterfaceOf(viewSet.Get(), &viewSet_);
}

HRESULT ZMsgTarget::SetDocument(IZDocument* document) {
  InterfaceHolder<IZCommandManager> manager;
  if (FAILED(GetAppObject(IZCommandManager::iid, manager.OutVoid())) || !manager) return E_FAIL;
  // The holder drops its reference on return. The manager is set even when the document is then
  // refused as null.
  commandManager_ = manager.Get();  // kept without a reference
  if (document == nullptr) return E_FAIL;
  ReleaseDocumentInterfaces();
  document->AddRef();
  document_ = document;
  QueryInterfaceOf(document, &container_);
  InterfaceHolder<IUnknown> views;
  const HRESULT result = document->GetViews(views.Out());
  if (FAILED(result) || !views) return S_OK;  // a document without views leaves them empty
  return QueryInterfaceOf(views.Get(), &views_);
}

HRESULT ZMsgTarget::Deactivate(LONG) {
  RestoreCursor();
  if (savedResourceHandle_ != nullptr) AfxSetResourceHandle(savedResourceHandle_);
  ClearPrompt();
  return S_OK;
}

// CommandPart drops a repeated Activate unless alwaysDeliver_ is set. That matters here, since a
// second run would save the command's own instance as the handle to go back to.
HRESULT ZMsgTarget::Activate(LONG) {
  savedResourceHandle_ = AfxGetResourceHandle();
  HINSTANCE instance = nullptr;
  GetResourceInstance(&instance);
  if (instance != nullptr) AfxSetResourceHandle(instance);
  return S_OK;
}

HRESULT ZMsgTarget::OnIdle(LONG) { return 1; }

HRESULT ZMsgTarget::OnViewChange(LONG, LONG, LONG) { return S_OK; }

HRESULT ZMsgTarget::SetCursor(IZDocument*, IZView* view, HWND, int hitTest, UINT) {
  // Over borders or scroll bars, in a view the command refuses, or without a command cursor, the
  // answer is S_FALSE and the cursor is left alone.
  if (IsViewAcceptable(view) && hitTest == HTCLIENT && commandCursor_ != nullptr) {
    ::SetCursor(commandCursor_);
    return S_OK;
  }
  return S_FALSE;
}

HRESULT ZMsgTarget::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kInteractiveCommandInfo, kind, other);
}

HRESULT ZMsgTarget::WindowMessage(IZDocument*, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                                  LRESULT* result) {
  if (!IsViewAcceptable(view)) return S_FALSE;
  // Done before dispatch, so handlers that use view_ and its companions work on the view the
  // message came from.
  const HRESULT viewResult = SetView(view);
  if (FAILED(viewResult)) return viewResult;
  const LRESULT answer = WindowProc(message, wParam, lParam);
  if (result != nullptr) *result = answer;
  return S_OK;
}

// Ends the route of a message no map entry took; WindowMessage hands this 0 back in *result with
// S_OK.
LRESULT ZMsgTarget::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }

// With this null answer Activate leaves the resource handle alone and LoadStrings fails.
void ZMsgTarget::GetResourceInstance(HINSTANCE* instance) {
  if (instance != nullptr) *instance = nullptr;
}

BOOL ZMsgTarget::IsViewAcceptable(IZView* view) {
  // Starts as a refusal, so a GetState that succeeds without writing the state does not pass; only
  // 0 does.
  LONG state = 1;
  return view != nullptr && SUCCEEDED(view->GetState(&state)) && state == 0 ? TRUE : FALSE;
}

HRESULT ZMsgTarget::ShowPromptText(const WCHAR* text) {
  InterfaceHolder<IZApplication> application;
  if (FAILED(GetAppObject(IZApplication::iid, application.OutVoid())) || !application) return E_FAIL;
  BSTR string = ZSysAllocStringW(text);
  if (string == nullptr) return E_FAIL;
  application->ShowPrompt(string);
  ZSysFreeString(string);
  return S_OK;
}

HRESULT ZMsgTarget::ShowPrompt(GUserText text) { return ShowPromptText(text.Wide()); }

HRESULT ZMsgTarget::ClearPrompt() { return ShowPrompt(GUserText(std::string_view(" "))); }

HRESULT ZMsgTarget::LoadStrings(int count, const int* ids, GUserText* texts) {
  HINSTANCE instance = nullptr;
  GetResourceInstance(&instance);
  if (instance == nullptr) return E_FAIL;
  if (count > 0 && (ids == nullptr || texts == nullptr)) return E_INVALIDARG;
  HRESULT result = S_OK;
  // Stops at the first text that fails, with the ones before it already loaded. A count of 0 gives
  // S_OK.
  for (int i = 0; i < count; ++i) {
    result = texts[i].LoadString(instance, static_cast<UINT>(ids[i]));
    if (FAILED(result)) return result;
  }
  return result;
}

HRESULT ZMsgTarget::Recompute() { return RecomputeAssociations(); }

HRESULT ZMsgTarget::Refresh() { return viewSet_ != nullptr ? viewSet_->Update(0) : S_OK; }

HWND ZMsgTarget::ViewWindow() const {
  HWND window = nullptr;
  if (view_ == nullptr || FAILED(view_->GetWindow(&window))) return nullptr;
  return window;
}

HRESULT ZMsgTarget::SetCommandCursor(HCURSOR cursor) {
  // Saved only for the first cursor: after A and then B, RestoreCursor goes back to what was shown
  // before A.
  if (commandCursor_ == nullptr) previousCursor_ = GetCursor();
  commandCursor_ = cursor;
  if (cursor == nullptr) return E_FAIL;
  ::SetCursor(cursor);
  return S_OK;
}

HRESULT ZMsgTarget::LoadCommandCursor(int cursorId) {
  const char* name = MAKEINTRESOURCE(static_cast<WORD>(cursorId & 0xFFFF));
  HINSTANCE instance = nullptr;
  GetResourceInstance(&instance);
  const HINSTANCE previous = AfxGetResourceHandle();
  // Swapped only around the load and put back before the result is looked at, so no return path
  // leaves it changed.
  AfxSetResourceHandle(instance);
  HCURSOR cursor = LoadCursor(instance, name);
  AfxSetResourceHandle(previous);
  if (cursor == nullptr) {
    // A cursor missing from the command's own instance is looked for in the other modules MFC
    // knows. The type is RT_GROUP_CURSOR because a cursor id names the group, not one image.
    HINSTANCE holder = AfxFindResourceHandle(name, RT_GROUP_CURSOR);
    if (holder != nullptr) cursor = LoadCursor(holder, name);
  }
  if (cursor == nullptr) return E_FAIL;
  return SetCommandCursor(cursor);
}

HRESULT ZMsgTarget::RestoreCursor() {
  if (commandCursor_ != nullptr) {
    ::SetCursor(previousCursor_);
    commandCursor_ = nullptr;
  }
  return S_OK;
}

void ZMsgTarget::OnKeyUp(UINT key, UINT, UINT) {
  if (key != VK_ESCAPE || commandManager_ == nullptr) return;
  // GetKeyState sets the top bit of its SHORT while the key is down, which makes the value
  // negative. The Esc hook eats the key while it keeps a manager, so this path serves when the
  // hook is not in place.
  if (GetKeyState(VK_SHIFT) < 0) {
    commandManager_->StopCommand();
  } else {
    commandManager_->CancelCommand();
  }
}

// IZCommand: forwarding with the suspended gating, under the library's state.

ZMsgTarget& ZMsgTarget::CommandPart::Owner() { return OwnerAs<ZMsgTarget>(); }

bool ZMsgTarget::CommandPart::Running() { return Owner().alwaysDeliver_ != 0 || Owner().suspended_ == 0; }

HRESULT ZMsgTarget::CommandPart::Initialize(IUnknown* document, IUnknown* view, const char* commandString) {
  AfxModuleStateScope scope(Owner().moduleState_);
  // The command reads only what follows the first "/" of the host's string.
  const char* argument = commandString;
  // For example "Line/arc/3" gives "arc/3", since only the first slash counts; a string without
  // one is passed whole and null stays null.
  if (commandString != nullptr) {
    if (const char* slash = std::strchr(commandString, '/')) argument = slash + 1;
  }
  return Owner().Initialize(document, view, argument);
}

HRESULT ZMsgTarget::CommandPart::Deactivate(LONG flags) {
  AfxModuleStateScope scope(Owner().moduleState_);
  if (!Running()) return S_OK;
  const HRESULT result = Owner().Deactivate(flags);
  // Set after the call, so host calls that come in while the command shuts down still reach it.
  Owner().suspended_ = 1;
  return result;
}

HRESULT ZMsgTarget::CommandPart::Activate(LONG flags) {
  AfxModuleStateScope scope(Owner().moduleState_);
  if (Owner().alwaysDeliver_ == 0 && Owner().suspended_ == 0) return S_OK;
  // Cleared before the call, so messages and idle calls raised during activation are already
  // delivered.
  Owner().suspended_ = 0;
  return Owner().Activate(flags);
}

HRESULT ZMsgTarget::CommandPart::Idle(LONG count) {
  AfxModuleStateScope scope(Owner().moduleState_);
  return Running() ? Owner().OnIdle(count) : S_OK;
}

HRESULT ZMsgTarget::CommandPart::ViewChanged(LONG first, LONG second, LONG third) {
  AfxModuleStateScope scope(Owner().moduleState_);
  return Running() ? Owner().OnViewChange(first, second, third) : S_OK;
}

HRESULT ZMsgTarget::CommandPart::SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest,
                                           UINT message) {
  AfxModuleStateScope scope(Owner().moduleState_);
  return Running() ? Owner().SetCursor(document, view, window, hitTest, message) : S_OK;
}

HRESULT ZMsgTarget::CommandPart::GetInfo(LONG* kind, LONG* other) {
  AfxModuleStateScope scope(Owner().moduleState_);
  // Not gated, so the host can ask about a command that is suspended or not yet activated.
  return Owner().GetInfo(kind, other);
}

HRESULT ZMsgTarget::CommandPart::WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam,
                                               LPARAM lParam, LRESULT* result) {
  AfxModuleStateScope scope(Owner().moduleState_);
  // While suspended the answer is S_OK with *result untouched.
  return Running() ? Owner().WindowMessage(document, view, message, wParam, lParam, result) : S_OK;
}

HRESULT GetViewEnvironmentName(IUnknown* view, int length, char* buffer) {
  if (buffer != nullptr && length > 0) buffer[0] = '\0';
  if (view == nullptr || buffer == nullptr || length <= 0) return E_INVALIDARG;
  InterfaceHolder<IZViewEnvironment> environment;
  HRESULT result = QueryInterfaceOf(view, environment.Out());
  if (FAILED(result)) return result;
  BSTR name = nullptr;
  result = environment->GetEnvironmentName(&name);
  if (FAILED(result)) return result;
  const std::string text = platform::BstrToUtf8(name);
  SysFreeString(name);
  // The length counts UTF-8 bytes and the terminator: with length 4, "Sheet" is cut to "She" and
  // buffer[3] gets the zero.
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return S_OK;
}
