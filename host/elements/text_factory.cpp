// Making text boxes in the factory's document.
#include "host/elements/text_factory.h"

#include "host/basekit/failure_injection.h"
#include "host/elements/text_box_element.h"
#include "host/zengine/document.h"

namespace host {

// Makes text boxes and files them in one document, on which the factory holds a reference for its
// whole life. CreateTextBox sets the corners first, so corners that are refused never reach the
// document.
ComPtr<IUnknown> TextFactory::CreateFor(Document& document) {
  auto* factory = new TextFactory(document);
  return ComPtr<IUnknown>::Adopt(factory->Unknown());
}

TextFactory::TextFactory(Document& document) : document_(document) { document_.AddRef(); }

TextFactory::~TextFactory() { document_.Release(); }

HRESULT TextFactory::CreateTextBox(Point3d corner, Point3d opposite, IUnknown** textBox) {
  if (textBox == nullptr) return E_POINTER;
  *textBox = nullptr;
  if (const HRESULT injected = InjectedFailure("IZTextFactory::CreateTextBox"); FAILED(injected)) return injected;
  ComPtr<TextBoxElement> box = TextBoxElement::Create();
  if (!box->SetCorners(Point2d{corner.x, corner.y}, Point2d{opposite.x, opposite.y})) return E_INVALIDARG;
  // The local pointer still owns the box here, so a failure releases it and the caller is left
  // with null.
  if (const HRESULT filed = document_.AddObject(box->Unknown(), nullptr, nullptr, nullptr); FAILED(filed)) {
    return filed;
  }
  *textBox = box.Detach()->Unknown();
  return S_OK;
}

}  // namespace host
