// The dimension commands' picture value sets, and the placement command's
// two: the axis a new dimension is measured along and the display type of
// its text.
#include <string>

#include "annotation/dim_value_sets.h"
#include "annotation/sk_dim_cmd.h"
#include "framework/module/locale_instance.h"
#include "host/framekit/custom_frame.h"
#include "platform/win32/window.h"

namespace {

// The order is fixed: position i stands for axis value i + 1, so axis 2 is "IDB_IMPLC". The same
// names serve as base names for the value set's pictures and as texts for the axis button.
constexpr const char* kAxisPictures[] = {"IDB_DEFLT", "IDB_IMPLC", "IDB_EXPLC"};
constexpr int kAxisColumns = 1;

// Both flags start as FALSE. A small colour look, for example, gives "_SC", and a large one
// without colour "_LM".
const char* FrameSuffix() {
  BOOL large = FALSE;
  BOOL colour = FALSE;
  GetCustomFrame()->GetButtonLook(&large, &colour);
  if (large) return colour ? "_LC" : "_LM";
  return colour ? "_SC" : "_SM";
}

}  // namespace

// Both outputs are written only after every step has succeeded. On E_FAIL they keep what they
// held, and the half-made objects go with their local owners.
HRESULT CreateDimValueSet(ZRibbon* section, int id, std::span<const char* const> pictures, int columns,
                          std::unique_ptr<ZPelnValueSet>* valueSet, std::unique_ptr<ZValueSetDropdown>* dropdown) {
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  const std::string suffix = FrameSuffix();
  std::vector<std::string> names;
  // The suffix is added here, so callers pass bare names: "IDB_IMPLC" in a large colour look
  // becomes "IDB_IMPLC_LC".
  for (const char* picture : pictures) names.push_back(picture + suffix);
  // Pointers are taken only once names is complete, because a later push_back could move the
  // strings and leave them dangling.
  std::vector<const char*> pointers;
  for (const std::string& name : names) pointers.push_back(name.c_str());
  auto made = std::make_unique<ZPelnValueSet>();
  auto dropsDown = std::make_unique<ZValueSetDropdown>();
  if (!made->Create(WS_CHILD, section, static_cast<UINT>(id))) return E_FAIL;
  made->SetSpacing(0, 0);
  if (!made->SetButtons(pointers.data(), static_cast<int>(pointers.size()), columns, resources)) return E_FAIL;
  made->EnableTracking(TRUE);
  made->SizeToContent();
  if (!dropsDown->Create(section, made.get())) return E_FAIL;
  *valueSet = std::move(made);
  *dropdown = std::move(dropsDown);
  return S_OK;
}

void SetDimValueButtonText(HWND button, std::span<const char* const> pictures, int index) {
  // An index outside the pictures, such as the -1 that a setting of 0 gives, leaves the button's
  // text as it was.
  if (button == nullptr || index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return;
  SetWindowText(button, pictures[static_cast<std::size_t>(index)]);
}

// Without a main section window this succeeds and makes nothing, which is why the button and
// choice handlers test their pointers first.
HRESULT SkDimCmd::CreateValueSets() {
  SkDimRibbon* main = mainSection();
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return S_OK;
  HRESULT result = CreateDimValueSet(main, kAxisValueSet, kAxisPictures, kAxisColumns, &axisSet_, &axisDropdown_);
  if (SUCCEEDED(result)) {
    result = CreateDimValueSet(main, kDisplayTypeValueSet, kDimDisplayTypePictures, kDimDisplayTypeColumns,
                               &displayTypeSet_, &displayTypeDropdown_);
  }
  if (FAILED(result)) return result;
  // Settings count from 1 and items from 0, so axis 3 selects item 2.
  axisSet_->SetCurrentItem(static_cast<int>(settings_.axis) - 1);
  displayTypeSet_->SetCurrentItem(static_cast<int>(settings_.displayType) - 1);
  SetDimValueButtonText(MainControl(kAxisButton), kAxisPictures, static_cast<int>(settings_.axis) - 1);
  SetDimValueButtonText(MainControl(kDisplayTypeButton), kDimDisplayTypePictures,
                        static_cast<int>(settings_.displayType) - 1);
  return S_OK;
}

void SkDimCmd::OnDisplayTypeButton() {
  if (displayTypeDropdown_) displayTypeDropdown_->ShowDropDown(CWnd::FromHandlePermanent(MainControl(kDisplayTypeButton)));
}

void SkDimCmd::OnAxisButton() {
  if (axisDropdown_) axisDropdown_->ShowDropDown(CWnd::FromHandlePermanent(MainControl(kAxisButton)));
}

void SkDimCmd::OnDisplayTypeChosen() {
  if (!displayTypeSet_) return;
  const int index = displayTypeSet_->GetCurrentItem();
  // The section is hidden while the setting still holds the old type, and shown again once it
  // holds the new one.
  ShowDisplayTypeSection(false);
  SetDimValueButtonText(MainControl(kDisplayTypeButton), kDimDisplayTypePictures, index);
  settings_.displayType = index + 1;
  // The setting is kept even when there is no dimension yet or it refuses the type; only an
  // accepted change recomputes.
  if (dimension_ && SUCCEEDED(dimension_->SetDisplayType(settings_.displayType))) Recompute();
  ShowDisplayTypeSection(true);
}

void SkDimCmd::OnAxisChosen() {
  if (!axisSet_) return;
  const int index = axisSet_->GetCurrentItem();
  SetDimValueButtonText(MainControl(kAxisButton), kAxisPictures, index);
  // Only the setting changes here; unlike the display type, the axis is not written to dimension_.
  settings_.axis = index + 1;
}
