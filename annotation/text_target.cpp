// In-place editing of a host text: characters, keys, mouse selection, the
// clipboard commands and the character-style toggles.
#include "annotation/text_target.h"

#include <algorithm>

#include "annotation/sk_txt_ribbon.h"
#include "framework/command/sk_msg_target.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "host/control/button.h"
#include "host/control/unit_edit.h"
#include "host/elements/iz_text2d.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/steps.h"
#include "host/zengine/menu_command_state.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/double_byte_page.h"
#include "platform/win32/input.h"
#include "platform/win32/window.h"

// Routes mouse, keyboard and menu messages to one held text, editor_, and sets up the commands
// that place such a text. Selecting and typing take effect only while editing_ is 1 and a text is
// held: a press sets the anchor, moves shift the end and the release applies the range. Activate
// opens an association step that Deactivate closes. An edit ends through CommitEdit, which keeps
// the text, or CancelEdit, which removes it. Style toggles go to the held text or, without one,
// are remembered for Restart.
IMPLEMENT_DYNAMIC(TextTarget, ZMsgTarget)

namespace {

// The host's own message the text commands take no part in.
constexpr UINT kIgnoredHostMessage = 0x5F4;
// The order counts: an id's position here is its slot in rememberedToggles_, for ToggleSlot and
// Restart alike.
constexpr UINT kToggles[5] = {kTextBoldButton, kTextItalicButton, kTextUnderlineButton, kTextSpareToggle,
                              kTextSecondSpareToggle};

void RegisterTextControlClasses() {
  ZButton::RegisterControlClass();
  ZSpacer::RegisterControlClass();
  ZAngleEdit::RegisterControlClass();
  ZDistanceEdit::RegisterControlClass();
}

}  // namespace

BEGIN_MESSAGE_MAP(TextTarget, ZMsgTarget)
  MapMouse<&TextTarget::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&TextTarget::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&TextTarget::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&TextTarget::OnMouseMove>(WM_MOUSEMOVE),
  MapKey<&TextTarget::OnChar>(WM_CHAR),
  MapKey<&TextTarget::OnKeyDown>(WM_KEYDOWN),
  MapMessage<&TextTarget::OnHostMessage>(kIgnoredHostMessage),
  MapMessage<&TextTarget::OnCommandState>(ZM_QUERY_COMMAND_STATE),
  MapCommandRange<&TextTarget::OnEditCommand>(kEditCopyCommand, kEditCutCommand),
  MapCommandRange<&TextTarget::OnEditCommand>(kEditPasteCommand, kEditPasteCommand),
  MapNotification<&TextTarget::OnNoAction>(CBN_SELENDOK, 1099),
  MapNotification<&TextTarget::OnNoAction>(CBN_SELENDOK, 1135),
  MapNotification<&TextTarget::OnNoAction>(CBN_SELENDOK, 1062),
  MapCommandRange<&TextTarget::OnStyleToggle>(kTextBoldButton, kTextBoldButton),
  MapCommandRange<&TextTarget::OnStyleToggle>(kTextItalicButton, kTextItalicButton),
  MapCommandRange<&TextTarget::OnStyleToggle>(kTextUnderlineButton, kTextUnderlineButton),
  MapCommand<&TextTarget::OnNoAction>(kTextSpareToggle),
  MapCommand<&TextTarget::OnNoAction>(kTextSecondSpareToggle),
END_MESSAGE_MAP()

WCHAR ReadTypedCharacter(HWND window, UINT code) {
  // The range test comes first because the cast to BYTE would cut a larger code down to its low
  // byte, 0x141 to 0x41.
  if (code > 0xFF || !IsDBCSLeadByte(static_cast<BYTE>(code))) return static_cast<WCHAR>(code);
  for (int attempt = 0; attempt < kTrailBytePeeks; ++attempt) {
    MSG trail;
    // PeekMessage does not wait, hence the repeated looks. PM_REMOVE takes the trail byte out of
    // the queue, or it would arrive again as a character of its own.
    if (PeekMessage(&trail, window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
      return platform::DoubleByteCharacter(static_cast<BYTE>(code), static_cast<BYTE>(trail.wParam));
    }
  }
  // OnChar ignores 0, so a lead byte without its partner types nothing.
  return 0;
}

TextTarget::TextTarget() { TextTarget::InitMembers(); }

// Lets go of the text without ending its edit or removing it from the document; CommitEdit and
// CancelEdit do that work.
TextTarget::~TextTarget() {
  if (editor_ != nullptr) editor_->Release();
  delete mainRibbon_;
}

// Clears the pointers without releasing what they refer to, so anything held must be let go before
// a call.
void TextTarget::InitMembers() {
  editor_ = nullptr;
  mainRibbon_ = nullptr;
  viewWindow_ = nullptr;
  std::fill(std::begin(rememberedToggles_), std::end(rememberedToggles_), 0);
}

void TextTarget::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT TextTarget::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (SUCCEEDED(result)) RegisterTextControlClasses();
  return result;
}

HRESULT TextTarget::Activate(LONG flags) {
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  BeginAssocStep();
  if (view_ != nullptr) view_->GetWindow(&viewWindow_);
  // The keys reach the command through the view.
  SetFocus(viewWindow_);
  RegisterTextControlClasses();
  return mainRibbon_ != nullptr ? mainRibbon_->Show() : S_OK;
}

HRESULT TextTarget::Deactivate(LONG flags) {
  // Each step goes on after a failure: the association step opened at
  // activation must close and the base must let go of the view.
  HRESULT result = mainRibbon_ != nullptr ? mainRibbon_->Hide() : S_OK;
  // Runs while the association step is still open, since it may remove the text and recomputes.
  const HRESULT cancelled = CancelEdit();
  if (SUCCEEDED(result)) result = cancelled;
  EndAssocStep();
  const HRESULT base = ZMsgTarget::Deactivate(flags);
  // A failure of the ribbon or of the cancel takes precedence over the base's result.
  return FAILED(result) ? result : base;
}

HRESULT TextTarget::Recompute() { return RecomputeInsideOpenStep(); }

// Puts the press, selection and editing state back to rest but leaves editor_ alone. The ribbon's
// toggles are then set from rememberedToggles_, so styles chosen with no text in hand show again.
HRESULT TextTarget::Restart() {
  buttonDown_ = editing_ = 0;
  selectionAnchor_ = selectionEnd_ = 0;
  selectionActive_ = 0;
  if (mainRibbon_ == nullptr) return S_OK;
  for (int slot = 0; slot < 5; ++slot) {
    if (HWND button = mainRibbon_->GetDlgItem(static_cast<int>(kToggles[slot])); button != nullptr) {
      SendMessage(button, BM_SETCHECK, rememberedToggles_[slot] != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  return S_OK;
}

void TextTarget::SetEditor(IZText2d* editor) {
  if (editor_ != nullptr) editor_->Release();
  editor_ = editor;
}

HRESULT TextTarget::CommitEdit() {
  if (editor_ == nullptr) return S_OK;
  HRESULT result = editor_->EndEdit();
  if (SUCCEEDED(result)) result = Recompute();
  // The text is let go whatever the result, so a failed commit also leaves none in hand.
  SetEditor(nullptr);
  return result;
}

HRESULT TextTarget::CancelEdit() {
  if (editor_ != nullptr) {
    HRESULT result = editor_->EndEdit();
    // A text that could not leave editing is still taken out of the document.
    const HRESULT removed = RemoveAssocObject(editor_);
    if (SUCCEEDED(result)) result = removed;
    SetEditor(nullptr);
    // A failed end or removal skips the recompute; with no text in hand the recompute still runs.
    if (FAILED(result)) return result;
  }
  return Recompute();
}

bool TextTarget::ToWorld(POINT point, Point2d* world) const {
  return viewGraphics_ != nullptr && SUCCEEDED(ConvertViewToWorld(viewGraphics_, &point, world));
}

HRESULT TextTarget::HitTest(POINT point, unsigned* index) const {
  Point2d world{};
  if (!ToWorld(point, &world)) return E_FAIL;
  // editor_ is not checked here, so callers must do it first, as OnLButtonDown and OnMouseMove do.
  return editor_->HitTestCharacter(Point3d{world.x, world.y, 0.0}, index);
}

void TextTarget::OnLButtonDown(UINT, POINT point) {
  buttonDown_ = 1;
  if (editing_ != 1 || editor_ == nullptr) return;
  unsigned index = 0;
  const HRESULT hit = HitTest(point, &index);
  if (FAILED(hit)) return;
  // A press outside the text makes the selection inactive, so the moves and the release that
  // follow do not touch the text's own selection.
  if (hit == S_FALSE) {
    selectionAnchor_ = selectionEnd_ = 0;
    selectionActive_ = 0;
    return;
  }
  selectionActive_ = 1;
  // Anchor and end start equal; a release without a drag therefore sets an empty range at that
  // character.
  selectionAnchor_ = selectionEnd_ = index;
}

void TextTarget::OnMouseMove(UINT flags, POINT point) {
  // Windows can send WM_MOUSEMOVE without any movement; such repeats are dropped before the hit
  // test.
  if (flags == lastMouseFlags_ && point.x == lastMouse_.x && point.y == lastMouse_.y) return;
  lastMouseFlags_ = flags;
  lastMouse_ = point;
  if (editing_ != 1 || buttonDown_ == 0 || selectionActive_ != 1 || editor_ == nullptr) return;
  unsigned index = 0;
  // Outside the text the end stays where it was: no unset index is taken.
  if (HitTest(point, &index) == S_OK) selectionEnd_ = index;
}

void TextTarget::OnLButtonUp(UINT flags, POINT point) {
  buttonDown_ = 0;
  lastMouseFlags_ = flags;
  lastMouse_ = point;
  if (editing_ == 1 && selectionActive_ == 1 && editor_ != nullptr) {
    // A drag may run backwards: anchor 7 and end 3 are applied as 3 to 7.
    editor_->SetSelection(std::min(selectionAnchor_, selectionEnd_), std::max(selectionAnchor_, selectionEnd_), 0);
  }
}

void TextTarget::OnRButtonUp(UINT, POINT) {
  // The state is reset only when the cancel, including its recompute, succeeded.
  if (SUCCEEDED(CancelEdit())) Restart();
}

void TextTarget::OnChar(UINT code, UINT, UINT flags) {
  // Read before the editing check, so a trail byte leaves the queue even when no text is being
  // edited.
  const WCHAR character = ReadTypedCharacter(viewWindow_, code);
  if (character == 0 || editing_ != 1 || editor_ == nullptr) return;
  if (SUCCEEDED(editor_->Char(character, flags))) editor_->Redraw();
}

void TextTarget::OnKeyDown(UINT key, UINT, UINT flags) {
  if (editing_ == 1 && editor_ != nullptr) editor_->KeyDown(key, flags);
}

LRESULT TextEditCommandState(IZText2d* editor, WPARAM command) {
  // Paste depends on the clipboard alone and is answered without looking at editor.
  if (command == kEditPasteCommand) return IsClipboardFormatAvailable(CF_TEXT) ? 1 : 0;
  if (command != kEditCutCommand && command != kEditCopyCommand) return 0;
  unsigned first = 0;
  unsigned last = 0;
  if (editor == nullptr || FAILED(editor->GetSelection(&first, &last))) return 0;
  // Cut and Copy need a selection with some length: 3 to 7 gives 1, 3 to 3 gives 0.
  return first != last ? 1 : 0;
}

bool RunTextEditCommand(IZText2d* editor, UINT command) {
  if (editor == nullptr) return false;
  switch (command) {
    case kEditCopyCommand: editor->Copy(); return true;
    case kEditCutCommand:
      // Cut and Paste redraw only after they succeed. The true that follows says the command was
      // recognised, not that it worked.
      if (SUCCEEDED(editor->Cut())) editor->Redraw();
      return true;
    case kEditPasteCommand:
      if (SUCCEEDED(editor->Paste())) editor->Redraw();
      return true;
    default: return false;
  }
}

LRESULT TextTarget::OnCommandState(WPARAM command, LPARAM) { return TextEditCommandState(editor_, command); }

int TextTarget::ToggleSlot(UINT id) {
  const auto* found = std::find(std::begin(kToggles), std::end(kToggles), id);
  return found != std::end(kToggles) ? static_cast<int>(found - std::begin(kToggles)) : -1;
}

void TextTarget::OnStyleToggle(UINT id) {
  if (mainRibbon_ == nullptr) return;
  const auto* button = dynamic_cast<ZButton*>(CWnd::FromHandlePermanent(mainRibbon_->GetDlgItem(static_cast<int>(id))));
  const int on = button != nullptr && (button->GetState() & ZButton::kStateOn) != 0 ? 1 : 0;
  if (editor_ == nullptr) {
    // The message map sends only the bold, italic and underline buttons here, slots 0 to 2, so
    // ToggleSlot cannot return -1.
    rememberedToggles_[ToggleSlot(id)] = on;
    return;
  }
  HRESULT result = E_FAIL;
  switch (id) {
    case kTextBoldButton: result = editor_->SetStyleFlag1(on); break;
    case kTextItalicButton: result = editor_->SetStyleFlag2(on); break;
    // Stands for kTextUnderlineButton, the one other id the message map sends.
    default: result = editor_->SetStyleFlag3(on); break;
  }
  if (SUCCEEDED(result)) editor_->Redraw();
}

HRESULT TextTarget::StartPlacement(IUnknown* document, IUnknown* view, const char* argument, UINT ribbonId,
                                   const std::function<void(HINSTANCE)>& alsoMake) {
  static constexpr int kStepPromptIds[2] = {12237, 12236};
  HRESULT result = TextTarget::Initialize(document, view, argument);
  if (SUCCEEDED(result)) result = LoadStrings(2, kStepPromptIds, stepPrompts_);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  // Owned from here on and deleted by the destructor; alsoMake runs after it, so the subclass can
  // rely on the main ribbon being there.
  mainRibbon_ = new SkTxtRibbon(document, this, ribbonId, resources, nullptr);
  if (alsoMake) alsoMake(resources);
  AfxSetResourceHandle(previous);
  return S_OK;
}

// The flags are read in order, so a later one counts only once the earlier ones are set: 1, 0, 0
// gives step 1, and 1, 1, 0 gives step 2 with editing_ on. With 1, 1, 1 all three are cleared in
// the caller's variables and the step returns to 0.
void TextTarget::ShowStepPrompt(int& firstGiven, int& secondGiven, int& finishRequested, int& step) {
  if (firstGiven == 0) {
    editing_ = step = 0;
  } else if (secondGiven == 0) {
    editing_ = 0;
    step = 1;
  } else if (finishRequested == 0) {
    editing_ = 1;
    step = 2;
  } else {
    firstGiven = secondGiven = finishRequested = 0;
    editing_ = step = 0;
  }
  // editing_ is 0 or 1 here, so steps 0 and 1 share the first prompt and step 2 shows the second.
  ShowPrompt(stepPrompts_[editing_]);
}
