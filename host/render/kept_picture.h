// A view's kept picture: the document's drawing without the temporary
// graphics, in a bitmap of the view's size. A pointer move puts it back
// where temporary graphics were instead of repainting the document, and the
// document's index tells it where the drawing changed.
#pragma once

#include <memory>

#include "host/render/drawing_index.h"
#include "host/zengine/view.h"
#include "platform/win32/gdi.h"

namespace host {

class Document;

class KeptPicture {
 public:
  KeptPicture() = default;
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;
  ~KeptPicture();

  // True while the picture shows the document as the view stands now (size,
  // scale, origin, shown sheet): then only what the damage log names needs repainting.
  bool ShowsAsNow(const View& view, const Document* document) const;
  // A blank bitmap at the view's size for the document, whose changes the
  // log collects from its index from here on; null when no bitmap can be made.
  HDC Restart(const View& view, Document& document, DrawingIndex& index);
  HDC dc() const { return dc_; }
  DamageLog& damage() { return *damage_; }
  // Copies the picture's pixels of the area into the window's DC.
  void PutBack(HDC window, const RECT& area) const;

 private:
  void Release();
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ firstBitmap_ = nullptr;
  ViewWindow geometry_;
  const Document* document_ = nullptr;
  int sheet_ = 0;  // the id of the sheet it shows
  std::shared_ptr<DamageLog> damage_ = std::make_shared<DamageLog>();
};

}  // namespace host
