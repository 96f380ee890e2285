// The text factory: the extension object of a document that makes its text
// boxes. One is made for each request and holds its document.
#pragma once

#include "host/comkit/com_object.h"
#include "host/elements/iz_text_box2d.h"

namespace host {

class Document;

class TextFactory final : public ComObject<IZTextFactory> {
 public:
  static ComPtr<IUnknown> CreateFor(Document& document);

  HRESULT CreateTextBox(Point3d corner, Point3d opposite, IUnknown** textBox) override;

 private:
  explicit TextFactory(Document& document);
  ~TextFactory() override;

  Document& document_;  // counted while the factory lives
};

}  // namespace host
