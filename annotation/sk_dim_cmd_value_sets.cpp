// The dimension command's two value sets: the axis a new dimension is
// measured along and the display type of its text, each a set of pictures
// dropped down under its ribbon button.
#include <string>

#include "annotation/sk_dim_cmd.h"
#include "framework/module/locale_instance.h"
#include "host/framekit/custom_frame.h"
#include "platform/win32/window.h"

namespace {

constexpr const char* kAxisPictures[] = {"IDB_DEFLT", "IDB_IMPLC", "IDB_EXPLC"};
constexpr const char* kDisplayTypePictures[] = {"IDB_NOMIN", "IDB_TOLER", "IDB_CLSFT", "IDB_LIMIT",
                                                "IDB_BASIC", "IDB_REFER", "IDB_INSPC"};
constexpr int kAxisColumns = 1;
constexpr int kDisplayTypeColumns = 3;

const char* FrameSuffix() {
  BOOL large = FALSE;
  BOOL colour = FALSE;
  GetCustomFrame()->GetButtonLook(&large, &colour);
  if (large) return colour ? "_LC" : "_LM";
  return colour ? "_SC" : "_SM";
}

}  // namespace

HRESULT SkDimCmd::CreateValueSets() {
  SkDimRibbon* main = mainSection();
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return S_OK;
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  const std::string suffix = FrameSuffix();
  struct Set {
    std::unique_ptr<ZPelnValueSet>* valueSet;
    std::unique_ptr<ZValueSetDropdown>* dropdown;
    int id;
    std::span<const char* const> pictures;
    int columns;
  };
  const Set sets[] = {{&axisSet_, &axisDropdown_, kAxisValueSet, kAxisPictures, kAxisColumns},
                      {&displayTypeSet_, &displayTypeDropdown_, kDisplayTypeValueSet, kDisplayTypePictures,
                       kDisplayTypeColumns}};
  for (const Set& set : sets) {
    std::vector<std::string> names;
    for (const char* picture : set.pictures) names.push_back(picture + suffix);
    std::vector<const char*> pointers;
    for (const std::string& name : names) pointers.push_back(name.c_str());
    auto valueSet = std::make_unique<ZPelnValueSet>();
    auto dropdown = std::make_unique<ZValueSetDropdown>();
    if (!valueSet->Create(WS_CHILD, main, static_cast<UINT>(set.id))) return E_FAIL;
    valueSet->SetSpacing(0, 0);
    if (!valueSet->SetButtons(pointers.data(), static_cast<int>(pointers.size()), set.columns, resources)) return E_FAIL;
    valueSet->EnableTracking(TRUE);
    valueSet->SizeToContent();
    if (!dropdown->Create(main, valueSet.get())) return E_FAIL;
    *set.valueSet = std::move(valueSet);
    *set.dropdown = std::move(dropdown);
  }
  axisSet_->SetCurrentItem(static_cast<int>(settings_.axis) - 1);
  displayTypeSet_->SetCurrentItem(static_cast<int>(settings_.displayType) - 1);
  SetValueButtonText(kAxisButton, kAxisPictures, static_cast<int>(std::size(kAxisPictures)),
                     static_cast<int>(settings_.axis) - 1);
  SetValueButtonText(kDisplayTypeButton, kDisplayTypePictures, static_cast<int>(std::size(kDisplayTypePictures)),
                     static_cast<int>(settings_.displayType) - 1);
  return S_OK;
}

void SkDimCmd::SetValueButtonText(int button, const char* const* names, int count, int index) const {
  const HWND window = MainControl(button);
  if (window == nullptr || index < 0 || index >= count) return;
  SetWindowText(window, names[index]);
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
  ShowDisplayTypeSection(false);
  SetValueButtonText(kDisplayTypeButton, kDisplayTypePictures, static_cast<int>(std::size(kDisplayTypePictures)), index);
  settings_.displayType = index + 1;
  if (dimension_ && SUCCEEDED(dimension_->SetDisplayType(settings_.displayType))) Recompute();
  ShowDisplayTypeSection(true);
}

void SkDimCmd::OnAxisChosen() {
  if (!axisSet_) return;
  const int index = axisSet_->GetCurrentItem();
  SetValueButtonText(kAxisButton, kAxisPictures, static_cast<int>(std::size(kAxisPictures)), index);
  settings_.axis = index + 1;
}
