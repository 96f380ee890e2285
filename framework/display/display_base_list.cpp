// The display list base: how a list joins and leaves a view set, owns one
// graphic set, and opens it for the drawing of each repaint.
#include "framework/display/display_base_list.h"

#include "host/zengine/iz_view.h"
#include "host/zengine/iz_view_graphics.h"

using host::ComPtr;
using host::IdentityOf;
using host::QueryPtr;

// Keeps a display list registered with a view set and gives it one graphic set, which is created
// on the first UpdateGraphicSet and drawn into between BeginDraw and EndDraw. Calls from the host
// arrive at the nested interface part, which forwards them to the virtual methods, so a derived
// list changes behaviour by overriding those. Attach has to succeed before a graphic set can be
// made, because the graphic set interface is queried from the view set. DetachAll gives up both,
// and the destructor runs it too.
IMPLEMENT_DYNAMIC(ZDisplayBaseList, CCmdTarget)

BEGIN_INTERFACE_MAP(ZDisplayBaseList, CCmdTarget)
  MapInterface<&ZDisplayBaseList::displayListPart_>(),
END_INTERFACE_MAP()

namespace {

HRESULT ViewSetOf(IUnknown* view, ComPtr<IZViewSet>* viewSet) {
  ComPtr<IZView> shown = QueryPtr<IZView>(view);
  if (!shown) return E_NOINTERFACE;
  ComPtr<IUnknown> set;
  if (const HRESULT result = shown->GetViewSet(set.Out()); FAILED(result)) return result;
  *viewSet = QueryPtr<IZViewSet>(set.Get());
  return *viewSet ? S_OK : E_NOINTERFACE;
}

// Both callers test the pointer as well as the result, because success alone does not promise a
// graphic set.
HRESULT ViewGraphicSetOf(IUnknown* view, ComPtr<IUnknown>* viewGraphicSet) {
  ComPtr<IZViewGraphics> graphics = QueryPtr<IZViewGraphics>(view);
  if (!graphics) return E_NOINTERFACE;
  return graphics->GetGraphicSet(1, viewGraphicSet->Out());
}

}  // namespace

ZDisplayBaseList::ZDisplayBaseList() = default;

// Virtual dispatch no longer reaches derived classes here, so a class that overrides DetachAll
// calls its own version from its own destructor. This call then finds the pointers null and the id
// 0.
ZDisplayBaseList::~ZDisplayBaseList() { ZDisplayBaseList::DetachAll(); }

// Without the extra reference, an AddRef and Release pair made during the destruction would bring
// the count back to zero and enter here again, deleting the object twice.
void ZDisplayBaseList::OnFinalRelease() {
  InternalAddRef();
  delete this;
}

// The colour is only stored; EnsureGraphicSets applies it when it creates the graphic set, so a
// set that already exists keeps its look.
void ZDisplayBaseList::SetListColour(int given, COLORREF colour) {
  colourGiven_ = given;
  colour_ = colour;
}

void ZDisplayBaseList::SetStoredValue(int given, LONG value) {
  storedValueGiven_ = given;
  storedValue_ = value;
}

HRESULT ZDisplayBaseList::Attach(IUnknown* view, int allViews) {
  if (view == nullptr) return E_POINTER;
  ComPtr<IUnknown> identity = IdentityOf(view);
  if (currentView_ && identity.Get() == currentView_.Get()) return S_OK;
  ComPtr<IZViewSet> newSet;
  if (const HRESULT result = ViewSetOf(view, &newSet); FAILED(result)) return result;
  ComPtr<IZViewSet> oldSet;
  if (currentView_) {
    if (const HRESULT result = ViewSetOf(currentView_.Get(), &oldSet); FAILED(result)) return result;
    // A list shown in all views of a set already covers its other views: attached through view A
    // with allViews 1, a call for view B of the same set changes nothing and currentView_ stays A.
    if (IdentityOf(oldSet.Get()).Get() == IdentityOf(newSet.Get()).Get() && allViews_ == 1) return S_OK;
  }
  if (currentView_ && viewSet_) {
    if (const HRESULT result = viewSet_->RemoveDisplayList(ListUnknown()); FAILED(result)) return result;
  }
  // Released before the new set is taken: a failed add leaves the list attached nowhere.
  viewSet_ = newSet;
  const HRESULT added = viewSet_->AddDisplayList(ListUnknown(), allViews ? nullptr : view);
  if (FAILED(added)) return added;
  // Stored as exactly 0 or 1, since Attach and Detach compare it with 1; an allViews of 5 becomes
  // 1.
  allViews_ = allViews ? 1 : 0;
  currentView_ = identity;
  return added;
}

HRESULT ZDisplayBaseList::EnsureGraphicSets() {
  if (!graphicSets_) {
    if (!viewSet_) return E_UNEXPECTED;
    graphicSets_ = QueryPtr<IZGraphicSets>(viewSet_.Get());
    if (!graphicSets_) return E_NOINTERFACE;
  }
  // An id of 0 means that no graphic set exists, so later calls pass straight through and the
  // colour is set once per created set.
  if (graphicSetId_ == 0) {
    if (const HRESULT result = graphicSets_->CreateGraphicSet(&graphicSetId_, 1); FAILED(result)) return result;
    if (colourGiven_) return graphicSets_->SetGraphicSetColour(graphicSetId_, colour_);
  }
  return S_OK;
}

HRESULT ZDisplayBaseList::UpdateGraphicSet(IUnknown* view) {
  if (const HRESULT result = EnsureGraphicSets(); FAILED(result)) return result;
  // With a null view the call only makes sure that the graphic set exists, joining it to no view.
  if (view == nullptr) return S_OK;
  ComPtr<IUnknown> viewGraphicSet;
  if (const HRESULT result = ViewGraphicSetOf(view, &viewGraphicSet); FAILED(result)) return result;
  if (!viewGraphicSet) return S_OK;
  return graphicSets_->AddToViewGraphics(graphicSetId_, viewGraphicSet.Get());
}

HRESULT ZDisplayBaseList::Detach(IUnknown* view) {
  if (graphicSetId_ != 0 && graphicSets_ && view != nullptr) {
    ComPtr<IUnknown> viewGraphicSet;
    if (SUCCEEDED(ViewGraphicSetOf(view, &viewGraphicSet)) && viewGraphicSet) {
      graphicSets_->RemoveFromViewGraphics(graphicSetId_, viewGraphicSet.Get());
    }
  }
  if (!viewSet_ || allViews_ == 1 || removing_) return S_OK;
  // The view set is let go once no other view shows the list.
  ComPtr<IEnumUnknown> views;
  if (const HRESULT result = viewSet_->GetViews(ListUnknown(), views.Out()); FAILED(result)) return result;
  // Two entries suffice when each view is listed once, as the leaving view can fill only one of
  // them. If A leaves and A and B are fetched, B sets othersShow; if only A is fetched, the view
  // set is let go.
  IUnknown* shown[2] = {nullptr, nullptr};
  ULONG fetched = 0;
  if (views) views->Next(2, shown, &fetched);
  const ComPtr<IUnknown> leaving = IdentityOf(view);
  bool othersShow = false;
  for (ULONG index = 0; index < fetched; ++index) {
    if (IdentityOf(shown[index]).Get() != leaving.Get()) othersShow = true;
    // Next hands out counted references, so each fetched entry is released whether it matches or
    // not.
    shown[index]->Release();
  }
  if (!othersShow) {
    viewSet_.Reset();
    currentView_.Reset();
  }
  return S_OK;
}

HRESULT ZDisplayBaseList::DetachAll() {
  if (viewSet_) {
    // The flag stands during the removal so that a Detach arriving from within it returns early
    // instead of resetting viewSet_ while a call on it is still running.
    removing_ = 1;
    if (SUCCEEDED(viewSet_->RemoveDisplayList(ListUnknown()))) removing_ = 0;
  }
  if (graphicSetId_ != 0 && graphicSets_) {
    // Done while graphicSets_ is still held, since the id has meaning only there. Zeroing the id
    // lets a later Attach and UpdateGraphicSet start with a fresh set.
    graphicSets_->DeleteGraphicSet(graphicSetId_);
    graphicSetId_ = 0;
  }
  currentView_.Reset();
  viewSet_.Reset();
  graphicSets_.Reset();
  return S_OK;
}

HRESULT ZDisplayBaseList::GetStoredValue(LONG* value) {
  if (!storedValueGiven_ || value == nullptr) return E_NOTIMPL;
  *value = storedValue_;
  return S_OK;
}

HRESULT ZDisplayBaseList::Draw(IUnknown*, LONG) { return E_NOTIMPL; }
HRESULT ZDisplayBaseList::BeginDynamicsReport(LONG, IUnknown*, LONG) { return E_NOTIMPL; }
HRESULT ZDisplayBaseList::ShowChangedObjects(LONG, IZEnumDynamicsChanges*, LONG) { return E_NOTIMPL; }
HRESULT ZDisplayBaseList::EndDynamicsReport(LONG) { return E_NOTIMPL; }

HRESULT ZDisplayBaseList::BeginDraw(IUnknown* view, LONG transformId, int mode, GraphicContext* context) {
  // Before the first UpdateGraphicSet there is nothing to open: the context stays as the caller
  // made it, and the caller recognises the case by a null output.
  if (!graphicSets_) return S_OK;
  if (context == nullptr) return E_POINTER;
  // Cleared first, so that a failure in the steps below leaves nothing for EndDraw to close or
  // release.
  context->output = nullptr;
  context->outputIid = IID{};
  if (const HRESULT result = ConstructGraphicContext(view, mode == 1 ? kContextTemporary : kContextReplacing, context);
      FAILED(result)) {
    return result;
  }
  if (transformId != 0) {
    ComPtr<IZViewGraphics> graphics = QueryPtr<IZViewGraphics>(view);
    if (!graphics) return E_NOINTERFACE;
    Matrix3d transform{};
    if (const HRESULT result = graphics->GetTransform(transformId, &transform); FAILED(result)) return result;
    SetContextMatrix3d(context, &transform);
  } else {
    context->hasTransform = 0;
  }
  // The temporary pointer adds a reference and Detach passes it to the context, which keeps the
  // interface alive until EndDraw releases it.
  context->output = ComPtr<IZGraphicSets>(graphicSets_).Detach();
  context->outputIid = IZGraphicSets::iid;
  return graphicSets_->OpenGraphicSet(graphicSetId_);
}

HRESULT ZDisplayBaseList::EndDraw(GraphicContext* context) {
  // A null output marks a bracket that was not opened or is already closed, so a second call does
  // nothing.
  if (context == nullptr || context->output == nullptr) return S_OK;
  const HRESULT result = graphicSets_ ? graphicSets_->CloseGraphicSet(graphicSetId_) : S_OK;
  context->output->Release();
  context->output = nullptr;
  return result;
}

HRESULT ZDisplayBaseList::RedrawArea(const Range3d* range, const MarginRecord* margin) {
  if (!viewSet_) return S_OK;
  return viewSet_->InvalidateArea(ListUnknown(), 0, range, margin);
}

HRESULT ZDisplayBaseList::DisplayListPart::UpdateGraphicSet(IUnknown* view) { return Owner().UpdateGraphicSet(view); }
HRESULT ZDisplayBaseList::DisplayListPart::Detach(IUnknown* view) { return Owner().Detach(view); }
HRESULT ZDisplayBaseList::DisplayListPart::GetStoredValue(LONG* value) { return Owner().GetStoredValue(value); }
HRESULT ZDisplayBaseList::DisplayListPart::Draw(IUnknown* view, LONG transformId) {
  return Owner().Draw(view, transformId);
}
HRESULT ZDisplayBaseList::DisplayListPart::BeginDynamicsReport(LONG first, IUnknown* objects, LONG last) {
  return Owner().BeginDynamicsReport(first, objects, last);
}
HRESULT ZDisplayBaseList::DisplayListPart::ShowChangedObjects(LONG first, IZEnumDynamicsChanges* changes, LONG last) {
  return Owner().ShowChangedObjects(first, changes, last);
}
HRESULT ZDisplayBaseList::DisplayListPart::EndDynamicsReport(LONG value) { return Owner().EndDynamicsReport(value); }
