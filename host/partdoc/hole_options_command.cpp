// The dialog's template lies in the host's own resource file, made current
// only while the dialog runs; the closing message is posted so that it
// arrives after Activate has returned to the command that started it.
#include "host/partdoc/hole_options_command.h"

#include <filesystem>

#include "host/comkit/create_instance.h"
#include "host/partdoc/hole_options_dialog.h"
#include "host/zengine/iz_view.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/module.h"
#include "platform/win32/window.h"

namespace host {
namespace {

HINSTANCE HoleOptionsResources() {
  // Not a static initialiser: a failed open is tried again on the next call.
  static HINSTANCE module = nullptr;
  if (module == nullptr) {
    const std::filesystem::path path = std::filesystem::path(LibraryFolder()) / kHoleOptionsResourceFile;
    module = LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  return module;
}

}  // namespace

HRESULT HoleOptionsCommand::Initialize(IUnknown*, IUnknown* view, const char*) {
  view_ = ComPtr<IUnknown>::Share(view);
  return S_OK;
}

HRESULT HoleOptionsCommand::Activate(LONG) {
  const HINSTANCE resources = HoleOptionsResources();
  if (resources == nullptr) return E_FAIL;
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  HoleOptionsDialog dialog(values_);
  const INT_PTR closed = dialog.DoModal();
  AfxSetResourceHandle(previous);
  if (closed == -1) return E_FAIL;
  HWND window = nullptr;
  const auto view = QueryPtr<IZView>(view_.Get());
  if (view && SUCCEEDED(view->GetWindow(&window)) && window != nullptr) {
    PostMessage(window, kHoleOptionsTaken, 0, 0);
  }
  return S_OK;
}

HRESULT HoleOptionsCommand::GetInfo(LONG* kind, LONG* other) {
  if (kind != nullptr) *kind = kInteractiveCommand;
  if (other != nullptr) *other = 0;
  return S_OK;
}

HRESULT HoleOptionsCommand::WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result != nullptr) *result = 0;
  return S_OK;
}

}  // namespace host
