// IZText2d and IZTextGraphic: the text of a text element and its in-place
// editor, as the text commands drive it: characters, keys, caret and
// selection, the clipboard and four style flags.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/dispatch.h"

struct IZText2d : IUnknown {
  static constexpr IID iid = MakeGuid("{2F6C8B1D-5A3E-4C79-9D14-7B0E6A25C3F8}");
  // Starts editing in place in the view whose graphics answered view: the
  // caret is drawn there until EndEdit.
  virtual HRESULT BeginEdit(IDispatch* view) = 0;
  virtual HRESULT EndEdit() = 0;
  // Inserts at the caret, or over the selection; codes below 0x20 do nothing.
  virtual HRESULT Char(WCHAR character, UINT keyFlags) = 0;
  // VK_LEFT, VK_RIGHT, VK_HOME, VK_END move the caret (Shift extends the
  // selection); VK_BACK and VK_DELETE delete. Other keys do nothing.
  virtual HRESULT KeyDown(UINT virtualKey, UINT keyFlags) = 0;
  virtual HRESULT Redraw() = 0;
  // S_OK and the nearest character boundary for a point inside the box,
  // S_FALSE for one outside.
  virtual HRESULT HitTestCharacter(Point3d point, unsigned* index) = 0;
  // Indexes count characters; the caret is at last.
  virtual HRESULT SetSelection(unsigned first, unsigned last, LONG reserved) = 0;
  virtual HRESULT GetSelection(unsigned* first, unsigned* last) = 0;
  // CF_TEXT and CF_UNICODETEXT; Cut and Copy need a selection, Paste text
  // on the clipboard.
  virtual HRESULT Cut() = 0;
  virtual HRESULT Copy() = 0;
  virtual HRESULT Paste() = 0;
  // Bold, italic, underlined, struck through.
  virtual HRESULT SetStyleFlag1(int on) = 0;
  virtual HRESULT SetStyleFlag2(int on) = 0;
  virtual HRESULT SetStyleFlag3(int on) = 0;
  virtual HRESULT SetStyleFlag4(int on) = 0;
  // Changed since BeginEdit.
  virtual HRESULT IsChanged(int* changed) = 0;
  virtual HRESULT IsEmpty(int* empty) = 0;

 protected:
  ~IZText2d() = default;
};

// What text elements answer, as locate filters ask for them.
struct IZTextGraphic : IUnknown {
  static constexpr IID iid = MakeGuid("{9A4D2E7B-3C1F-4B68-8E05-D6F17A3B92C4}");

 protected:
  ~IZTextGraphic() = default;
};
