// The host's drag-and-drop command, which the select tool starts when the
// user drags the selection out of the view. Headless, it logs the elements
// dragged out and ends: there is no other program to drop them on.
#pragma once

#include "host/comkit/com_object.h"
#include "host/zengine/iz_command.h"

namespace host {

inline constexpr CLSID CLSID_DragDropCommand = MakeGuid("{EEB52B3E-B298-40C3-8353-CF9C4211791A}");

class DragDropCommand final : public ComObject<IZCommand> {
 public:
  static constexpr CLSID kClassId = CLSID_DragDropCommand;
  static ComPtr<DragDropCommand> Create() { return ComPtr<DragDropCommand>::Adopt(new DragDropCommand); }

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* commandString) override;
  HRESULT Deactivate(LONG flags) override;
  // Logs the ids of the selected elements; the host then ends the command.
  HRESULT Activate(LONG flags) override;
  HRESULT Idle(LONG count) override;
  HRESULT ViewChanged(LONG first, LONG second, LONG third) override;
  HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT* result) override;

 private:
  DragDropCommand() = default;

  ComPtr<IUnknown> view_;
};

}  // namespace host
