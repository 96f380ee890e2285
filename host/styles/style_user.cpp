// Taking and dropping a style, counted on the style's side.
#include "host/styles/style_user.h"

#include "host/comkit/com_object.h"
#include "host/styles/line_style.h"

namespace host {

void StyleUser::UseStyle(LineStyle* style) {
  if (style != nullptr) {
    style->AddRef();
    style->UserJoined();
    style_ = style->Look();
  }
  if (lineStyle_ != nullptr) {
    lineStyle_->UserLeft();
    lineStyle_->Release();
  }
  lineStyle_ = style;
}

void StyleUser::CopyLookFrom(const StyleUser& other) {
  UseStyle(other.lineStyle_);
  style_ = other.style_;
}

StyleUser* StyleUserOf(IUnknown* object) {
  const ComPtr<IZHostStyleUser> user = QueryPtr<IZHostStyleUser>(object);
  return user ? user->User() : nullptr;
}

}  // namespace host
