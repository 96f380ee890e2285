// The default modify command: the style ribbon of the selection, taken away
// while a dimension is selected and brought back by a later selection
// without one.
#include "editing/default_modify_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/interface_holder.h"
#include "framework/modify/selected_elements.h"
#include "framework/ribbon/sk_ribbon.h"
#include "host/dimensions/iz_dimension.h"
#include "platform/win32/window.h"

IMPLEMENT_DYNCREATE(SkModDefaultCmd, SkGeomModify)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkModDefaultCmd, RUNTIME_CLASS(SkModDefaultCmd)};

}  // namespace

SkModDefaultCmd::SkModDefaultCmd() : SkGeomModify(ModifyRowOf(catalogue::CLSID_SkModDefaultCmd)) {}

// Every load starts without the flag, so that a later selection without a
// dimension gets the style ribbon back.
HRESULT SkModDefaultCmd::LoadFromSelection() {
  holdsDimension_ = 0;
  const HRESULT result = ForEachSelected(selectSet_, [this](IUnknown* element) -> HRESULT {
    InterfaceHolder<IZDimension> dimension;
    if (FAILED(QueryInterfaceOf(element, dimension.Out()))) return S_OK;
    holdsDimension_ = 1;
    // Only ends the walk.
    return E_ABORT;
  });
  return holdsDimension_ != 0 ? S_OK : result;
}

HRESULT SkModDefaultCmd::Reset() {
  const HRESULT result = ResetState();
  if (FAILED(result)) return result;
  if (holdsDimension_ != 0) {
    if (styleRibbon_ != nullptr) styleRibbon_->Hide();
    delete styleRibbon_;
    styleRibbon_ = nullptr;
  } else if (styleRibbon_ == nullptr) {
    HINSTANCE resources = nullptr;
    GetResourceInstance(&resources);
    styleRibbon_ = new SkRibbon(document_, this, row().restoredStyleTemplate, resources);
    // A ribbon made while the command runs is shown as activation shows one.
    if (suspended_ == 0 && showStyleRibbon_ == 1) styleRibbon_->Show();
  }
  if (styleRibbon_ != nullptr && selectSet_ != nullptr) {
    SendMessage(styleRibbon_->GetSafeHwnd(), kSelectSetChangedMessage, 0, reinterpret_cast<LPARAM>(selectSet_));
  }
  return result;
}
