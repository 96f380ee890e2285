// The application object and the process-wide slot that GetAppObject reads.
#include "host/zengine/application.h"

#include "host/zengine/app_object.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"

namespace host {
namespace {
// Builds the one running application with its document and view, takes it down again, and forwards
// command requests to its command manager. Start sets g_running only after everything is wired
// together; Shutdown, called directly or by the destructor, clears it, and a later Start can then
// succeed. The pointer is not counted, so it keeps nothing alive.
Application* g_running = nullptr;
}  // namespace

ComPtr<Application> Application::Start(const ViewWindow& window) {
  if (g_running != nullptr) return {};
  auto application = ComPtr<Application>::Adopt(new Application);
  application->document_ = Document::Create();
  application->view_ = View::Create(application->commands_, window, kEnvironment);
  application->document_->views().Add(application->view_.Get());
  application->commands_.SetWorkplace(application->document_.Get(), application->view_.Get());
  g_running = application.Get();
  return application;
}

void Application::Shutdown() {
  // Makes a repeated call harmless, such as the destructor's after an explicit Shutdown.
  if (g_running != this) return;
  commands_.Stop();
  // The manager holds plain pointers to both, so they go before the objects do.
  commands_.SetWorkplace(nullptr, nullptr);
  if (document_) document_->views().Clear();
  view_.Reset();
  document_.Reset();
  g_running = nullptr;
}

Application::~Application() { Shutdown(); }

HRESULT Application::ShowPrompt(BSTR text) {
  // The stored BSTR length is used, so an embedded null does not cut the prompt; null text empties
  // it.
  prompt_ = text != nullptr ? platform::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : std::string();
  platform::Trace("prompt", prompt_);
  return S_OK;
}

HRESULT Application::GetActiveDocument(IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  if (!document_) return S_FALSE;
  *document = ComPtr<Document>(document_).Detach()->Unknown();
  return S_OK;
}

HRESULT Application::StartCommand(IZCommand* command, const CLSID* clsid, LONG) {
  if (command == nullptr) return E_INVALIDARG;
  // The object already exists; its class identifier only names it in the trace.
  const std::string name = clsid != nullptr ? GuidToString(*clsid) : std::string("command");
  return commands_.Start(command, name, "");
}

HRESULT Application::StopCommand() { return commands_.Stop(); }

HRESULT Application::CancelCommand() { return commands_.Cancel(); }

Application* RunningApplication() { return g_running; }

}  // namespace host

HRESULT GetAppObject(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  host::Application* application = host::RunningApplication();
  if (application == nullptr) return E_FAIL;
  return application->QueryInterface(riid, object);
}
