// The kept picture's bitmap, and what it must match to stand for the view.
#include "host/render/kept_picture.h"

#include "host/zengine/document.h"

namespace host {

// Keeps a memory bitmap of a view's drawing so that areas can be copied back to the window without
// redrawing the document. Restart records the view geometry, sheet and document the bitmap stands
// for, ShowsAsNow compares against that record, and PutBack copies pixels out. A null dc_ means
// there is no picture.
KeptPicture::~KeptPicture() { Release(); }

void KeptPicture::Release() {
  if (dc_ == nullptr) return;
  // A bitmap cannot be deleted properly while selected into a DC, so the DC's first one goes back
  // in beforehand.
  SelectObject(dc_, firstBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
}

// Scale and origin are compared exactly, so even the smallest pan or zoom makes the picture stale.
bool KeptPicture::ShowsAsNow(const View& view, const Document* document) const {
  const ViewWindow& now = view.geometry();
  return dc_ != nullptr && document == document_ &&
         (document == nullptr || document->sheets().shownSheetId() == sheet_) && now.width == geometry_.width &&
         now.height == geometry_.height && now.scale == geometry_.scale && now.originX == geometry_.originX && now.originY == geometry_.originY;
}

HDC KeptPicture::Restart(const View& view, Document& document, DrawingIndex& index) {
  const ViewWindow& now = view.geometry();
  if (dc_ == nullptr || now.width != geometry_.width || now.height != geometry_.height) {
    // If the new bitmap fails, dc_ stays null: ShowsAsNow then answers false and the next Restart
    // tries again.
    Release();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, now.width, now.height);
    if (bitmap == nullptr) {
      DeleteDC(dc);
      return nullptr;
    }
    dc_ = dc;
    bitmap_ = bitmap;
    firstBitmap_ = SelectObject(dc_, bitmap_);
  }
  geometry_ = now;
  sheet_ = document.sheets().shownSheetId();
  if (document_ != &document) {
    // A log stops being filled once the index's weak hold on it lapses.
    damage_ = std::make_shared<DamageLog>();
    index.WatchDamage(damage_);
    document_ = &document;
  }
  damage_->clear();
  return dc_;
}

void KeptPicture::PutBack(HDC window, const RECT& area) const {
  if (dc_ == nullptr) return;
  BitBlt(window, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_, area.left, area.top,
         SRCCOPY);
}

}  // namespace host
