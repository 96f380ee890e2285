// The properties sheet's preview: made by class identifier, given every
// selected element, and emptied again before it goes.
#include "editing/properties_preview.h"

#include "framework/command/interface_holder.h"
#include "framework/modify/selected_elements.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/render/style_preview.h"
#include "host/zengine/iz_view_objects.h"

namespace {
constexpr int kPreviewReportLine = 49;
}  // namespace

HRESULT SkPropertiesPreview::Create(HWND frame, const RECT& area, IZSelectSet* selection) {
  selection_ = selection;
  HRESULT result = ZCoCreateInstance(host::kStylePreviewClass, nullptr, CLSCTX_INPROC_SERVER, IZStylePreview::iid,
                                     reinterpret_cast<void**>(&preview_));
  if (FAILED(result)) {
    preview_ = nullptr;
    RCfatalerr(host::kStylePreviewClass, 1, result, "SKPRVIEW", kPreviewReportLine);
    return result;
  }
  result = QueryInterfaceOf(preview_, &view_);
  if (SUCCEEDED(result)) result = preview_->Create(frame, &area, 0);
  InterfaceHolder<IZViewObjects> objects;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(preview_, objects.Out());
  if (SUCCEEDED(result)) result = ForEachSelected(selection_, [&objects](IUnknown* element) { return objects->AddObject(element); });
  if (SUCCEEDED(result)) result = view_->Update();
  return result;
}

HRESULT SkPropertiesPreview::Update() { return view_ != nullptr ? view_->Update() : S_OK; }

void SkPropertiesPreview::Release() {
  if (preview_ != nullptr) {
    InterfaceHolder<IZViewObjects> objects;
    if (SUCCEEDED(QueryInterfaceOf(preview_, objects.Out()))) {
      ForEachSelected(selection_, [&objects](IUnknown* element) { return objects->RemoveObject(element); });
      if (view_ != nullptr) view_->Update();
    }
  }
  if (view_ != nullptr) view_->Release();
  if (preview_ != nullptr) preview_->Release();
  view_ = nullptr;
  preview_ = nullptr;
}
