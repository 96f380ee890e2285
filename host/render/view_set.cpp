// The view set's views and display lists: attaching, detaching, the views
// that show a list, and the areas waiting for a repaint.
#include "host/render/view_set.h"

#include <algorithm>

#include "host/basekit/failure_injection.h"
#include "host/comkit/object_enumerator.h"
#include "host/render/dynamics_report.h"
#include "host/render/iz_display_list.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// Keeps the registered views and the display lists attached to them, and derives from these which
// lists a view draws and which views need a repaint. An attachment pairs a list's identity with
// one view, or with null for all views. Objects are compared by the IUnknown that IdentityOf
// gives, so whichever interface a caller passes finds the same entry. Invalidating or removing a
// list only sets needsPaint on the views that showed it; Update later repaints those through
// ShowChanges.
View* ViewOf(IUnknown* object, const std::vector<View*>& candidates) {
  ComPtr<IUnknown> identity = IdentityOf(object);
  for (View* view : candidates) {
    if (view->Unknown() == identity.Get()) return view;
  }
  return nullptr;
}

}  // namespace

ViewSet::ViewSet() { JoinDynamicsReports(this); }

ViewSet::~ViewSet() {
  LeaveDynamicsReports(this);
  // The set owns the pens and brushes that CachedObject made. Slots fill on demand, so some may
  // still be empty.
  for (CachedGdiObject& cached : gdiObjects_) {
    if (cached.object != nullptr) DeleteObject(cached.object);
  }
}

ComPtr<IZHostViewSet> CreateHostViewSet() { return ComPtr<IZHostViewSet>::Share(ViewSet::Create().Get()); }

ViewSet& ViewSetOf(View& view) { return static_cast<ViewSet&>(view.viewSet()); }

// The entry holds a plain pointer to the view, so RemoveView must run before the view is gone.
void ViewSet::AddView(View* view) {
  ViewEntry entry{};
  entry.view = view;
  entry.graphics = ViewGraphicSet::Create();
  views_.push_back(std::move(entry));
}

void ViewSet::RemoveView(View* view) {
  // The view is being destroyed and can no longer be handed to a list's
  // Detach; the lists attached to it alone are simply no longer drawn.
  std::erase_if(attachments_, [view](const Attachment& attachment) { return attachment.view == view; });
  // Attachments with a null view did not match above, so those lists stay for the remaining views.
  std::erase_if(views_, [view](const ViewEntry& entry) { return entry.view == view; });
}

// The result points into views_; do not keep it across AddView or RemoveView.
ViewSet::ViewEntry* ViewSet::EntryOf(const View* view) {
  for (ViewEntry& entry : views_) {
    if (entry.view == view) return &entry;
  }
  return nullptr;
}

IUnknown* ViewSet::GraphicSetOf(const View* view) {
  ViewEntry* entry = EntryOf(view);
  // Copying the ComPtr adds a reference and Detach leaves it to the caller, as View::GetGraphicSet
  // needs for its out parameter. An unregistered view gives null, which becomes E_FAIL there.
  return entry != nullptr ? ComPtr<ViewGraphicSet>(entry->graphics).Detach()->Unknown() : nullptr;
}

bool ViewSet::Shows(const Attachment& attachment, const View* view) const {
  return attachment.view == nullptr || attachment.view == view;
}

bool ViewSet::ShowsList(IUnknown* identity, const View* view) const {
  return std::any_of(attachments_.begin(), attachments_.end(), [&](const Attachment& attachment) {
    return attachment.displayList == identity && Shows(attachment, view);
  });
}

// Returns a copy in attachment order, so a list may attach or detach others while DrawDisplayLists
// walks it; that loop asks ShowsList again before each draw.
std::vector<IUnknown*> ViewSet::DisplayListsOf(const View* view) const {
  std::vector<IUnknown*> lists;
  for (const Attachment& attachment : attachments_) {
    if (Shows(attachment, view)) lists.push_back(attachment.displayList);
  }
  return lists;
}

HRESULT ViewSet::GetViews(IUnknown* displayList, IEnumUnknown** views) {
  if (const HRESULT injected = InjectedFailure("IZViewSet::GetViews"); FAILED(injected)) return injected;
  if (views == nullptr) return E_POINTER;
  *views = nullptr;
  ComPtr<IUnknown> identity = IdentityOf(displayList);
  std::vector<ComPtr<IUnknown>> shown;
  for (const ViewEntry& entry : views_) {
    // A null displayList asks for every registered view.
    if (displayList == nullptr || ShowsList(identity.Get(), entry.view)) {
      shown.push_back(ComPtr<IUnknown>::Share(entry.view->Unknown()));
    }
  }
  *views = ObjectEnumerator::Create(std::move(shown)).Detach();
  return S_OK;
}

HRESULT ViewSet::AddDisplayList(IUnknown* displayList, IUnknown* view) {
  if (const HRESULT injected = InjectedFailure("IZViewSet::AddDisplayList"); FAILED(injected)) return injected;
  ComPtr<IZDisplayList> list = QueryPtr<IZDisplayList>(displayList);
  if (!list) return E_INVALIDARG;
  std::vector<View*> members;
  for (const ViewEntry& entry : views_) members.push_back(entry.view);
  View* target = nullptr;
  // A view that is given but not registered is refused here; otherwise the null target would
  // attach the list to all views.
  if (view != nullptr && (target = ViewOf(view, members)) == nullptr) return E_INVALIDARG;
  ComPtr<IUnknown> identity = IdentityOf(displayList);
  // A list has at most one attachment, whatever the view: if it is attached to view A, adding it
  // for view B returns S_FALSE and it still shows in A alone.
  if (std::any_of(attachments_.begin(), attachments_.end(),
                  [&](const Attachment& attachment) { return attachment.displayList == identity.Get(); })) {
    return S_FALSE;
  }
  // Filed before the UpdateGraphicSet calls, so a list that asks GetViews during them already
  // finds its views.
  attachments_.push_back(Attachment{identity.Get(), target});
  // Each view that shows the list now lets it join the view's graphics; when
  // one refuses, the list is attached nowhere, as before the call.
  std::vector<View*> joined;
  for (View* shown : members) {
    if (target != nullptr && shown != target) continue;
    if (const HRESULT result = list->UpdateGraphicSet(shown->Unknown()); FAILED(result)) {
      std::erase_if(attachments_,
                    [&](const Attachment& attachment) { return attachment.displayList == identity.Get(); });
      // Only views that had accepted are undone: with A and B joined and C refusing, A and B get
      // Detach and C does not.
      for (View* undone : joined) list->Detach(undone->Unknown());
      return result;
    }
    joined.push_back(shown);
  }
  return S_OK;
}

HRESULT ViewSet::RemoveDisplayList(IUnknown* displayList) {
  if (const HRESULT injected = InjectedFailure("IZViewSet::RemoveDisplayList"); FAILED(injected)) return injected;
  ComPtr<IUnknown> identity = IdentityOf(displayList);
  const auto found = std::find_if(attachments_.begin(), attachments_.end(), [&](const Attachment& attachment) {
    return attachment.displayList == identity.Get();
  });
  if (found == attachments_.end()) return S_FALSE;
  // Copied because the erase below ends the iterator, while the attachment's view is still needed
  // to find the views that showed the list.
  const Attachment removed = *found;
  attachments_.erase(found);
  // The list is gone from the set before it hears of each view, so that it
  // finds no view still showing it.
  ComPtr<IZDisplayList> list = QueryPtr<IZDisplayList>(displayList);
  // Collected before any Detach call, since the list's own code may call back into the set while
  // views_ would be walked.
  std::vector<View*> shown;
  for (const ViewEntry& entry : views_) {
    if (Shows(removed, entry.view)) shown.push_back(entry.view);
  }
  for (View* view : shown) {
    if (ViewEntry* entry = EntryOf(view)) entry->needsPaint = true;
    if (list) list->Detach(view->Unknown());
  }
  return S_OK;
}

HRESULT ViewSet::InvalidateArea(IUnknown* displayList, LONG, const Range3d* range, const MarginRecord* margin) {
  if (const HRESULT injected = InjectedFailure("IZViewSet::InvalidateArea"); FAILED(injected)) return injected;
  ++invalidations_;
  lastInvalidation_ = Invalidation{displayList, range != nullptr, range != nullptr ? *range : Range3d{},
                                   margin != nullptr, margin != nullptr ? *margin : MarginRecord{}};
  ComPtr<IUnknown> identity = IdentityOf(displayList);
  for (ViewEntry& entry : views_) {
    // The range and margin are only recorded above; they do not narrow what is marked. A null
    // displayList marks every view.
    if (displayList == nullptr || ShowsList(identity.Get(), entry.view)) entry.needsPaint = true;
  }
  return S_OK;
}

// Copying shown_ before Detach gives the caller its own reference and leaves the set's in place.
// With nothing set, the caller gets null and S_FALSE.
HRESULT ViewSet::GetShownObject(IUnknown** shown) {
  if (shown == nullptr) return E_POINTER;
  *shown = ComPtr<IUnknown>(shown_).Detach();
  return shown_ ? S_OK : S_FALSE;
}

HRESULT ViewSet::SetShownObject(IUnknown* shown) {
  shown_ = IdentityOf(shown);
  return S_OK;
}

HRESULT ViewSet::Update(LONG) {
  if (const HRESULT injected = InjectedFailure("IZViewSet::Update"); FAILED(injected)) return injected;
  ++updates_;
  // Gathered first, because painting runs the lists' Draw, which may call back and change views_
  // or the flags.
  std::vector<View*> waiting;
  for (const ViewEntry& entry : views_) {
    if (entry.needsPaint) waiting.push_back(entry.view);
  }
  // The flag is cleared by the painting, not here: when GetDC gives no DC, needsPaint stays set
  // and the next Update tries that view again.
  for (View* view : waiting) ShowChanges(*view);
  return S_OK;
}

}  // namespace host
