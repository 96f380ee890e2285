// The style preview's window and its attached elements; an update logs the
// ids of the elements it draws, in the order they were attached.
#include "host/render/style_preview.h"

#include <string>

#include "host/comkit/object_enumerator.h"
#include "host/control/standard_controls.h"
#include "host/elements/element_base.h"
#include "platform/trace.h"
#include "platform/win32/window.h"

namespace host {
namespace {

constexpr const char* kPreviewWindowClass = "ZStylePreview";

std::string ShownName(IUnknown* object) {
  const ElementBase* element = ElementOf(object);
  return element != nullptr && element->id() != 0 ? std::to_string(element->id()) : std::string("?");
}

}  // namespace

StylePreview::~StylePreview() {
  if (window_ != nullptr) DestroyWindow(window_);
}

HRESULT StylePreview::Create(HWND parent, const RECT* area, LONG) {
  if (parent == nullptr || area == nullptr) return E_INVALIDARG;
  if (window_ != nullptr) return S_FALSE;
  RegisterPlainWindowClass(kPreviewWindowClass);
  window_ = CreateWindowEx(0, kPreviewWindowClass, "", WS_CHILD | WS_VISIBLE, area->left, area->top,
                           area->right - area->left, area->bottom - area->top, parent, 0, nullptr, nullptr);
  return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT StylePreview::Update() {
  std::string shown;
  for (const auto& [order, object] : shown_) shown += (shown.empty() ? "" : " ") + ShownName(object.Get());
  platform::Trace("preview", shown.empty() ? "nothing" : shown);
  return S_OK;
}

HRESULT StylePreview::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(shown_.size());
  return S_OK;
}

HRESULT StylePreview::AddObject(IUnknown* object) {
  if (object == nullptr) return E_INVALIDARG;
  return shown_.Insert(IdentityOf(object)) ? S_OK : S_FALSE;
}

HRESULT StylePreview::RemoveObject(IUnknown* object) {
  if (object == nullptr) return E_INVALIDARG;
  return shown_.Erase(IdentityOf(object).Get()) ? S_OK : S_FALSE;
}

HRESULT StylePreview::EnumObjects(IEnumUnknown** objects) {
  if (objects == nullptr) return E_POINTER;
  *objects = ObjectEnumerator::Create(shown_.Snapshot()).Detach();
  return S_OK;
}

}  // namespace host
