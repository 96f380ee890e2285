// Taking and dropping a style, counted on the style's side.
#include "host/styles/style_user.h"

#include "host/comkit/com_object.h"
#include "host/styles/fill_style.h"
#include "host/styles/line_style.h"

namespace host {

void StyleUser::UseStyle(LineStyle* style) {
  if (style != nullptr) {
    // The new style is counted before the old one is released, so taking the style already held
    // cannot drop its last reference in between.
    style->AddRef();
    style->UserJoined();
    // The style's look overwrites all of style_, but the fill belongs to UseFill and has to be
    // carried across.
    const std::optional<COLORREF> fill = style_.fill;
    style_ = style->Look();
    style_.fill = fill;
  }
  if (lineStyle_ != nullptr) {
    lineStyle_->UserLeft();
    lineStyle_->Release();
  }
  lineStyle_ = style;
}

void StyleUser::UseFill(IZHostFillStyle* fill) {
  if (fill != nullptr) {
    fill->AddRef();
    fill->UserJoined(1);
  }
  style_.fill = fill != nullptr ? fill->Inside() : std::nullopt;
  if (fillStyle_ != nullptr) {
    fillStyle_->UserJoined(-1);
    fillStyle_->Release();
  }
  fillStyle_ = fill;
}

void StyleUser::CopyLookFrom(const StyleUser& other) {
  UseStyle(other.lineStyle_);
  UseFill(other.fillStyle_);
  // This comes last because the two calls above write the styles' own values into style_, and the
  // other's look may differ from them.
  style_ = other.style_;
}

StyleUser* StyleUserOf(IUnknown* object) {
  // The reference taken here ends on return, so the result is uncounted and lasts only as long as
  // the caller keeps the object alive.
  const ComPtr<IZHostStyleUser> user = QueryPtr<IZHostStyleUser>(object);
  return user ? user->User() : nullptr;
}

}  // namespace host
