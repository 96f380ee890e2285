// The line-style drop-down over the standard dash styles: the style it
// shows, and the user's pick reported to the parent.
#include "host/control/style_dropdown.h"

#include "host/control/control_messages.h"

DEFINE_RUNTIME_CLASS(ZStyleDropdown, ZDropdown, nullptr)

namespace {
bool IsListed(int index) { return index >= 0 && static_cast<std::size_t>(index) < StandardDashStyles().size(); }
}  // namespace

BOOL ZStyleDropdown::Create(CWnd* parent) { return CreatePopup(parent, WS_BORDER, 0); }

void ZStyleDropdown::SetDashStyle(tagDashStyleStr style) { index_ = FindStandardDashStyle(style); }

void ZStyleDropdown::GetDashStyle(tagDashStyleStr* style) const {
  if (style == nullptr) return;
  *style = IsListed(index_) ? StandardDashStyles()[static_cast<std::size_t>(index_)] : tagDashStyleStr{};
}

void ZStyleDropdown::SetIndex(int index) { index_ = IsListed(index) ? index : -1; }

BOOL ZStyleDropdown::PickIndex(int index) {
  if (!IsDroppedDown() || !IsListed(index)) return FALSE;
  index_ = index;
  ClosePicked(ZM_LINESTYLE_PICKED, static_cast<WPARAM>(index));
  return TRUE;
}
