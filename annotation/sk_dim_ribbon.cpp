// The dimension ribbon section: its toggles, its style and precision lists,
// and the menu commands it passes on.
#include "annotation/sk_dim_ribbon.h"

#include <span>
#include <string>

#include "framework/command/interface_holder.h"
#include "framework/document/style_helpers.h"
#include "host/control/button.h"
#include "host/control/control_messages.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/style_ids.h"
#include "host/textkit/user_text.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

// Creation by runtime class goes through the default constructor, which leaves templateId_ at 0
// and no linked window.
IMPLEMENT_DYNCREATE(SkDimRibbon, ZRibbon)

namespace {

constexpr int kToggleButtons[] = {1228, 1237, 1209, 1215, 1248, 1297};
// The strings are added in the order of these ids, and the modify command stores the chosen item's
// index plus 1 as the precision. Reordering an array therefore changes what a choice means.
constexpr int kAngularPrecisions[] = {12301, 12303, 12305, 12307, 12309, 12310};
constexpr int kFractionPrecisions[] = {12320, 12321, 12322, 12323, 12324, 12325, 12327};
constexpr int kDecimalPrecisions[] = {12311, 12312, 12313, 12314, 12315, 12316, 12317, 12318, 12319};
// Commands of the modify command's context menu: 32783 and 32785 concern
// the owner too; the others only the linked window.
constexpr UINT kOwnerMenuCommands[] = {32783, 32785};
constexpr UINT kLinkedMenuCommands[] = {10100, 10108, 10405};
constexpr const char* kFallbackStyleName = "ANSI";

bool IsAngularSubType(int subType) { return subType == 3 || subType == 7; }

// A plain search is enough for these short lists; an empty list holds nothing.
bool Holds(std::span<const UINT> commands, UINT command) {
  for (UINT each : commands) {
    if (each == command) return true;
  }
  return false;
}

void AddStrings(HWND combo, HINSTANCE resources, std::span<const int> ids) {
  for (int id : ids) {
    GUserText text;
    // A string that cannot be loaded is left out and the rest still follow.
    if (FAILED(text.LoadString(resources, static_cast<UINT>(id)))) continue;
    const std::string narrow = text.Narrow();
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(narrow.c_str()));
  }
}

// The style's name, its size asked first and room kept for the terminator.
bool StyleName(IZStyleManager* manager, IUnknown* style, std::string* name) {
  // The first call passes no buffer and only asks for the size; a size of 0 or less counts as
  // failure.
  LONG size = 0;
  if (FAILED(manager->GetStyleName(style, nullptr, &size)) || size <= 0) return false;
  // The buffer starts as all zeros and is read back through c_str(), so the name ends at the first
  // zero whether or not the reported size counted one.
  std::string buffer(static_cast<std::size_t>(size) + 1, '\0');
  if (FAILED(manager->GetStyleName(style, buffer.data(), &size))) return false;
  *name = buffer.c_str();
  return true;
}

// The button classes of the templates; the ribbon's command need not register them.
UINT WithButtonClass(UINT templateId) {
  // This runs while the base constructor's arguments are evaluated, so the class is registered
  // before ZRibbon gets the template that uses it.
  ZButton::RegisterControlClass();
  return templateId;
}

}  // namespace

SkDimRibbon::SkDimRibbon() = default;

SkDimRibbon::SkDimRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources)
    : ZRibbon(document, owner, WithButtonClass(templateId), resources, nullptr), templateId_(templateId) {
  for (int id : kToggleButtons) {
    // An id that is absent from this template, or belongs to another kind of control, fails the
    // cast and is passed over, so one id list serves different templates.
    if (auto* button = dynamic_cast<ZButton*>(GetControl(id))) button->SetButtonStyle(ZButton::kStateButton);
  }
}

int SkDimRibbon::FillStyleList() {
  const HWND combo = GetDlgItem(kDimStyleCombo);
  if (combo == nullptr) return 0;
  // The list is emptied before anything can fail, so an early return leaves no names from an
  // earlier fill.
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  InterfaceHolder<IUnknown> managerObject;
  InterfaceHolder<IZStyleManager> manager;
  if (FAILED(GetDocumentStyleManager(document_, managerObject.Out())) ||
      FAILED(QueryInterfaceOf(managerObject.Get(), manager.Out()))) {
    return 0;
  }
  InterfaceHolder<IUnknown> active;
  // Filling the list can change the document: with no active dimension style, one is created and
  // activated here.
  if (FAILED(manager->GetActiveStyle(&kDimensionStyleType, active.Out())) || !active) {
    const std::u16string name = platform::Utf8ToUtf16(kFallbackStyleName);
    if (FAILED(manager->CreateStyle(&kDimensionStyleType, name.c_str(), nullptr, active.Out(), 1)) ||
        FAILED(manager->SetActiveStyle(&kDimensionStyleType, active.Get()))) {
      return 0;
    }
  }
  std::string name;
  if (!StyleName(manager.Get(), active.Get(), &name)) return 0;
  // This sets only the edit part and selects no item, so CB_GETCURSEL reports CB_ERR until the
  // user picks one.
  SetWindowText(combo, name.c_str());
  InterfaceHolder<IEnumUnknown> styles;
  if (FAILED(manager->EnumerateStyles(&kDimensionStyleType, styles.Out()))) return 0;
  int listed = 0;
  for (;;) {
    InterfaceHolder<IUnknown> style;
    // Elements are fetched singly, the one case in which COM allows a null fetched count. Anything
    // but S_OK ends the list.
    if (styles->Next(1, style.Out(), nullptr) != S_OK) break;
    // A style without a readable name ends the listing, but the result stays 1 if an earlier name
    // was added.
    if (!StyleName(manager.Get(), style.Get(), &name)) break;
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    listed = 1;
  }
  return listed;
}

// Only an angular sub-type in unit mode 1 gets the angular list. Sub-type 3 with mode 1 does,
// while sub-type 3 with mode 2 gets the fractions, as a linear one would.
HRESULT SkDimRibbon::FillPrecisionList(int subType, int unitMode, HINSTANCE resources) {
  const HWND combo = GetDlgItem(kDimPrecisionCombo);
  if (combo == nullptr) return S_OK;
  EnableWindow(combo, TRUE);
  if (IsAngularSubType(subType)) {
    if (unitMode == 1) {
      AddPrecisionStrings(combo, resources, 1, 0);
    } else {
      AddPrecisionStrings(combo, resources, 0, unitMode);
    }
  } else if (subType != 0) {
    AddPrecisionStrings(combo, resources, 0, unitMode);
  } else {
    // For mixed sub-types the entries stay as they were; only the selection goes.
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  return S_OK;
}

int SkDimRibbon::AddPrecisionStrings(HWND combo, HINSTANCE resources, int angular, int unitMode) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  if (angular != 0) {
    AddStrings(combo, resources, kAngularPrecisions);
    return 0;
  }
  // Mode 0 passes both tests and lists the 7 fractions followed by the 9 decimals. A mode other
  // than 0, 1 or 2 leaves the list empty.
  if (unitMode == 2 || unitMode == 0) AddStrings(combo, resources, kFractionPrecisions);
  if (unitMode == 1 || unitMode == 0) AddStrings(combo, resources, kDecimalPrecisions);
  return 0;
}

int SkDimRibbon::SetLinkedWindow(CWnd* window) {
  // The window is not owned, so it must outlive its use here or be replaced; null stops the
  // forwarding.
  linkedWindow_ = window;
  return 0;
}

LRESULT SkDimRibbon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The high word of wParam carries the notification code, so only the low word is compared.
    const UINT command = LOWORD(wParam);
    if (Holds(kOwnerMenuCommands, command)) {
      // The owner hears of the command first, then the linked window gets the original message.
      // The base class does not see these commands, even when there is no linked window.
      if (owner_ != nullptr) owner_->WindowProc(kDimRibbonMenuMessage, templateId_, static_cast<LPARAM>(command));
      return linkedWindow_ != nullptr ? linkedWindow_->WindowProc(message, wParam, lParam) : 0;
    }
    // Without a linked window these commands fall through to the base class.
    if (Holds(kLinkedMenuCommands, command) && linkedWindow_ != nullptr) {
      return linkedWindow_->WindowProc(message, wParam, lParam);
    }
  }
  return ZRibbon::WindowProc(message, wParam, lParam);
}
