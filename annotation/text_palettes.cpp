// Building the justification palettes and showing their choices.
#include "annotation/text_palettes.h"

#include <string>

#include "annotation/sk_txt_ribbon.h"
#include "platform/win32/window.h"

namespace {

// The entries' bitmap names: the "_SM" set, for a frame with small,
// monochrome bitmaps.
constexpr const char* kEntries[2][3] = {{"IDB_JUSCL_SM", "IDB_JUSCM_SM", "IDB_JUSCR_SM"},
                                        {"IDB_TOPCJ_SM", "IDB_CNTCJ_SM", "IDB_BTMCJ_SM"}};
constexpr int kButtons[2] = {kHorizontalJustifyButton, kVerticalJustifyButton};
// Indexed by the vertical choice. Horizontal values are the index itself, 0 to 2, so the two sets
// occupy different bits.
constexpr LONG kVerticalValues[3] = {0, 4, 8};

}  // namespace

// Holds a value set together with the drop-down created over it. The drop-down is given a pointer
// to valueSet, so both live in one heap object whose address stays put when the unique_ptr moves.
// Declared last, the drop-down is destroyed first.
struct TextPalettes::Palette {
  ZPelnValueSet valueSet;
  ZValueSetDropdown dropdown;
};

TextPalettes::TextPalettes() = default;

// Defined here, where Palette is complete, because unique_ptr needs the full type to delete it.
TextPalettes::~TextPalettes() = default;

bool TextPalettes::Create(SkTxtRibbon* mainRibbon, UINT horizontalId, UINT verticalId, HINSTANCE resources) {
  ribbon_ = mainRibbon;
  const UINT ids[2] = {horizontalId, verticalId};
  for (int which = 0; which < 2; ++which) {
    // A palette reaches palettes_ only once it is fully made; Open and ChosenIndex accept a null
    // slot.
    auto palette = std::make_unique<Palette>();
    if (!palette->valueSet.Create(WS_CHILD, mainRibbon, ids[which])) return false;
    palette->valueSet.SetSpacing(0, 0);
    if (!palette->valueSet.SetButtons(kEntries[which], 3, 1, resources)) return false;
    palette->valueSet.EnableTracking(TRUE);
    palette->valueSet.SizeToContent();
    if (!palette->dropdown.Create(mainRibbon, &palette->valueSet)) return false;
    palettes_[which] = std::move(palette);
  }
  return true;
}

void TextPalettes::Open(int button) {
  // Any id other than the vertical button's opens the horizontal palette.
  const int which = button == kVerticalJustifyButton ? 1 : 0;
  if (palettes_[which] == nullptr || ribbon_ == nullptr) return;
  palettes_[which]->dropdown.ShowDropDown(CWnd::FromHandlePermanent(ribbon_->GetDlgItem(button)));
}

int TextPalettes::ChosenIndex(bool vertical) const {
  const auto& palette = palettes_[vertical ? 1 : 0];
  return palette != nullptr ? palette->valueSet.GetCurrentItem() : -1;
}

LONG TextPalettes::JustificationOf(bool vertical, int index) {
  // An index of -1, which ChosenIndex gives when there is no palette, becomes 0 here.
  if (index < 0 || index > 2) return 0;
  return vertical ? kVerticalValues[index] : index;
}

void TextPalettes::ShowChoice(bool vertical, int index) {
  if (ribbon_ == nullptr || index < 0 || index > 2) return;
  const HWND button = ribbon_->GetDlgItem(kButtons[vertical ? 1 : 0]);
  // The button shows the bitmap its text names.
  if (button != nullptr) SetWindowText(button, kEntries[vertical ? 1 : 0][index]);
}
