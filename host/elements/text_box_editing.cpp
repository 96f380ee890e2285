// IZText2d of the text box element: in-place editing of its line of text,
// laid out in cells of one width along the turned box.
#include <algorithm>
#include <cmath>

#include "host/elements/text_box_element.h"
#include "host/elements/conic_geometry.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace host {
namespace {

// Key flags of a key message do not hold Shift; the keyboard state does.
bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

HRESULT TextBoxElement::BeginEdit(IDispatch* view) {
  if (view == nullptr) return E_POINTER;
  editView_ = ComPtr<IDispatch>::Share(view);
  editing_ = true;
  changed_ = false;
  return S_OK;
}

HRESULT TextBoxElement::EndEdit() {
  editView_ = ComPtr<IDispatch>();
  editing_ = false;
  return S_OK;
}

HRESULT TextBoxElement::Char(WCHAR character, UINT) {
  if (edit_.Type(character)) {
    changed_ = true;
    TextChanged();
  }
  return S_OK;
}

HRESULT TextBoxElement::KeyDown(UINT virtualKey, UINT) {
  if (edit_.Key(virtualKey, ShiftHeld())) {
    changed_ = true;
    TextChanged();
  }
  return S_OK;
}

// The view draws the document, the caret with it, whenever it paints.
HRESULT TextBoxElement::Redraw() { return S_OK; }

HRESULT TextBoxElement::HitTestCharacter(Point3d point, unsigned* index) {
  if (index == nullptr) return E_POINTER;
  const Point2d at{point.x, point.y};
  if (!IsFinitePoint2d(at)) return E_INVALIDARG;
  const UnitVector2d along = CreateUnitVector2dFromAngle(angle_);
  const Vector2d offset = at - origin_;
  const double u = DotVector2d(offset, {along.x, along.y});
  const double v = DotVector2d(offset, {-along.y, along.x});
  if (u < 0.0 || u > width_ || v < 0.0 || v > height_) return S_FALSE;
  const double cells = std::round((u - TextStart()) / CellWidth());
  const double count = static_cast<double>(edit_.text().size());
  *index = static_cast<unsigned>(std::clamp(cells, 0.0, count));
  return S_OK;
}

HRESULT TextBoxElement::SetSelection(unsigned first, unsigned last, LONG) {
  edit_.Select(first, last);
  return S_OK;
}

HRESULT TextBoxElement::GetSelection(unsigned* first, unsigned* last) {
  if (first == nullptr || last == nullptr) return E_POINTER;
  *first = edit_.first();
  *last = edit_.last();
  return S_OK;
}

HRESULT TextBoxElement::Copy() {
  if (!edit_.HasSelection()) return S_FALSE;
  return PutTextOnClipboard(nullptr, edit_.Selected());
}

HRESULT TextBoxElement::Cut() {
  const HRESULT copied = Copy();
  if (copied != S_OK) return copied;
  edit_.ReplaceSelection({});
  changed_ = true;
  TextChanged();
  return S_OK;
}

HRESULT TextBoxElement::Paste() {
  std::u16string pasted;
  if (!TakeTextFromClipboard(nullptr, &pasted)) return S_FALSE;
  // One line: control codes, line ends among them, do not enter the text.
  std::erase_if(pasted, [](char16_t unit) { return unit < 0x20; });
  if (edit_.ReplaceSelection(pasted)) {
    changed_ = true;
    TextChanged();
  }
  return S_OK;
}

HRESULT TextBoxElement::SetStyleFlag(int flag, int on) {
  styleFlags_ = on != 0 ? styleFlags_ | flag : styleFlags_ & ~flag;
  return S_OK;
}

HRESULT TextBoxElement::IsChanged(int* changed) {
  if (changed == nullptr) return E_POINTER;
  *changed = changed_ ? 1 : 0;
  return S_OK;
}

HRESULT TextBoxElement::IsEmpty(int* empty) {
  if (empty == nullptr) return E_POINTER;
  *empty = edit_.text().empty() ? 1 : 0;
  return S_OK;
}

}  // namespace host
