// The select tool picker's set-up, modes and picks through the pick
// selector; its fence is in select_picker_fence.cpp.
#include "editing/select_picker.h"

namespace {

constexpr int kRecentLimit = 5;
constexpr unsigned kCandidateLimit = 1;
// The pick selector's accept mode, so the member test sees what it sees.
constexpr int kPickAcceptMode = 2;

int MemberModeOf(int pickMode) { return pickMode == kPickMembers ? 1 : 0; }

}  // namespace

int FenceModeTakes(int fenceMode, LONG fenceWord) {
  if ((fenceWord & fenceMode) != 0) return 1;
  return fenceMode == kFenceCrossing && (fenceWord & kFenceInside) != 0 ? 1 : 0;
}

HRESULT SelectToolPicker::SetupPicker(IUnknown* view, IUnknown* documentViews, IUnknown* clientContext, int pickMode,
                                      int fenceMode, int aperture) {
  const HRESULT hr = Setup(kRecentLimit, MemberModeOf(pickMode), aperture, view, documentViews, clientContext,
                           kCandidateLimit, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  pickMode_ = pickMode;
  fenceMode_ = fenceMode;
  aperture_ = aperture;
  return hr;
}

HRESULT SelectToolPicker::MemberModeAt(IUnknown* view, ViewPoint point, int* memberMode) {
  *memberMode = 0;
  if (pickMode_ == kPickTopLevel) return S_OK;
  if (pickMode_ != kPickMembers) return E_INVALIDARG;
  SkMultiLocator probe;
  if (const HRESULT hr = probe.LocateAtPoint(view, kPickAcceptMode, point.x, point.y, aperture_); FAILED(hr)) return hr;
  LocateHit first{};
  int next = 0;
  if (probe.GetNextHit(0, &next, &first) != S_OK) return S_OK;
  ReleaseHitElement(&first);
  unsigned members = 0;
  const HRESULT hr = probe.CountMemberHitsAt(next - 1, 0, &members);
  if (FAILED(hr)) return hr;
  *memberMode = members > 0 ? 1 : 0;
  return S_OK;
}

HRESULT SelectToolPicker::PrepareAt(IUnknown* view, ViewPoint point) {
  // While the bar is up the pick selector answers from it, whatever the mode.
  if (listShown()) return S_OK;
  int memberMode = 0;
  if (const HRESULT hr = MemberModeAt(view, point, &memberMode); FAILED(hr)) return hr;
  SetMemberMode(memberMode);
  SetAperture(aperture_);
  return S_OK;
}

HRESULT SelectToolPicker::PickAt(IUnknown* view, ViewPoint point, int* listShown, IUnknown** element) {
  if (listShown == nullptr || element == nullptr) return E_POINTER;
  *listShown = 0;
  *element = nullptr;
  if (const HRESULT hr = PrepareAt(view, point); FAILED(hr)) return hr;
  IUnknown** elements = nullptr;
  int count = 0;
  const HRESULT hr = PickAtPoint(view, point.x, point.y, listShown, &elements, &count);
  if (SUCCEEDED(hr) && *listShown == 0 && count == 1) *element = host::IdentityOf(elements[0]).Detach();
  for (int i = 0; i < count; ++i) elements[i]->Release();
  delete[] elements;
  return hr;
}

HRESULT SelectToolPicker::HighlightAt(IUnknown* view, ViewPoint point) {
  if (const HRESULT hr = PrepareAt(view, point); FAILED(hr)) return hr;
  return HighlightAtPoint(view, point.x, point.y);
}

HRESULT SelectToolPicker::CountCandidatesAt(IUnknown* view, ViewPoint point, unsigned* count) {
  if (const HRESULT hr = PrepareAt(view, point); FAILED(hr)) return hr;
  return CountCandidatesAtPoint(view, point.x, point.y, count);
}

HRESULT SelectToolPicker::HighlightItem(int index) { return HighlightListItem(index); }

HRESULT SelectToolPicker::AcceptItem(int index, IUnknown** element) {
  if (element == nullptr) return E_POINTER;
  IUnknown* chosen = nullptr;
  const HRESULT hr = AcceptListItem(index, &chosen);
  *element = chosen != nullptr ? host::IdentityOf(chosen).Detach() : nullptr;
  if (chosen != nullptr) chosen->Release();
  return hr;
}

HRESULT SelectToolPicker::SetPickMode(int mode) {
  pickMode_ = mode;
  SetMemberMode(MemberModeOf(mode));
  return S_OK;
}

HRESULT SelectToolPicker::SetFenceMode(int mode) {
  fenceMode_ = mode;
  return S_OK;
}

HRESULT SelectToolPicker::SetPickerView(IUnknown* view) {
  SetView(view);
  return S_OK;
}

HRESULT SelectToolPicker::SetPickerDocumentViews(IUnknown* views) {
  SetDocumentViews(views);
  return S_OK;
}

HRESULT SelectToolPicker::SetPickerContext(IUnknown* context) {
  SetClientContext(context);
  return S_OK;
}

HRESULT SelectToolPicker::SetPickerAperture(int pixels) {
  aperture_ = pixels;
  SetAperture(pixels);
  return S_OK;
}

HRESULT SelectToolPicker::ClearPickHighlight() { return ClearHighlight(); }
