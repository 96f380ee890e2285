// TrimFamilyCommand: what the trim, extend-to-next and corner-trim commands
// share above the trim base: the pointer in pixels and world units, the
// elements in a box or under a stroke (all of them: a boundary left out
// would cut the wrong piece), the piece an element lit, the button-up that
// tells a stroke from a click and beeps when there was nothing to do.
#pragma once

#include "framework/display/element_hilite_list.h"
#include "framework/trim/sk_trim_msg_target.h"
#include "host/vecmath/range.h"
#include "transform/stroke_crossings.h"

// Counted elements from a locate, released with the array.
class LocatedElements {
 public:
  LocatedElements() = default;
  LocatedElements(const LocatedElements&) = delete;
  LocatedElements& operator=(const LocatedElements&) = delete;
  ~LocatedElements() { Reset(); }

  void Reset();
  IZGraphicObject** items() const { return items_; }
  unsigned count() const { return count_; }
  IZGraphicObject*** slot() { return &items_; }
  unsigned* countSlot() { return &count_; }

 private:
  IZGraphicObject** items_ = nullptr;
  unsigned count_ = 0;
};

// The piece an element found for the command (its trim or extend service,
// one reference, and the handle), shown in the highlight colour.
template <class Service>
class LitPiece {
 public:
  explicit LitPiece(int drawMode) { highlight_.SetDrawMode(drawMode); }
  LitPiece(const LitPiece&) = delete;
  LitPiece& operator=(const LitPiece&) = delete;
  ~LitPiece() { Drop(); }

  bool lit() const { return service_ != nullptr; }
  Service* service() const { return service_; }
  LONG handle() const { return handle_; }
  // Takes over the reference and the handle, and shows the piece.
  HRESULT Show(IUnknown* view, IUnknown* element, Service* service, LONG handle) {
    service_ = service;
    handle_ = handle;
    const HRESULT result = highlight_.Attach(view, 0);
    return FAILED(result) ? result : highlight_.AddElement(element, handle);
  }
  // Hides the piece and lets go of it; the element frees its handle.
  void Drop() {
    highlight_.RemoveAll();
    if (service_ != nullptr) {
      service_->ReleasePiece(&handle_);
      service_->Release();
    }
    service_ = nullptr;
    handle_ = 0;
  }
  // Hides the piece, applies it (apply(service, handle)) and lets go of it;
  // the first failure is answered.
  template <class Apply>
  HRESULT Take(Apply apply) {
    highlight_.RemoveAll();
    const HRESULT result = apply(service_, handle_);
    const HRESULT released = service_->ReleasePiece(&handle_);
    service_->Release();
    service_ = nullptr;
    handle_ = 0;
    return FAILED(result) ? result : released;
  }

 private:
  SkElementHiliteList highlight_;
  Service* service_ = nullptr;
  LONG handle_ = 0;
};

class TrimFamilyCommand : public SkTrimMsgTarget {
  DECLARE_DYNAMIC(TrimFamilyCommand)

 public:
  // The prompts: nothing picked yet, a step further (a piece lit, a first
  // element fixed), a stroke under way.
  explicit TrimFamilyCommand(const int (&promptIds)[3]);

  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT Restart() override;
  HRESULT ReleasePreview() override { return S_OK; }
  void ShowStepPrompt() override;

 protected:
  // Whether the second prompt applies.
  virtual bool StepAdvanced() const = 0;
  bool PointerMoved() const { return pointer_.x != lastPointer_.x || pointer_.y != lastPointer_.y; }
  HRESULT WorldAt(POINT pixel, Point2d* world);
  // The first element answering IZTransformable under the pixel, or null.
  HRESULT LocateAt(POINT pixel, IZGraphicObject** element);
  HRESULT ElementsInBox(const Range2d& box, LocatedElements* elements);
  // The elements around one element's extent.
  HRESULT ElementsAround(IUnknown* element, LocatedElements* elements);
  TypedCurve2d StrokeAsCurve() const;

  // Button down: a stroke capture starts.
  HRESULT StartStroke(WPARAM keyFlags, LPARAM point);
  // Mouse move: the pointer is kept (the old one as previous) and a running
  // stroke gets the point.
  HRESULT FollowPointer(WPARAM keyFlags, LPARAM point);
  // Drops the lit piece once the pointer has left it by more than the aperture.
  template <class Service>
  HRESULT DropWhenPointerLeaves(LitPiece<Service>& piece) {
    if (!piece.lit()) return S_OK;
    Point2d world{};
    double aperture = 0.0;
    HRESULT result = WorldAt(pointer_, &world);
    if (SUCCEEDED(result)) result = ApertureInWorld(&aperture);
    LONG isNear = 1;
    if (SUCCEEDED(result)) result = piece.service()->IsNearPiece(&world, aperture, piece.handle(), &isNear);
    if (SUCCEEDED(result) && !isNear) DropLit(piece);
    return result;
  }
  template <class Service>
  void DropLit(LitPiece<Service>& piece) {
    if (piece.lit()) {
      piece.Drop();
      Refresh();
    }
    ShowStepPrompt();
  }
  // Button up: a recognised stroke goes to AlongStroke, anything else is a
  // click for ClickStep. Either answers S_FALSE when there was nothing to
  // do, which beeps, as a failure does; the step prompt is shown again.
  HRESULT FinishButtonUp(WPARAM keyFlags, LPARAM point);
  virtual HRESULT AlongStroke() = 0;
  virtual HRESULT ClickStep() = 0;
  // Each crossing element under the stroke, collected by collect(element, list).
  template <class Collect>
  HRESULT CollectUnderStroke(StrokeCrossingList* crossings, Collect collect) {
    LocatedElements candidates;
    HRESULT result = ElementsUnderStroke(&candidates);
    for (unsigned i = 0; SUCCEEDED(result) && i < candidates.count(); ++i) {
      result = collect(candidates.items()[i], crossings);
    }
    return result;
  }
  HRESULT ElementsUnderStroke(LocatedElements* elements);

  POINT pointer_{0, 0};

 private:
  HRESULT ApertureInWorld(double* distance);

  GUserText prompts_[3];
};
