// The drag-and-drop command: one log line naming what was dragged out.
#include "host/application/drag_drop_command.h"

#include <string>

#include "host/elements/element_base.h"
#include "host/zengine/iz_view_environment.h"
#include "host/zengine/select_set.h"
#include "platform/trace.h"

namespace host {

// Logs the ids of the elements selected in a view as one trace line. Initialize keeps the view and
// must come before Activate, which asks that view for its select set and fails when there is none.
// GetInfo reports a one-shot command, and the remaining callbacks do no work.
HRESULT DragDropCommand::Initialize(IUnknown*, IUnknown* view, const char*) {
  view_ = ComPtr<IUnknown>::Share(view);
  return S_OK;
}

HRESULT DragDropCommand::Deactivate(LONG) { return S_OK; }

HRESULT DragDropCommand::Activate(LONG) {
  const auto environment = QueryPtr<IZViewEnvironment>(view_.Get());
  ComPtr<IUnknown> selectSet;
  if (!environment || FAILED(environment->GetSelectSet(selectSet.Out()))) return E_FAIL;
  // selected() is reached through the concrete SelectSet, so another implementation of the
  // interface ends in E_FAIL. The raw pointer outlives the temporary from QueryPtr because
  // selectSet still holds the object.
  const auto* selected = dynamic_cast<SelectSet*>(QueryPtr<IZSelectSet>(selectSet.Get()).Get());
  if (selected == nullptr) return E_FAIL;
  std::string ids;
  for (const ComPtr<IUnknown>& element : selected->selected()) {
    // Selected objects that are not elements are skipped. Ids 4 and 9 give "elements 4 9"; an
    // empty selection gives just "elements".
    if (const ElementBase* base = ElementOf(element.Get())) ids += " " + std::to_string(base->id());
  }
  platform::Trace("dragdrop", "elements" + ids);
  return S_OK;
}

HRESULT DragDropCommand::Idle(LONG) { return S_OK; }
HRESULT DragDropCommand::ViewChanged(LONG, LONG, LONG) { return S_OK; }
HRESULT DragDropCommand::SetCursor(IZDocument*, IZView*, HWND, int, UINT) { return S_FALSE; }

HRESULT DragDropCommand::GetInfo(LONG* kind, LONG* other) {
  if (kind == nullptr || other == nullptr) return E_INVALIDARG;
  *kind = kOneShotCommand;
  *other = 0;
  return S_OK;
}

HRESULT DragDropCommand::WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result != nullptr) *result = 0;
  return S_FALSE;
}

}  // namespace host
