// The text ribbons: state toggles on the main ribbon, the size ribbon's bar.
#include "annotation/sk_txt_ribbon.h"

#include "host/control/button.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/window.h"

// Wraps the buttons and fields of the text ribbons for the commands. SkTxtRibbon reads and sets
// button states by id, TextRadioPairs keeps the two paired choices and writes them through
// SetCheck, and TextSizeBar owns the docked bar together with the ribbon built on it.
IMPLEMENT_DYNAMIC(SkTxtRibbon, ZRibbon)

namespace {

constexpr int kStateToggles[] = {1168, 1183, 1188, 20259, 20260, 20261, 20262, 1196, 1200, 1202, 1256, 1269};

}  // namespace

SkTxtRibbon::SkTxtRibbon(IUnknown* site, ZMsgTarget* owner, UINT templateId, HINSTANCE resources, ZDialogBar* bar)
    : ZRibbon(site, owner, templateId, resources, bar), templateId_(templateId) {
  if (templateId != kMainTextRibbon) return;
  for (int id : kStateToggles) {
    // An id without a ZButton on this ribbon is skipped.
    if (auto* button = dynamic_cast<ZButton*>(CWnd::FromHandlePermanent(GetDlgItem(id)))) {
      button->SetButtonStyle(ZButton::kStateButton);
    }
  }
}

bool SkTxtRibbon::IsPressed(int id) {
  const auto* button = dynamic_cast<ZButton*>(CWnd::FromHandlePermanent(GetDlgItem(id)));
  return button != nullptr && (button->GetState() & ZButton::kStateOn) != 0;
}

void SkTxtRibbon::SetCheck(int id, int checked) {
  if (HWND button = GetDlgItem(id); button != nullptr) {
    SendMessage(button, BM_SETCHECK, checked != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

// Button 20262 has offset 3, which gives pair 1 and choice 1. Ids outside the range are ignored.
void TextRadioPairs::Click(int button, bool editing) {
  if (button < kFirstButton || button > kLastButton) return;
  const int pair = (button - kFirstButton) / 2;
  const int choice = (button - kFirstButton) % 2;
  shown_[pair] = choice;
  if (!editing) stored_[pair] = choice;
}

void TextRadioPairs::ShowChecks(SkTxtRibbon* ribbon) const {
  if (ribbon == nullptr) return;
  for (int pair = 0; pair < 2; ++pair) {
    ribbon->SetCheck(kFirstButton + 2 * pair, shown_[pair] == 0 ? 1 : 0);
    ribbon->SetCheck(kFirstButton + 2 * pair + 1, shown_[pair] == 1 ? 1 : 0);
  }
}

// If the bar cannot be created, bar_ and ribbon_ both stay null, so Show and Hide need to test
// only bar_.
TextSizeBar::TextSizeBar(IUnknown* site, ZMsgTarget* owner, HINSTANCE resources) {
  auto bar = std::make_unique<ZDialogBar>();
  if (!bar->Create(GetMainFrameWindow(), kTextSizeBar)) return;
  ShowWindow(bar->GetSafeHwnd(), SW_HIDE);
  DockBarInMainFrame(bar.get());
  bar_ = std::move(bar);
  ribbon_ = std::make_unique<SkTxtRibbon>(site, owner, kTextSizeRibbon, resources, bar_.get());
  for (int field : kTextSizeFields) ribbon_->AddField(field);
}

TextSizeBar::~TextSizeBar() {
  // The ribbon holds a plain pointer to the bar, so it goes before the bar's window is undocked
  // and destroyed.
  ribbon_.reset();
  if (bar_ != nullptr) {
    UndockBarFromMainFrame(bar_.get());
    bar_->DestroyWindow();
  }
}

void TextSizeBar::Show() {
  if (bar_ == nullptr) return;
  ribbon_->Show();
  ShowWindow(bar_->GetSafeHwnd(), SW_SHOW);
  // The main frame is laid out after the visibility changes, so that it counts the bar's new
  // state.
  LayOutMainFrame();
}

void TextSizeBar::Hide() {
  if (bar_ == nullptr) return;
  ribbon_->Hide();
  ShowWindow(bar_->GetSafeHwnd(), SW_HIDE);
  LayOutMainFrame();
}
