// The select tool's selection operations: the host's select set changed and
// the service told, the announcement after each operation, and the
// re-synchronisation with the select set after a suspend.
#include "editing/nw_arrow_command.h"

#include "framework/modify/sk_modify.h"
#include "host/zassoc/objects.h"
#include "platform/com/enum_unknown.h"

namespace {

// Keeps two lists in step: the host's select set and the service's own elements. Each change marks
// the select set as modified, alters it and then tells the service; Announce closes the operation
// by recomputing, notifying, refreshing and clearing the mark. Callers may therefore chain several
// changes and announce once. Without a select set the changing operations return S_FALSE and do
// nothing.
constexpr WPARAM kShiftOrControl = MK_SHIFT | MK_CONTROL;

// The select set's elements in selection order, counted.
std::vector<host::ComPtr<IUnknown>> SelectedElements(IZSelectSet* selectSet) {
  std::vector<host::ComPtr<IUnknown>> elements;
  host::ComPtr<IUnknown> listing;
  if (FAILED(selectSet->Enumerate(listing.Out()))) return elements;
  const auto walk = host::QueryPtr<IEnumUnknown>(listing.Get());
  IUnknown* next = nullptr;
  while (walk && walk->Next(1, &next, nullptr) == S_OK) elements.push_back(host::ComPtr<IUnknown>::Adopt(next));
  return elements;
}

}  // namespace

HRESULT NWArrowCmd2d::MarkSelection() {
  // The flag lasts until Announce, so a clear followed by several additions reports the
  // modification once.
  if (selectSetMarked_ != 0) return S_OK;
  selectSetMarked_ = 1;
  return MarkAssocObjectModified(selectSet_, &IZSelectSet::iid);
}

HRESULT NWArrowCmd2d::ClearSelection() {
  if (selectSet_ == nullptr) return S_FALSE;
  // An empty select set is not marked as modified, but the service is still cleared in case it
  // holds elements of its own.
  if (SelectedCount() > 0) {
    HRESULT result = MarkSelection();
    if (SUCCEEDED(result)) result = selectSet_->RemoveAll();
    if (FAILED(result)) return result;
  }
  return service_->ClearElements();
}

HRESULT NWArrowCmd2d::AddToSelection(IUnknown* element, const LONG* point) {
  if (selectSet_ == nullptr) return S_FALSE;
  HRESULT result = MarkSelection();
  if (FAILED(result)) return result;
  const HRESULT added = selectSet_->Add(element);
  if (FAILED(added)) return added;
  result = service_->AddElement(element, point);
  if (FAILED(result)) return result;
  // S_FALSE from either list is passed on; AddList reads it as a sign that the element was there
  // before.
  return added == S_FALSE || result == S_FALSE ? S_FALSE : S_OK;
}

HRESULT NWArrowCmd2d::RemoveFromSelection(IUnknown* element) {
  if (selectSet_ == nullptr) return S_FALSE;
  HRESULT result = MarkSelection();
  if (SUCCEEDED(result)) result = selectSet_->Remove(element);
  return FAILED(result) ? result : service_->RemoveElement(element);
}

// With Shift or Ctrl a fence toggles: what was selected already leaves.
HRESULT NWArrowCmd2d::AddList(WPARAM keyFlags, std::vector<host::ComPtr<IUnknown>> elements) {
  if (selectSet_ == nullptr) return S_FALSE;
  const bool toggles = (keyFlags & kShiftOrControl) != 0;
  if (!toggles) {
    const HRESULT cleared = ClearSelection();
    if (FAILED(cleared)) return cleared;
  }
  for (const host::ComPtr<IUnknown>& element : elements) {
    HRESULT result = AddToSelection(element.Get(), nullptr);
    // With A and B selected, a Ctrl fence around B and C adds C, gets S_FALSE for B and removes
    // it, leaving A and C.
    if (result == S_FALSE && toggles) result = RemoveFromSelection(element.Get());
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT NWArrowCmd2d::Announce() {
  if (selectSet_ == nullptr) return S_FALSE;
  HRESULT result = Recompute();
  if (FAILED(result)) {
    // The mark is cleared on failure too; otherwise the next operation would find it set and not
    // report its change.
    selectSetMarked_ = 0;
    return result;
  }
  LRESULT answer = 0;
  result = service_->WindowMessage(document_, view_, kSelectionReplacedNotification, 0, 0, &answer);
  // The view is refreshed even if the notification failed, but the notification's failure is the
  // one returned.
  const HRESULT refreshed = Refresh();
  selectSetMarked_ = 0;
  if (FAILED(result)) return result;
  return refreshed;
}

// Another command may have changed the select set meanwhile: what left it
// leaves the service too, so no handles stay on deleted elements.
HRESULT NWArrowCmd2d::ForgetUnselected() {
  for (IUnknown* element : service_->Elements()) {
    if (IsSelected(element)) continue;
    const HRESULT result = service_->RemoveElement(element);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT NWArrowCmd2d::Resynchronise() {
  if (selectSet_ == nullptr) return S_FALSE;
  // The flag is set directly because the select set itself does not change here and must not be
  // reported as modified.
  selectSetMarked_ = 1;
  HRESULT result = ForgetUnselected();
  for (const host::ComPtr<IUnknown>& element : SelectedElements(selectSet_)) {
    if (FAILED(result)) break;
    result = service_->AddElement(element.Get(), nullptr);
  }
  if (FAILED(result)) {
    selectSetMarked_ = 0;
    return result;
  }
  return Announce();
}

bool NWArrowCmd2d::IsSelected(IUnknown* element) {
  // Compared with S_OK because S_FALSE is also a success code, so SUCCEEDED would accept it.
  return selectSet_ != nullptr && element != nullptr && selectSet_->Contains(element) == S_OK;
}

// A missing select set or a failed count reads as 0, so callers treat both as an empty selection.
LONG NWArrowCmd2d::SelectedCount() {
  LONG count = 0;
  if (selectSet_ == nullptr || FAILED(selectSet_->GetCount(&count))) return 0;
  return count;
}
