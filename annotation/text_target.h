// TextTarget: the base of the text and callout commands. It edits one host
// text in place: typed characters (a double-byte pair joined first) and keys
// go to the text, a press and a drag inside it select characters, Cut, Copy
// and Paste reach it with their menu states, and three ribbon toggles set
// its character style. The subclass gathers the text's box and makes it.
#pragma once

#include <functional>

#include "framework/command/msg_target.h"
#include "framework/display/display_gtype2d.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/elements/iz_text2d.h"
#include "host/textkit/user_text.h"

// The main text ribbon's toggles this base remembers and shows again.
inline constexpr int kTextBoldButton = 1168;
inline constexpr int kTextItalicButton = 1183;
inline constexpr int kTextUnderlineButton = 1188;
inline constexpr int kTextSpareToggle = 1200;
inline constexpr int kTextSecondSpareToggle = 1256;

// The menu commands of the edit menu.
inline constexpr UINT kEditCopyCommand = 57634;
inline constexpr UINT kEditCutCommand = 57635;
inline constexpr UINT kEditPasteCommand = 57637;

// Attempts to find a double-byte character's trail byte in the queue.
inline constexpr int kTrailBytePeeks = 10;

// The wide character of a WM_CHAR code: a lead byte of the ANSI page takes
// its trail byte from the next WM_CHAR of window (up to kTrailBytePeeks
// looks), anything else is the character itself. 0 when none arrived.
WCHAR ReadTypedCharacter(HWND window, UINT code);

// The menu state of Cut, Copy and Paste for the text being edited (null:
// none): 1 enabled, 0 disabled; 0 for any other command.
LRESULT TextEditCommandState(IZText2d* editor, WPARAM command);
// Cut, Copy or Paste on the text being edited; false for another command.
bool RunTextEditCommand(IZText2d* editor, UINT command);

class TextTarget : public ZMsgTarget {
  DECLARE_DYNAMIC(TextTarget)

 public:
  TextTarget();
  ~TextTarget() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnViewChange(LONG, LONG, LONG) override { return 0; }
  void GetResourceInstance(HINSTANCE* instance) override;
  // Runs the association engine's recompute even inside the open step.
  HRESULT Recompute() override;

  virtual void InitMembers();
  virtual HRESULT Restart();
  // Keeps the text and lets go of it.
  virtual HRESULT CommitEdit();
  // Drops the text (when there is one) and recomputes.
  virtual HRESULT CancelEdit();

  IZText2d* editor() const { return editor_; }
  int editing() const { return editing_; }

 protected:
  void OnRButtonUp(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnChar(UINT code, UINT repeat, UINT flags);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnHostMessage(WPARAM, LPARAM) { return 0; }
  LRESULT OnCommandState(WPARAM command, LPARAM);
  void OnEditCommand(UINT command) { RunTextEditCommand(editor_, command); }
  void OnNoAction() {}
  void OnStyleToggle(UINT id);
  DECLARE_MESSAGE_MAP()

  // The world point of a view pixel; false when it could not be converted.
  bool ToWorld(POINT point, Point2d* world) const;
  // The character index at a view pixel: S_OK inside, S_FALSE outside.
  HRESULT HitTest(POINT point, unsigned* index) const;
  // Takes over one reference to the text being edited.
  void SetEditor(IZText2d* editor);
  // Starts a placement command: the base, the two step prompts and the main
  // ribbon of that template. Ribbons are made from the locale library, the
  // module's own handle put back afterwards; alsoMake makes the subclass's
  // other ribbons the same way.
  HRESULT StartPlacement(IUnknown* document, IUnknown* view, const char* argument, UINT ribbonId,
                         const std::function<void(HINSTANCE)>& alsoMake = {});
  // A placement's step from what the user gave: the first point, the second
  // and the end of the typing (0, 1, 2; after the end all start again).
  // Shows the prompt of the step: placing, or typing the text.
  void ShowStepPrompt(int& firstGiven, int& secondGiven, int& finishRequested, int& step);
  // The index of a remembered toggle, -1 for another id.
  static int ToggleSlot(UINT id);

  UINT lastMouseFlags_ = 0;
  POINT lastMouse_{-1, -1};
  unsigned selectionAnchor_ = 0;
  unsigned selectionEnd_ = 0;
  int selectionActive_ = 0;
  int editing_ = 0;
  int buttonDown_ = 0;
  IZText2d* editor_ = nullptr;  // held
  HWND viewWindow_ = nullptr;
  ZDisplayGType2d boxDisplay_;
  ZRibbon* mainRibbon_ = nullptr;  // owned
  GUserText stepPrompts_[2];
  int rememberedToggles_[5] = {};
};
