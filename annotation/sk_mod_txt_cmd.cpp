// Editing selected texts: opening one in place by a press, selecting in it,
// typing, the clipboard, the context menu, style toggles and typed sizes.
#include "annotation/sk_mod_txt_cmd.h"

#include <algorithm>
#include <cmath>

#include "annotation/text_box_outline.h"
#include "annotation/text_target.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/interface_holder.h"
#include "framework/command/key_hooks.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/sk_locator.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "host/control/button.h"
#include "host/control/control_messages.h"
#include "host/control/unit_edit.h"
#include "host/comkit/com_object.h"
#include "host/elements/iz_text_box2d.h"
#include "host/zengine/menu_command_state.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/menus.h"
#include "platform/win32/window.h"

// Edits one text in place and applies sizes and justification to the selected texts. A press on a
// text makes OpenTextAt store a reference in editedText_; the mouse then moves selectionAnchor_
// and selectionEnd_, and SyncEdit hands that range to the text and refreshes the size fields.
// Characters, keys and edit commands go to editedText_ too. EndEdit decides whether to commit,
// lets SyncEdit do it and then releases the text. The size ribbon works on sizes_ and
// sizeEntered_, a value for each slot and whether it stands as typed or shared by the selection.
IMPLEMENT_DYNCREATE(SkModTxtCmd, SkModify)

namespace {

// The justification palettes' ids in this command.
constexpr UINT kHorizontalPalette = 55555;
constexpr UINT kVerticalPalette = 55554;

}  // namespace

BEGIN_MESSAGE_MAP(SkModTxtCmd, SkModify)
  MapMouse<&SkModTxtCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkModTxtCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkModTxtCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkModTxtCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapKey<&SkModTxtCmd::OnChar>(WM_CHAR),
  MapKey<&SkModTxtCmd::OnKeyDown>(WM_KEYDOWN),
  MapMessage<&SkModTxtCmd::OnCommandState>(ZM_QUERY_COMMAND_STATE),
  MapCommandRange<&SkModTxtCmd::OnEditCommand>(kEditCopyCommand, kEditCutCommand),
  MapCommandRange<&SkModTxtCmd::OnEditCommand>(kEditPasteCommand, kEditPasteCommand),
  MapCommandRange<&SkModTxtCmd::OnToggle>(kTextBoldButton, kTextBoldButton),
  MapCommandRange<&SkModTxtCmd::OnToggle>(kTextItalicButton, kTextItalicButton),
  MapCommandRange<&SkModTxtCmd::OnToggle>(kTextUnderlineButton, kTextUnderlineButton),
  MapCommandRange<&SkModTxtCmd::OnToggle>(kTextStrikeToggle, kTextStrikeToggle),
  MapCommandRange<&SkModTxtCmd::OnToggle>(kTextSpareToggle, kTextSpareToggle),
  MapCommandRange<&SkModTxtCmd::OnToggle>(kTextSizeToggle, kTextSizeToggle),
  MapCommandRange<&SkModTxtCmd::OnPaletteButton>(kHorizontalJustifyButton, kHorizontalJustifyButton),
  MapCommandRange<&SkModTxtCmd::OnRadioButton>(TextRadioPairs::kFirstButton, TextRadioPairs::kLastButton),
  MapCommandRange<&SkModTxtCmd::OnPaletteButton>(kVerticalJustifyButton, kVerticalJustifyButton),
  MapNotification<&SkModTxtCmd::OnHorizontalChosen>(ZPelnValueSet::kItemPicked, kHorizontalPalette),
  MapNotification<&SkModTxtCmd::OnVerticalChosen>(ZPelnValueSet::kItemPicked, kVerticalPalette),
  MapMessage<&SkModTxtCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkModTxtCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkModTxtCmd, RUNTIME_CLASS(SkModTxtCmd)};

constexpr int kAcceptTopLevel = 2;
constexpr int kLocateAperture = 5;
// Slots into sizes_, sizeEntered_ and kTextSizeFields, which must share one order: 0 is the
// height, 2 the angle, and 1, which has no constant here, the width.
constexpr int kHeight = 0;
constexpr int kAngle = 2;
// The place in this list is the index into rememberedToggles_. OnToggle looks an id up without
// testing for a miss, so each toggle in the message map except the size toggle must be listed
// here.
constexpr UINT kRememberedToggles[5] = {kTextStrikeToggle, kTextBoldButton, kTextItalicButton, kTextUnderlineButton,
                                        kTextSpareToggle};

int SizeSlot(WPARAM field) {
  for (int slot = 0; slot < 3; ++slot) {
    if (static_cast<WPARAM>(kTextSizeFields[slot]) == field) return slot;
  }
  return -1;
}

// The selected elements in order, each held.
std::vector<host::ComPtr<IUnknown>> SelectedElements(IZSelectSet* selectSet) {
  std::vector<host::ComPtr<IUnknown>> elements;
  InterfaceHolder<IUnknown> listing;
  InterfaceHolder<IEnumUnknown> walk;
  if (selectSet == nullptr || FAILED(selectSet->Enumerate(listing.Out())) ||
      FAILED(QueryInterfaceOf(listing.Get(), walk.Out()))) {
    return elements;
  }
  IUnknown* next = nullptr;
  while (walk->Next(1, &next, nullptr) == S_OK) elements.push_back(host::ComPtr<IUnknown>::Adopt(next));
  return elements;
}

}  // namespace

SkModTxtCmd::SkModTxtCmd() = default;

SkModTxtCmd::~SkModTxtCmd() {
  if (editedText_ != nullptr) editedText_->Release();
}

void SkModTxtCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkModTxtCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // The control classes are registered first because Windows by default refuses to create a dialog
  // whose template names an unknown window class.
  ZButton::RegisterControlClass();
  ZSpacer::RegisterControlClass();
  ZAngleEdit::RegisterControlClass();
  ZDistanceEdit::RegisterControlClass();
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  // The module's resource handle is switched so that resources looked up through it come from the
  // locale's module while the ribbons are built, then put back for the rest of the program. The
  // palettes come last since they need the main ribbon.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  mainRibbon_ = std::make_unique<SkTxtRibbon>(document, this, kMainTextRibbon, resources, nullptr);
  sizeBar_ = std::make_unique<TextSizeBar>(document, this, resources);
  AfxSetResourceHandle(previous);
  return palettes_.Create(mainRibbon_.get(), kHorizontalPalette, kVerticalPalette, resources) ? S_OK : E_FAIL;
}

HRESULT SkModTxtCmd::Activate(LONG flags) {
  HRESULT result = SkModify::Activate(flags);
  if (FAILED(result)) return result;
  // Delete goes to the text being edited, not to the delete command.
  SetDeleteKeyHook(0, nullptr);
  mainRibbon_->Show();
  // sizeRibbonShown_ outlives Deactivate, so a size bar left open comes back at the next start,
  // and Reset then fills it.
  if (sizeRibbonShown_ != 0) sizeBar_->Show();
  return Reset();
}

HRESULT SkModTxtCmd::Reset() {
  const HRESULT result = ResetState();
  if (FAILED(result)) return result;
  mainRibbon_->SetCheck(kTextSizeToggle, sizeRibbonShown_);
  palettes_.ShowChoice(false, justificationIndex_[0]);
  palettes_.ShowChoice(true, justificationIndex_[1]);
  radios_.Restart();
  radios_.ShowChecks(sizeBar_->ribbon());
  if (SkTxtRibbon* sizes = sizeBar_->ribbon()) {
    for (int slot = 2; slot >= 0; --slot) {
      EnableWindow(sizes->GetDlgItem(kTextSizeFields[slot]), TRUE);
      sizes->SetFieldValueAndEntered(kTextSizeFields[slot], sizes_[slot], sizeEntered_[slot], slot == 0 ? 1 : 0);
    }
  }
  return S_OK;
}

HRESULT SkModTxtCmd::Deactivate(LONG flags) {
  mainRibbon_->Hide();
  sizeBar_->Hide();
  // The text is let go and the base ends even when the edit could not end.
  const HRESULT ended = EndEdit();
  // The base ends only after the edit. All three steps run whatever fails, and the failure
  // returned is the first in the order edit, base, notification.
  HRESULT result = SkModify::Deactivate(flags);
  const HRESULT notified = NotifyChangeEnd();
  if (SUCCEEDED(result)) result = notified;
  return FAILED(ended) ? ended : result;
}

HRESULT SkModTxtCmd::OnIdle(LONG count) {
  const HRESULT result = SkModify::OnIdle(count);
  if (FAILED(result)) return result;
  radios_.ShowChecks(sizeBar_->ribbon());
  return 1;
}

HRESULT SkModTxtCmd::ReleaseSelection() {
  if (editedText_ != nullptr) {
    // A text let go always leaves editing, committed or not.
    editedText_->EndEdit();
    editedText_->Release();
    editedText_ = nullptr;
  }
  return S_OK;
}

HRESULT SkModTxtCmd::EndEdit() {
  if (editedText_ == nullptr) return S_OK;
  // These defaults mean unchanged and empty, so a query that fails without an answer asks for no
  // commit. A commit is left out only for a text that is both: one whose characters were all
  // deleted counts as changed and commits, while one opened and left with nothing in it does not.
  int changed = 0;
  int empty = 1;
  editedText_->IsChanged(&changed);
  editedText_->IsEmpty(&empty);
  if (changed != 0 || empty == 0) commitRequested_ = 1;
  selecting_ = 0;
  // Commits if commitRequested_ is set and otherwise only refreshes. The result is returned after
  // the text has been released, so a failed commit does not keep the edit open.
  const HRESULT result = SyncEdit();
  ReleaseSelection();
  commitRequested_ = 0;
  return result;
}

HRESULT SkModTxtCmd::SyncEdit() {
  if (editedText_ == nullptr) return S_OK;
  if (commitRequested_ != 0) {
    HRESULT result = NotifyAssocInterfaceChanged(editedText_, &IZGraphicObject::iid);
    if (SUCCEEDED(result)) result = editedText_->EndEdit();
    if (SUCCEEDED(result)) result = Recompute();
    return result;
  }
  // The range has to run upwards even when the drag went backwards: anchor 9 and end 4 give 4 to
  // 9. Equal ends are not sent from here; OnLButtonUp does that.
  if (selecting_ != 0 && selectionAnchor_ != selectionEnd_) {
    const HRESULT result = editedText_->SetSelection(std::min(selectionAnchor_, selectionEnd_),
                                                     std::max(selectionAnchor_, selectionEnd_), 0);
    if (FAILED(result)) return result;
  }
  InterfaceHolder<IZTextBox2d> box;
  SkTxtRibbon* sizes = sizeBar_->ribbon();
  if (sizes == nullptr || FAILED(QueryInterfaceOf(editedText_, box.Out()))) return S_OK;
  // A slot marked as entered shows its value from sizes_; a slot with sizeEntered_ at 0 shows the
  // measure of the edited box instead.
  double shown[3] = {sizes_[0], sizes_[1], sizes_[2]};
  if (sizeEntered_[0] == 0) box->GetHeight(&shown[0]);
  if (sizeEntered_[1] == 0) box->GetWidth(&shown[1]);
  if (sizeEntered_[2] == 0) box->GetAngle(&shown[2]);
  for (int slot = 0; slot < 3; ++slot) sizes->SetFieldValue(kTextSizeFields[slot], shown[slot], 0);
  return S_OK;
}

// Returns S_OK only when an edit was opened. S_FALSE means that no text was hit or that its box is
// degenerate, and editedText_ then stays as it was.
HRESULT SkModTxtCmd::OpenTextAt(POINT point, Point2d world) {
  SkSingleLocator locator;
  locator.SetAcceptableInterface(&IZGraphicObject::iid);
  HRESULT result = locator.LocateAtPoint(view_, kAcceptTopLevel, point.x, point.y, kLocateAperture);
  unsigned count = 0;
  if (SUCCEEDED(result)) result = locator.CountHits(&count);
  if (FAILED(result)) return result;
  int resume = 0;
  InterfaceHolder<IZText2d> found;
  // Walks the hits until one is a text; resume carries the place in the list from one call to the
  // next. found holds its own reference, so the hit's element can be released at once.
  for (unsigned walked = 0; walked < count && !found; ++walked) {
    LocateHit hit{};
    int next = 0;
    if (locator.GetNextHit(resume, &next, &hit) != S_OK) break;
    resume = next;
    QueryInterfaceOf(hit.element, found.Out());
    ReleaseHitElement(&hit);
  }
  if (!found) return S_FALSE;
  double away = 0.0;
  const HRESULT measured = GetDistanceToTextOutline(found.Get(), world, &away);
  // A text whose box is degenerate is not opened.
  if (measured == E_FAIL) return S_FALSE;
  // A press this near the outline must not start a selection: OnLButtonDown reads onBorder_ and
  // OnLButtonUp clears it. A failure to measure other than E_FAIL still lets the text open.
  if (SUCCEEDED(measured) && away < kTextBorderDistance) onBorder_ = 1;
  selecting_ = commitRequested_ = 0;
  InterfaceHolder<IDispatch> viewDispatch;
  result = viewGraphics_->QueryInterface(IID_IDispatch, viewDispatch.OutVoid());
  if (SUCCEEDED(result)) result = found->BeginEdit(viewDispatch.Get());
  if (FAILED(result)) return result;
  // found drops its reference on return, so editedText_ needs one of its own, which
  // ReleaseSelection or the destructor gives back. This comes after BeginEdit, so a failed start
  // leaves editedText_ null.
  found->AddRef();
  editedText_ = found.Get();
  return S_OK;
}

void SkModTxtCmd::OnLButtonDown(UINT, POINT point) {
  Point2d world{};
  if (FAILED(ConvertViewToWorld(viewGraphics_, &point, &world))) return;
  // A press that opens a text goes on to the hit test below, so one press both opens it and sets
  // the start of a selection.
  if (editedText_ == nullptr && OpenTextAt(point, world) != S_OK) return;
  unsigned index = 0;
  const HRESULT hit = editedText_->HitTestCharacter(Point3d{world.x, world.y, 0.0}, &index);
  if (FAILED(hit)) return;
  if (hit == S_FALSE) {
    // A press outside ends the edit; the next press opens another text.
    EndEdit();
    return;
  }
  selectionAnchor_ = selectionEnd_ = index;
  selecting_ = onBorder_ == 0 ? 1 : 0;
}

void SkModTxtCmd::OnMouseMove(UINT, POINT point) {
  if (selecting_ == 0 || editedText_ == nullptr) return;
  Point2d world{};
  unsigned index = 0;
  if (SUCCEEDED(ConvertViewToWorld(viewGraphics_, &point, &world)) &&
      editedText_->HitTestCharacter(Point3d{world.x, world.y, 0.0}, &index) == S_OK) {
    selectionEnd_ = index;
  }
  SyncEdit();
}

void SkModTxtCmd::OnLButtonUp(UINT, POINT) {
  onBorder_ = 0;
  // The range is sent even when both ends are equal, as after a plain click, because SyncEdit
  // leaves such a range out.
  if (editedText_ != nullptr &&
      SUCCEEDED(editedText_->SetSelection(std::min(selectionAnchor_, selectionEnd_),
                                          std::max(selectionAnchor_, selectionEnd_), 0))) {
    SyncEdit();
  }
  selecting_ = 0;
}

void SkModTxtCmd::OnChar(UINT code, UINT, UINT flags) {
  HWND window = nullptr;
  if (view_ != nullptr) view_->GetWindow(&window);
  const WCHAR character = ReadTypedCharacter(window, code);
  if (character != 0 && editedText_ != nullptr && SUCCEEDED(editedText_->Char(character, flags))) NotifyChangeEnd();
}

void SkModTxtCmd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  SkModify::OnKeyDown(key, repeat, flags);
  if (editedText_ != nullptr) editedText_->KeyDown(key, flags);
}

LRESULT SkModTxtCmd::OnCommandState(WPARAM command, LPARAM) { return TextEditCommandState(editedText_, command); }

void SkModTxtCmd::OnEditCommand(UINT command) { RunTextEditCommand(editedText_, command); }

void SkModTxtCmd::OnRButtonUp(UINT, POINT point) {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  HMENU menu = LoadMenu(resources, MAKEINTRESOURCE(kModifyTextMenu));
  if (menu == nullptr) return;
  HWND window = nullptr;
  if (view_ != nullptr) view_->GetWindow(&window);
  // The frame that holds the view takes the menu's command back to the command.
  HWND frame = window;
  while (HWND parent = GetParent(frame)) frame = parent;
  POINT screen = point;
  ClientToScreen(window, &screen);
  // Without TPM_RETURNCMD the call waits until the menu closes and sends the choice to frame as a
  // command message, so the menu can be destroyed right after.
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, screen.x, screen.y, 0, frame, nullptr);
  DestroyMenu(menu);
}

void SkModTxtCmd::OnToggle(UINT id) {
  const int on = mainRibbon_->IsPressed(static_cast<int>(id)) ? 1 : 0;
  if (id == kTextSizeToggle) {
    if (on != 0) {
      sizeRibbonShown_ = 1;
      // Reset writes sizes_ into the fields, so the common sizes must be gathered before it runs.
      GatherCommonSizes();
      sizeBar_->Show();
      Reset();
    } else {
      sizeRibbonShown_ = 0;
      sizeBar_->Hide();
    }
    return;
  }
  if (editedText_ == nullptr) {
    const auto* slot = std::find(std::begin(kRememberedToggles), std::end(kRememberedToggles), id);
    rememberedToggles_[slot - std::begin(kRememberedToggles)] = on;
    return;
  }
  HRESULT result = S_OK;
  switch (id) {
    case kTextBoldButton: result = editedText_->SetStyleFlag1(on); break;
    case kTextItalicButton: result = editedText_->SetStyleFlag2(on); break;
    case kTextUnderlineButton: result = editedText_->SetStyleFlag3(on); break;
    case kTextStrikeToggle:
      if (SUCCEEDED(editedText_->SetStyleFlag4(on))) editedText_->Redraw();
      return;
    default: break;
  }
  if (SUCCEEDED(result)) Recompute();
}

void SkModTxtCmd::GatherCommonSizes() {
  bool common[3] = {false, false, false};
  double first[3] = {0.0, 0.0, 0.0};
  bool seen = false;
  for (const host::ComPtr<IUnknown>& element : SelectedElements(selectSet_)) {
    InterfaceHolder<IZTextBox2d> box;
    // One selected element without a text box makes all three sizes uncommon, even if the earlier
    // ones agreed.
    if (FAILED(QueryInterfaceOf(element.Get(), box.Out()))) {
      common[0] = common[1] = common[2] = false;
      break;
    }
    double values[3] = {0.0, 0.0, 0.0};
    box->GetHeight(&values[0]);
    box->GetWidth(&values[1]);
    box->GetAngle(&values[2]);
    for (int slot = 0; slot < 3; ++slot) {
      // Only the first box can set common to true, so a slot that differs once stays out. Two
      // boxes with heights 5 and 5 and widths 10 and 12 end with height 5 marked as entered and
      // width 0 not entered.
      if (!seen) {
        first[slot] = values[slot];
        common[slot] = true;
      } else if (values[slot] != first[slot]) {
        common[slot] = false;
      }
    }
    seen = true;
    if (!common[0] && !common[1] && !common[2]) break;
  }
  for (int slot = 0; slot < 3; ++slot) {
    sizes_[slot] = common[slot] ? first[slot] : 0.0;
    sizeEntered_[slot] = common[slot] ? 1 : 0;
  }
}

HRESULT SkModTxtCmd::ApplySize(int slot, double value) {
  HRESULT result = NotifyChangeBegin();
  for (const host::ComPtr<IUnknown>& element : SelectedElements(selectSet_)) {
    // The first failure ends the walk, and texts already written keep the new size.
    // NotifyChangeEnd still runs, so the change begun above is closed either way.
    if (FAILED(result)) break;
    InterfaceHolder<IZTextBox2d> box;
    if (FAILED(QueryInterfaceOf(element.Get(), box.Out()))) continue;
    result = slot == kHeight ? box->SetHeight(value) : slot == kAngle ? box->SetAngle(value) : box->SetWidth(value);
    if (SUCCEEDED(result)) result = NotifyAssocInterfaceChanged(element.Get(), &IZGraphicObject::iid);
    if (SUCCEEDED(result)) result = Recompute();
  }
  const HRESULT ended = NotifyChangeEnd();
  return FAILED(result) ? result : ended;
}

LRESULT SkModTxtCmd::OnValueEntered(WPARAM field, LPARAM) {
  const int slot = SizeSlot(field);
  if (slot < 0 || sizeBar_->ribbon() == nullptr) return 0;
  // A side loses its sign and is raised to the least side if smaller: a typed 0 becomes
  // kLeastTextBoxSide. An angle is kept as typed, sign included.
  const double typed = sizeBar_->ribbon()->GetFieldValue(kTextSizeFields[slot]);
  // Sizes follow the text command's rule, so no text gets a box it cannot have.
  sizes_[slot] = slot == kAngle ? typed : std::max(std::fabs(typed), kLeastTextBoxSide);
  sizeEntered_[slot] = 1;
  ApplySize(slot, sizes_[slot]);
  return 0;
}

LRESULT SkModTxtCmd::OnValueWithdrawn(WPARAM field, LPARAM) {
  const int slot = SizeSlot(field);
  if (slot < 0) return 0;
  // The texts keep the size they have. Only the field goes back to 0 and, no longer marked as
  // entered, shows the edited box's own size at the next SyncEdit.
  sizes_[slot] = 0.0;
  sizeEntered_[slot] = 0;
  if (SkTxtRibbon* sizes = sizeBar_->ribbon()) sizes->SetFieldValueAndEntered(kTextSizeFields[slot], 0.0, 0, 1);
  return 0;
}

void SkModTxtCmd::OnJustificationChosen(bool vertical) {
  const int index = palettes_.ChosenIndex(vertical);
  if (index < 0 || index > 2) return;
  justificationIndex_[vertical ? 1 : 0] = index;
  // SetJustification takes both directions in one value, so the direction not chosen now is sent
  // as well, from its kept index: a new vertical choice also writes the current horizontal one.
  const LONG justification = TextPalettes::JustificationOf(false, justificationIndex_[0]) |
                             TextPalettes::JustificationOf(true, justificationIndex_[1]);
  std::vector<host::ComPtr<IUnknown>> texts;
  if (editedText_ != nullptr) {
    texts.push_back(host::ComPtr<IUnknown>::Share(editedText_));
  } else {
    texts = SelectedElements(selectSet_);
  }
  HRESULT result = NotifyChangeBegin();
  for (const host::ComPtr<IUnknown>& text : texts) {
    InterfaceHolder<IZTextBox2d> box;
    // After a failure the remaining texts are passed over and Recompute is left out, but
    // NotifyChangeEnd still closes the change.
    if (FAILED(result) || FAILED(QueryInterfaceOf(text.Get(), box.Out()))) continue;
    result = box->SetJustification(justification);
    if (SUCCEEDED(result)) result = NotifyAssocInterfaceChanged(text.Get(), &IZGraphicObject::iid);
  }
  if (SUCCEEDED(result)) result = Recompute();
  NotifyChangeEnd();
  if (SUCCEEDED(result)) palettes_.ShowChoice(vertical, index);
}
