// StyleUser: what an element keeps of its look, the look itself and the
// document style it took it from, which it holds as one of the style's users.
// Elements carry it, so that a style can take on a user of any kind.
#pragma once

#include "host/styles/element_style.h"

namespace host {

class LineStyle;
struct IZHostFillStyle;

class StyleUser {
 public:
  // The look the element is drawn and saved with.
  ElementStyle& style() { return style_; }
  const ElementStyle& style() const { return style_; }
  // The document style the look was taken from; null for a look of its own.
  LineStyle* lineStyle() const { return lineStyle_; }
  // Takes the style's look and holds the style as one of its users; null
  // keeps the look and lets the style go. The inside's fill stays.
  void UseStyle(LineStyle* style);
  // Takes the fill style's colour for the inside and holds the style; null
  // leaves the inside unfilled.
  void UseFill(IZHostFillStyle* fill);
  // The other user's look and style, as a piece of it is made on its own.
  void CopyLookFrom(const StyleUser& other);

 protected:
  StyleUser() = default;
  ~StyleUser() {
    UseStyle(nullptr);
    UseFill(nullptr);
  }

 private:
  ElementStyle style_;
  LineStyle* lineStyle_ = nullptr;  // counted
  IZHostFillStyle* fillStyle_ = nullptr;  // counted
};

// A host-private interface: the style user behind any of an element's interfaces.
struct IZHostStyleUser : IUnknown {
  static constexpr IID iid = MakeGuid("{3453AD93-BEA7-4C7E-8E18-DB045D5A768B}");
  virtual StyleUser* User() = 0;

 protected:
  ~IZHostStyleUser() = default;
};

// The style user behind an object, or null when it takes no styles.
StyleUser* StyleUserOf(IUnknown* object);

}  // namespace host
