// The host application: the one application object of the process, its open
// document with its view, the prompt line and the command manager.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/prefs/preference_store.h"
#include "host/zengine/command_manager.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_command_manager.h"
#include "host/zengine/view.h"

namespace host {

class Application final : public ComObject<IZApplication, IZCommandManager> {
 public:
  // Installs a new application as the process's; null while another runs.
  static ComPtr<Application> Start(const ViewWindow& window = {});
  // Ends the running command, closes the document and uninstalls.
  void Shutdown();

  HRESULT ShowPrompt(BSTR text) override;
  HRESULT GetActiveDocument(IUnknown** document) override;
  HRESULT GetActiveEnvironmentName(BSTR* name) override;
  HRESULT GetActiveSelectSet(IUnknown** selectSet) override;
  HRESULT GetDocuments(IUnknown** documents) override;
  HRESULT GetActiveView(IUnknown** view) override;
  HRESULT GetCaption(BSTR* caption) override;
  HRESULT GetFirstPreferenceStore(IUnknown** store) override;
  HRESULT GetSecondPreferenceStore(IUnknown** store) override;
  HRESULT GetThirdPreferenceStore(IUnknown** store) override;
  HRESULT StartCommand(IZCommand* command, const CLSID* clsid, LONG flags) override;
  HRESULT StartCommandWithArgument(IZCommand* command, const CLSID* clsid, const char* argument) override;
  HRESULT StopCommand() override;
  HRESULT CancelCommand() override;
  HRESULT SendNotify(LONG target, IUnknown* document, IUnknown* view, UINT code, WPARAM first, LPARAM second,
                     LRESULT* result) override;

  CommandManager& commands() { return commands_; }
  Document& document() { return *document_.Get(); }
  // The active window: the last one opened onto the document (a profile
  // window) while it is open, else the application's own.
  View& view() { return windows_.empty() ? *view_.Get() : *windows_.back().Get(); }
  const std::string& prompt() const { return prompt_; }
  PreferenceStores& preferences() { return preferences_; }

  // The environment the view works in; part of registry paths of options.
  static constexpr const char* kEnvironment = "Draft";
  // The application's own identifier and its programmatic identifier, under
  // which the registry keeps its options per environment.
  static constexpr CLSID kApplicationId = MakeGuid("{38E06310-687A-48B2-B5D2-CAD0C6A8A8B9}");
  static constexpr const char* kApplicationProgId = "SketchHost.Application";
  static constexpr const char* kCaption = "Sketch Host";

 private:
  Application() = default;
  ~Application() override;

  // A further window onto the document, the active one until it closes.
  HRESULT OpenWindow(Document& document, IUnknown** view);
  HRESULT CloseWindow(View& view);
  void ActivateWindow();

  CommandManager commands_;
  ComPtr<Document> document_;
  ComPtr<View> view_;
  std::vector<ComPtr<View>> windows_;  // opened by CreateDocumentView, in order
  std::string prompt_;
  PreferenceStores preferences_;
  std::vector<DWORD> servedClasses_;
};

// The application that runs now, or null.
Application* RunningApplication();

}  // namespace host
