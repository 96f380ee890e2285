// The style preview's window and its attached elements; an update draws them
// and logs the ids of the filed ones, in the order they were attached.
#include "host/render/style_preview.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/comkit/object_enumerator.h"
#include "host/control/standard_controls.h"
#include "host/elements/element_base.h"
#include "host/render/style_preview_picture.h"
#include "platform/trace.h"
#include "platform/win32/window.h"

namespace host {
namespace {

// Keeps a set of attached objects and shows those that are elements in a child window. Attaching
// and detaching change only the set: the window and the log follow at the next Update, so a caller
// makes its changes first and then updates once. Update also works before Create, when it writes
// the log line but has no window to draw in.
constexpr const char* kPreviewWindowClass = "ZStylePreview";

// Filed elements by id; elements of no document, which have none (sample
// lines), counted by kind.
std::string ShownNames(const std::vector<const ElementBase*>& elements) {
  // Ids go straight into the text while unfiled kinds are held back, so ids come first however the
  // two are mixed. Ids 7 and 12 with three unfiled elements of kind K give "7 12 3 Ks".
  std::string shown;
  std::vector<std::pair<std::string, int>> unfiled;
  for (const ElementBase* element : elements) {
    if (element->id() != 0) {
      shown += (shown.empty() ? "" : " ") + std::to_string(element->id());
      continue;
    }
    const std::string kind = element->KindName();
    // A linear search over a vector keeps the kinds in order of first appearance.
    auto found = std::find_if(unfiled.begin(), unfiled.end(), [&kind](const auto& each) { return each.first == kind; });
    if (found == unfiled.end()) {
      unfiled.emplace_back(kind, 1);
    } else {
      ++found->second;
    }
  }
  for (const auto& [kind, count] : unfiled) {
    shown += (shown.empty() ? "" : " ") + std::to_string(count) + " " + kind + (count > 1 ? "s" : "");
  }
  return shown.empty() ? "nothing" : shown;
}

}  // namespace

StylePreview::~StylePreview() {
  if (window_ != nullptr) DestroyWindow(window_);
}

HRESULT StylePreview::Create(HWND parent, const RECT* area, LONG) {
  if (parent == nullptr || area == nullptr) return E_INVALIDARG;
  // A second call keeps the existing window and ignores the new parent and area.
  if (window_ != nullptr) return S_FALSE;
  RegisterPlainWindowClass(kPreviewWindowClass);
  window_ = CreateWindowEx(0, kPreviewWindowClass, "", WS_CHILD | WS_VISIBLE, area->left, area->top,
                           area->right - area->left, area->bottom - area->top, parent, 0, nullptr, nullptr);
  return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT StylePreview::Update() {
  std::vector<const ElementBase*> elements;
  for (const auto& [order, object] : shown_) {
    // An object that is no element stays attached and counted, but is neither logged nor drawn.
    if (const ElementBase* element = ElementOf(object.Get())) elements.push_back(element);
  }
  platform::Trace("preview", ShownNames(elements));
  DrawPreviewPicture(window_, elements);
  return S_OK;
}

HRESULT StylePreview::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(shown_.size());
  return S_OK;
}

HRESULT StylePreview::AddObject(IUnknown* object) {
  if (object == nullptr) return E_INVALIDARG;
  // RemoveObject looks up by the same IdentityOf, so an object can be detached through a different
  // interface pointer than the one it was attached with.
  return shown_.Insert(IdentityOf(object)) ? S_OK : S_FALSE;
}

HRESULT StylePreview::RemoveObject(IUnknown* object) {
  if (object == nullptr) return E_INVALIDARG;
  return shown_.Erase(IdentityOf(object).Get()) ? S_OK : S_FALSE;
}

HRESULT StylePreview::EnumObjects(IEnumUnknown** objects) {
  // The enumerator works on a snapshot of the set, and Detach passes its reference to the caller,
  // who must release it.
  if (objects == nullptr) return E_POINTER;
  *objects = ObjectEnumerator::Create(shown_.Snapshot()).Detach();
  return S_OK;
}

}  // namespace host
