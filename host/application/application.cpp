// The application object and the process-wide slot that GetAppObject reads.
#include "host/application/application.h"

#include <algorithm>

#include "host/application/document_automation.h"
#include "host/application/served_classes.h"
#include "host/basekit/failure_injection.h"
#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/group_element.h"
#include "host/elements/owner_or_group.h"
#include "host/locate/document_index.h"
#include "host/locate/view_locate.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/relations/relationship_marks.h"
#include "host/render/view_overlay.h"
#include "host/render/view_set.h"
#include "host/zassoc/engine.h"
#include "host/zassoc/objects.h"
#include "host/zengine/app_object.h"
#include "host/zengine/documents.h"
#include "host/zengine/filed_object.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"
#include "platform/win32/registry.h"

namespace host {
namespace {
// Builds the single running application, ties it into the process-wide hooks and takes it out
// again. Start creates the document and its first view, writes the registry entries and publishes
// the object through g_running; Shutdown undoes the hooks and releases what was built, in an order
// that keeps objects alive while others still use them. In between, the getters hand out counted
// interfaces and the command calls pass to commands_. Opening or closing a window sets the
// workplace of commands_ again, so that commands follow the active view.
Application* g_running = nullptr;

HRESULT HandOutStore(PreferenceStore* store, const char* call, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // The output is already null when an injected failure returns, so the caller sees the same state
  // as after a real one.
  if (const HRESULT injected = InjectedFailure(call); FAILED(injected)) return injected;
  *out = ComPtr<PreferenceStore>::Share(store).Detach()->Unknown();
  return S_OK;
}

// The object the application holds, counted; S_FALSE and null while it holds none.
template <class Object>
HRESULT HandOutHeld(const ComPtr<Object>& held, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!held) return S_FALSE;
  *out = ComPtr<Object>(held).Detach()->Unknown();
  return S_OK;
}

// Creates the key as needed; a registry that refuses leaves it unset.
void SetDefaultValue(HKEY root, const std::string& path, const std::string& value) {
  HKEY key = nullptr;
  // A refused key is passed over without a report, so the application still starts where the
  // process may not write to this root.
  if (RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The empty name addresses the key's default value. REG_SZ data counts its terminating null,
  // hence the added 1: a value of three characters is written as 4 bytes.
  RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// The registry names the application by its identifier, as for any class.
void RegisterApplicationId() {
  const std::string clsid = GuidToString(Application::kApplicationId);
  const std::string progId = Application::kApplicationProgId;
  // The two entries point at each other, so a lookup can start from the class identifier or from
  // the program name.
  const std::pair<std::string, std::string> entries[] = {
      {"CLSID\\" + clsid + "\\ProgID", progId},
      {progId + "\\CLSID", clsid},
  };
  for (const auto& [path, value] : entries) SetDefaultValue(HKEY_CLASSES_ROOT, path, value);
}

// The select tool of the environment finds its strategy library by this value.
void RegisterEnvironmentStrategies() {
  const std::string key = std::string("SOFTWARE\\Vantrel\\Applications\\") + Application::kApplicationProgId +
                          "\\Environments\\" + Application::kEnvironment + "\\DefaultCommand\\EnvStrategies";
  SetDefaultValue(HKEY_LOCAL_MACHINE, key, LibraryFolder() + "/envstrategies.so");
}

// The style manager lists the style types registered for the environment.
void RegisterStyleTypes() {
  const std::string key = std::string("SOFTWARE\\Vantrel\\Applications\\") + Application::kApplicationProgId +
                          "\\Environments\\" + Application::kEnvironment + "\\Styles\\LineStyles";
  SetDefaultValue(HKEY_LOCAL_MACHINE, key, GuidToString(catalogue::CLSID_EditLineStyle));
}

// Each element class names the properties command that shows its properties.
void RegisterPropertyCommands() {
  // The element's class goes into the key and the command's class becomes the value. An element
  // class without a row here gets no Property entry from this function.
  const std::pair<CLSID, CLSID> entries[] = {
      {CLSID_LineElement, catalogue::CLSID_SkPropertiesLine},
      {CLSID_ArcElement, catalogue::CLSID_SkPropertiesArc},
      {CLSID_CircleElement, catalogue::CLSID_SkPropertiesCircle},
      {CLSID_EllipseElement, catalogue::CLSID_SkPropertiesEllipse},
      {CLSID_EllipticalArcElement, catalogue::CLSID_SkPropertiesEllipticalArc},
      {CLSID_RectangleElement, catalogue::CLSID_SkPropertiesRectangle},
      {CLSID_PointElement, catalogue::CLSID_SkPropertiesPoint},
      {CLSID_GroupElement, catalogue::CLSID_SkPropertiesGroup},
      {CLSID_BsplineElement, catalogue::CLSID_SkPropertiesCurve},
      {CLSID_FilletElement, catalogue::CLSID_SkPropertiesFillet},
      {CLSID_ChamferElement, catalogue::CLSID_SkPropertiesChamfer},
  };
  for (const auto& [element, command] : entries) {
    SetDefaultValue(HKEY_LOCAL_MACHINE, "Software\\Vantrel\\Applications\\CLSID\\" + GuidToString(element) + "\\Property",
                    GuidToString(command));
  }
}

}  // namespace

ComPtr<Application> Application::Start(const ViewWindow& window) {
  // A second start gives an empty pointer and leaves the running application and its hooks as they
  // are.
  if (g_running != nullptr) return {};
  auto application = ComPtr<Application>::Adopt(new Application);
  // The two window callbacks go through g_running without a null test, and Start sets it only near
  // its end. Nothing that runs during Start may therefore open or close a window.
  InstallViewServices({&CreateHostViewSet, &LocateInView,
                       [](Document& document, IUnknown** view) { return g_running->OpenWindow(document, view); },
                       [](View& view) { return g_running->CloseWindow(view); }});
  InstallDrawingIndexFinder([](Document& document) -> DrawingIndex* { return &DocumentIndex::Of(document); });
  SetViewOverlay(&DrawRelationshipMarks);
  application->document_ = Document::Create();
  AttachDocumentAutomation(*application->document_.Get());
  // The document has to exist by now, because the view is entered in its view list and then given
  // it to show.
  application->view_ = View::Create(application->commands_, window, kEnvironment);
  application->document_->views().Add(application->view_.Get());
  application->view_->SetDocument(application->document_->Unknown());
  RegisterApplicationId();
  RegisterEnvironmentStrategies();
  RegisterStyleTypes();
  RegisterPropertyCommands();
  application->servedClasses_ = ServeHostClasses();
  // An object the association engine lets go of leaves the document too; a
  // group takes its members along, so that none stays filed under it.
  SetAssocObjectRemover([](IUnknown* object) {
    // The hook is installed before g_running is set, so a call during the rest of Start gets
    // S_FALSE and removes nothing.
    Application* running = RunningApplication();
    if (running == nullptr) return S_FALSE;
    // Only a group that still has a document deletes itself with its members; one without falls
    // through to the ordinary removal below.
    if (auto* group = dynamic_cast<GroupElement*>(ElementOf(object)); group != nullptr && group->document() != nullptr) {
      return group->Delete();
    }
    // A profile leaves its profile set as well, so the feature no longer has it.
    ComPtr<IZGroup> set;
    // Only S_OK counts as having a set. Any other answer, success codes included, skips this step
    // and the object still leaves its document.
    if (QueryPtr<IZProfileCheck>(object) &&
        GetOwnerOrGroup(object, kAskGroup, IZGroup::iid, reinterpret_cast<void**>(set.Out())) == S_OK) {
      set->RemoveMember(object);
    }
    // An element of a profile's own drawing leaves that drawing.
    const DocumentFiling* filing = FilingOf(IdentityOf(object).Get());
    // An object with no filing, or whose filing names no document, is looked for in the
    // application's main document.
    Document* filedIn = filing != nullptr && filing->document() != nullptr ? filing->document() : &running->document();
    return filedIn->RemoveElement(object);
  });
  // The commands get their document and view before the application is published, so whoever
  // reaches it through g_running finds a workplace set.
  application->commands_.SetWorkplace(application->document_.Get(), application->view_.Get());
  g_running = application.Get();
  InstallAppObject(application->Unknown(), kApplicationId, application->document_.Get());
  return application;
}

void Application::Shutdown() {
  // This makes a second call harmless, such as the destructor's after an explicit Shutdown. It
  // also keeps an object that is not the running one from tearing down the hooks of the one that
  // is.
  if (g_running != this) return;
  // Commands end first, while the document and views they work on still exist. The workplace is
  // then cleared, as it was set from plain pointers that would outlast the objects released below.
  commands_.EndAll();
  commands_.SetWorkplace(nullptr, nullptr);
  windows_.clear();
  if (document_) {
    document_->views().Clear();
    document_->Close();
  }
  view_.Reset();
  document_.Reset();
  // The remover goes before the engine is reset, so objects let go by the reset are not sent on to
  // a document that is already released.
  SetAssocObjectRemover(nullptr);
  ResetAssociationEngine();
  RevokeHostClasses(servedClasses_);
  servedClasses_.clear();
  UninstallAppObject(Unknown());
  InstallViewServices({});
  InstallDrawingIndexFinder(nullptr);
  // This comes after the view services are replaced, since their window callbacks dereference
  // g_running.
  g_running = nullptr;
}

Application::~Application() { Shutdown(); }

HRESULT Application::ShowPrompt(BSTR text) {
  // The length comes from the BSTR itself, so a null character inside the text does not cut it
  // short. A null text clears the prompt.
  prompt_ = text != nullptr ? platform::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : std::string();
  platform::Trace("prompt", prompt_);
  return S_OK;
}

HRESULT Application::OpenWindow(Document& document, IUnknown** view) {
  if (view == nullptr) return E_POINTER;
  *view = nullptr;
  View& active = this->view();
  // The new window takes its geometry and environment from the view that is active before it
  // opens.
  ComPtr<View> made = View::Create(commands_, active.geometry(), active.environment());
  if (!made) return E_FAIL;
  made->SetDocument(document.Unknown());
  document.views().Add(made.Get());
  // The list keeps a reference of its own, and the one in made passes to the caller below, so the
  // view outlives whichever lets go first.
  windows_.push_back(made);
  ActivateWindow();
  *view = made.Detach()->Unknown();
  return S_OK;
}

HRESULT Application::CloseWindow(View& view) {
  const auto found = std::ranges::find_if(windows_, [&view](const ComPtr<View>& each) { return each.Get() == &view; });
  // The list holds only windows that OpenWindow made. The view created by Start is not in it, so
  // asking to close that one gives E_FAIL.
  if (found == windows_.end()) return E_FAIL;
  // The window goes once its caller lets go of it.
  const ComPtr<View> closing = *found;
  windows_.erase(found);
  // The local reference keeps the view alive after the erase, long enough to ask for its document
  // and leave that document's view list.
  if (Document* document = DocumentIfIdentity(closing->documentObject())) document->views().Remove(closing.Get());
  ActivateWindow();
  return S_OK;
}

// view() is evaluated afresh on each call, so callers must change windows_ first.
void Application::ActivateWindow() { commands_.SetWorkplace(document_.Get(), &view()); }

HRESULT Application::GetActiveDocument(IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  // Without a view the answer is the held document, or S_FALSE if that is gone too. With one, it
  // is the document the active view shows, which may differ from document_.
  if (!view_) return HandOutHeld(document_, document);
  Document* shown = view().ShownDocument();
  if (shown == nullptr) return S_FALSE;
  *document = ComPtr<Document>::Share(shown).Detach()->Unknown();
  return S_OK;
}

HRESULT Application::GetActiveEnvironmentName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = platform::BstrFromUtf8(view_ ? view().environment() : std::string(kEnvironment));
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Application::GetActiveSelectSet(IUnknown** selectSet) {
  if (selectSet == nullptr) return E_POINTER;
  *selectSet = nullptr;
  // A missing view is a failure here, whereas GetActiveDocument and GetActiveView answer S_FALSE
  // when they have nothing to give.
  return view_ ? view().GetSelectSet(selectSet) : E_FAIL;
}

HRESULT Application::GetDocuments(IUnknown** documents) {
  if (documents == nullptr) return E_POINTER;
  *documents = nullptr;
  if (const HRESULT injected = InjectedFailure("IZApplication::GetDocuments"); FAILED(injected)) return injected;
  std::vector<ComPtr<IUnknown>> open;
  // The collection is built anew for each call and has at most one entry, document_. After
  // Shutdown it is empty and the call still succeeds.
  if (document_) open.push_back(ComPtr<IUnknown>::Share(document_->Unknown()));
  *documents = Documents::Create(std::move(open)).Detach()->Unknown();
  return S_OK;
}

HRESULT Application::GetActiveView(IUnknown** view) {
  // Passing the empty view_ leaves the null check and the S_FALSE answer to HandOutHeld.
  if (!view_) return HandOutHeld(view_, view);
  return HandOutHeld(ComPtr<View>::Share(&this->view()), view);
}

HRESULT Application::GetCaption(BSTR* caption) {
  if (caption == nullptr) return E_POINTER;
  *caption = platform::BstrFromUtf8(kCaption);
  return *caption != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Application::GetFirstPreferenceStore(IUnknown** store) {
  // The name passed along is this getter's own, so an injected failure can be aimed at one store
  // without touching the other two.
  return HandOutStore(preferences_.stores[0].Get(), "IZApplication::GetFirstPreferenceStore", store);
}

HRESULT Application::GetSecondPreferenceStore(IUnknown** store) {
  return HandOutStore(preferences_.stores[1].Get(), "IZApplication::GetSecondPreferenceStore", store);
}

HRESULT Application::GetThirdPreferenceStore(IUnknown** store) {
  return HandOutStore(preferences_.stores[2].Get(), "IZApplication::GetThirdPreferenceStore", store);
}

HRESULT Application::StartCommand(IZCommand* command, const CLSID* clsid, LONG) {
  // The LONG is ignored, and the command starts with an empty argument.
  return StartCommandWithArgument(command, clsid, "");
}

HRESULT Application::StartCommandWithArgument(IZCommand* command, const CLSID* clsid, const char* argument) {
  if (command == nullptr) return E_INVALIDARG;
  // The name only labels the command: without a class identifier it is the plain word "command",
  // and the start goes ahead.
  const std::string name = clsid != nullptr ? ClassDisplayName(*clsid) : std::string("command");
  return commands_.Start(command, name, argument != nullptr ? argument : "");
}

HRESULT Application::StopCommand() { return commands_.Stop(); }

HRESULT Application::CancelCommand() { return commands_.Cancel(); }

// The document and view say where the notification comes from; the running
// command gets it in the application's one view.
HRESULT Application::SendNotify(LONG target, IUnknown*, IUnknown*, UINT code, WPARAM first, LPARAM second,
                                LRESULT* result) {
  // The answer is zeroed before the checks, so a caller that reads it after a failure finds 0.
  if (result != nullptr) *result = 0;
  if (const HRESULT injected = InjectedFailure("IZCommandManager::SendNotify"); FAILED(injected)) return injected;
  // Only target 0 is accepted. Past this point the call returns S_OK whatever the command
  // answered, and the answer itself travels through result.
  if (target != 0) return E_INVALIDARG;
  const LRESULT answer = commands_.WindowMessage(&view(), code, first, second);
  if (result != nullptr) *result = answer;
  return S_OK;
}

// The pointer is not counted, and it is null until Start has nearly finished and again after
// Shutdown.
Application* RunningApplication() { return g_running; }

}  // namespace host
