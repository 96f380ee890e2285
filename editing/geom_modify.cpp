// The geometry modify base: its life under the master service command, the
// ribbons of its row and the context menu of a right click in the view.
#include "editing/geom_modify.h"

#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "platform/win32/menus.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"

// Builds the command's user interface from its row and routes input to the handlers. Initialize
// creates the ribbons the row names, and Activate ends with Reset, which puts the loaded values
// into the command ribbon's fields. After that the message map delivers entered and withdrawn
// values, fill choices and mouse moves, while a right click opens the submenu chosen by
// GetContextMenuIndex.
IMPLEMENT_DYNAMIC(SkGeomModify, SkModify)

BEGIN_MESSAGE_MAP(SkGeomModify, SkModify)
  MapMouse<&SkGeomModify::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkGeomModify::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkGeomModify::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkGeomModify::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
  MapMessage<&SkGeomModify::OnFillChosen>(kStyleFillChosenMessage),
END_MESSAGE_MAP()

SkGeomModify::SkGeomModify(const ModifyCommandRow& row)
    : row_(row), values_(row.fields.size(), 0.0), keyed_(row.fields.size(), 0), tracedTexts_(row.fields.size()) {}

void SkGeomModify::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkGeomModify::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  // A template id of 0 means the row has no such ribbon; the pointer is then left alone, and later
  // code tests it for null before use.
  if (row_.styleTemplate != 0) styleRibbon_ = new SkRibbon(document, this, row_.styleTemplate, resources);
  if (row_.commandTemplate != 0) {
    commandRibbon_ = new ZRibbon(document, this, row_.commandTemplate, resources, nullptr);
    if (row_.registersFields) {
      for (const ModifyField& field : row_.fields) commandRibbon_->AddField(field.controlId);
    }
  }
  return result;
}

HRESULT SkGeomModify::Activate(LONG flags) {
  const HRESULT result = SkModify::Activate(flags);
  // The fields are filled only once the base has been activated; its failure is returned without a
  // reset.
  return FAILED(result) ? result : Reset();
}

HRESULT SkGeomModify::OnViewChange(LONG, LONG, LONG) { return 0; }

// The command keeps nothing of the selection between loads.
HRESULT SkGeomModify::ReleaseSelection() { return 0; }

int SkGeomModify::GetContextMenuIndex() { return row_.submenu; }

// The chosen item goes to the frame as a command, not to this command.
void SkGeomModify::OnRButtonUp(UINT, POINT point) {
  if (!row_.showsContextMenu) return;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  HMENU menu = LoadMenu(resources, MAKEINTRESOURCE(row_.contextMenu));
  if (menu == nullptr) return;
  HWND viewWindow = nullptr;
  HMENU submenu = GetSubMenu(menu, GetContextMenuIndex());
  if (submenu != nullptr && view_ != nullptr && SUCCEEDED(view_->GetWindow(&viewWindow)) && viewWindow != nullptr) {
    // Climbs the parent chain to the outermost window, which becomes the menu's owner and receives
    // the chosen command.
    HWND frame = viewWindow;
    while (HWND parent = GetParent(frame)) frame = parent;
    // The mouse message gives client coordinates, but TrackPopupMenu expects screen coordinates.
    ClientToScreen(viewWindow, &point);
    TrackPopupMenu(submenu, TPM_RIGHTBUTTON, point.x, point.y, 0, frame, nullptr);
  }
  // Reached without a submenu or view window too; destroying the loaded menu also destroys its
  // submenus.
  DestroyMenu(menu);
}
