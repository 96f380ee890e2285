// The pattern base: the pattern group made from the selection at the first
// Activate, its range and the copies made again after each change.
#include "transform/sk_matrix.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_graphic_object.h"
#include "host/vecmath/range.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/steps.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/message_box.h"
#include "transform/pattern_groups.h"

// Turns the selection into a pattern group whose first member is the source and whose later
// members are copies, and makes those copies again when a pattern value changes. Activate prepares
// the groups and the range, then Remake runs Rebuild, Recompute and Redraw. Subclasses supply the
// ribbon, defaults, copies and guides through virtual methods that answer E_FAIL here. Initialize
// has to come first, because it finds the document group and the tolerance the later steps use.
// CopyGroups tells copies from the source by member order alone.
IMPLEMENT_DYNAMIC(SkMatrix, SkMsgTarget)

namespace {

constexpr int kBaseTextIds[3] = {12216, 12217, 12218};
// What a selection without width and height (a point) is measured as.
constexpr int kPointRangePixels = 50;

}  // namespace

SkMatrix::SkMatrix() { SetListColourFromPrefs(guides_, kHighlightColor); }

SkMatrix::~SkMatrix() {
  inference_.EraseIndicators();
  guides_.ClearGeometries(nullptr, 0);
}

void SkMatrix::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkMatrix::LoadDefaults() {
  LoadStrings(3, kBaseTextIds, baseTexts_);
  documentGroup_.Reset();
  patternGroup_.Reset();
  sourceGroup_.Reset();
  lastCopyGroup_.Reset();
  rangeMin_ = rangeMax_ = Point3d{};
  rangeCenter_ = Point2d{};
  rangeWidth_ = rangeHeight_ = 0.0;
  return S_OK;
}

// The base class goes first, since document_ and view_ are tested after it. A view that yields no
// document group does not fail here; MakePatternGroup answers E_FAIL later.
HRESULT SkMatrix::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  if (document_ == nullptr) return E_FAIL;
  result = CreateRibbon();
  if (FAILED(result)) return result;
  if (view_ != nullptr) {
    host::ComPtr<IUnknown> viewDocument;
    if (SUCCEEDED(view_->GetDocument(viewDocument.Out()))) documentGroup_ = host::QueryPtr<IZGroup>(viewDocument.Get());
  }
  distanceTolerance_ = GetDistanceTolerance();
  return S_OK;
}

HRESULT SkMatrix::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  // Resumed after the host suspended it, the command goes on with its own pattern.
  if (patternGroup_) return Redraw();
  LONG count = 0;
  result = selectSet_->GetCount(&count);
  if (FAILED(result)) return result;
  if (count == 0) {
    ShowMessageText(baseTexts_[3]);
    return E_FAIL;
  }
  inference_.Initialize();
  result = Prepare();
  if (SUCCEEDED(result)) result = Remake();
  return result;
}

// The pattern group is kept on purpose: finding it set is how the next Activate knows to resume
// instead of grouping the selection again.
HRESULT SkMatrix::Deactivate(LONG flags) {
  inference_.EraseIndicators();
  SetGuides({});
  Refresh();
  return SkMsgTarget::Deactivate(flags);
}

void SkMatrix::ShowMessageText(const GUserText& text) { MessageBox(nullptr, text.Narrow().c_str(), nullptr, MB_OK); }

// The pattern group must exist before the selection is grouped, because the source group is
// created inside it. Being filed first makes the source the member that CopyGroups skips.
HRESULT SkMatrix::MakePatternGroup() {
  if (!documentGroup_) return E_FAIL;
  HRESULT result = CreateSubGroup(host::CLSID_GroupElement, documentGroup_.Get(), patternGroup_.Out());
  if (FAILED(result)) return result;
  const auto pattern = host::QueryPtr<IZGroup>(patternGroup_.Get());
  if (!pattern) return E_NOINTERFACE;
  return GroupSelection(host::CLSID_GroupElement, pattern.Get(), selectSet_, sourceGroup_.Out());
}

HRESULT SkMatrix::Prepare() {
  if (!patternGroup_) {
    const HRESULT result = MakePatternGroup();
    if (FAILED(result)) return result;
  }
  HRESULT result = ComputeRange();
  if (FAILED(result)) return result;
  inference_.Reset();
  return SetDefaultsFromRange();
}

// Measures the whole pattern group, so copies already filed in it would widen the result; Activate
// gets here before any are made. Only width and height are adjusted below, while the corners and
// the centre keep the true extent. A line from (0,0) to (40,0) has centre (20,0) and width 40, and
// its height becomes 40 instead of 0.
HRESULT SkMatrix::ComputeRange() {
  const auto graphic = host::QueryPtr<IZGraphicObject>(patternGroup_.Get());
  if (!graphic) return E_FAIL;
  Range3d range{};
  const HRESULT result = graphic->GetRange(&range, nullptr);
  if (FAILED(result)) return result;
  rangeMin_ = range.low;
  rangeMax_ = range.high;
  rangeCenter_ = {(rangeMin_.x + rangeMax_.x) / 2, (rangeMin_.y + rangeMax_.y) / 2};
  rangeWidth_ = rangeMax_.x - rangeMin_.x;
  rangeHeight_ = rangeMax_.y - rangeMin_.y;
  // Copies spaced by a zero side would all stand on the source: a flat
  // selection takes its other side, a point a length the user can see.
  if (rangeWidth_ < distanceTolerance_ && rangeHeight_ < distanceTolerance_) {
    // The length depends on the zoom at this moment, as pixels are converted through the view.
    ConvertPixelsToWorld(viewGraphics_, kPointRangePixels, &rangeWidth_);
    rangeHeight_ = rangeWidth_;
  } else if (rangeWidth_ < distanceTolerance_) {
    rangeWidth_ = rangeHeight_;
  } else if (rangeHeight_ < distanceTolerance_) {
    rangeHeight_ = rangeWidth_;
  }
  return S_OK;
}

// Answers an empty list when there is no pattern group or its members cannot be enumerated, so
// callers see that the same way as a pattern without copies.
std::vector<host::ComPtr<IUnknown>> SkMatrix::CopyGroups() const {
  std::vector<host::ComPtr<IUnknown>> groups;
  const auto pattern = host::QueryPtr<IZGroup>(patternGroup_.Get());
  host::ComPtr<IEnumUnknown> members;
  if (!pattern || FAILED(pattern->EnumMembers(members.Out()))) return groups;
  IUnknown* next = nullptr;
  bool first = true;
  while (members->Next(1, &next, nullptr) == S_OK) {
    // Next hands over a counted reference; adopting it avoids a second count, and the skipped
    // source is released when member goes out of scope.
    host::ComPtr<IUnknown> member = host::ComPtr<IUnknown>::Adopt(next);
    if (!first) groups.push_back(std::move(member));
    first = false;
  }
  return groups;
}

HRESULT SkMatrix::RemoveCopyGroups(const std::vector<host::ComPtr<IUnknown>>& groups) {
  // One recompute after them all: nothing relates the copies to anything.
  for (const host::ComPtr<IUnknown>& group : groups) {
    // Stops at the first failure, leaving the groups after it in place and lastCopyGroup_ as it
    // was. Recomputing is left to the caller.
    if (const HRESULT result = RemoveAssocObject(group.Get()); FAILED(result)) return result;
  }
  lastCopyGroup_.Reset();
  return S_OK;
}

HRESULT SkMatrix::DeleteCopies() {
  const HRESULT result = RemoveCopyGroups(CopyGroups());
  Recompute();
  return result;
}

// Old and new copies stand side by side for a while and are told apart by count, which relies on
// new groups being filed after the old ones. With 5 old copies and 7 new ones the list holds 12,
// and the first 5 are removed. If creation fails after 3, the list holds 8, and dropping the first
// 5 leaves the 3 new ones to remove. There is no early return, so the association step is closed
// on failure too.
HRESULT SkMatrix::Rebuild() {
  BeginAssocStep();
  HRESULT result = patternGroup_ ? S_OK : MakePatternGroup();
  // Must be counted before CreateCopies runs, or new copies would pass for old ones.
  const std::size_t kept = CopyGroups().size();
  if (SUCCEEDED(result)) result = CreateCopies();
  std::vector<host::ComPtr<IUnknown>> groups = CopyGroups();
  // The old copies go once the new ones stand; a failure takes back the new ones.
  if (SUCCEEDED(result)) {
    groups.resize(kept);
  } else {
    // The min keeps the erase within bounds if the second enumeration gives fewer groups than the
    // first.
    groups.erase(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(std::min(kept, groups.size())));
  }
  const HRESULT removed = RemoveCopyGroups(groups);
  EndAssocStep();
  return FAILED(result) ? result : removed;
}

// The offset is measured from the source group, not from the previous copy, so a subclass passes
// the full distance: 10, 20 and 30 for three copies spaced by 10. Without a source group nothing
// is made and S_OK is answered.
HRESULT SkMatrix::CreateCopyAt(double dx, double dy) {
  if (!sourceGroup_) return S_OK;
  const auto pattern = host::QueryPtr<IZGroup>(patternGroup_.Get());
  if (!pattern) return E_FAIL;
  VARIANT offsetX;
  VARIANT offsetY;
  VariantInit(&offsetX);
  VariantInit(&offsetY);
  offsetX.vt = offsetY.vt = VT_R8;
  offsetX.dblVal = dx;
  offsetY.dblVal = dy;
  lastCopyGroup_.Reset();
  const HRESULT result =
      CopyGroupTransformed(host::CLSID_GroupElement, pattern.Get(), sourceGroup_.Get(), offsetX, offsetY, lastCopyGroup_.Out());
  VariantClear(&offsetX);
  VariantClear(&offsetY);
  return result;
}

HRESULT SkMatrix::Redraw() {
  const HRESULT result = UpdateGuides();
  Refresh();
  return result;
}

// All three steps run even after a failure, so the model and the guides are brought up to date
// with whatever copies remain. The earliest failure is the one answered.
HRESULT SkMatrix::Remake() {
  HRESULT result = Rebuild();
  const HRESULT recomputed = Recompute();
  if (SUCCEEDED(result)) result = recomputed;
  const HRESULT drawn = Redraw();
  return SUCCEEDED(result) ? drawn : result;
}

// The old indicators are erased before the new locate replaces what they stood for. With no
// element highlighted the answer is Recompute's, otherwise S_OK.
HRESULT SkMatrix::InferAt(LONG x, LONG y) {
  inference_.EraseIndicators();
  inference_.LocateAt(view_, x, y, 0);
  inference_.ShowIndicators(view_);
  return inference_.highlightedElement() == nullptr ? Recompute() : S_OK;
}

// The display list takes records and kind letters as two parallel arrays, so both are filled in
// one pass and index i names the same guide in each.
HRESULT SkMatrix::SetGuides(const std::vector<Guide>& guides) {
  if (guides.empty()) return guides_.ClearGeometries(view_, 0);
  std::vector<DisplayGeometry> records;
  std::vector<char> kinds;
  for (const Guide& guide : guides) {
    records.push_back(guide.geometry);
    kinds.push_back(guide.kind);
  }
  return guides_.SetGeometries(view_, 0, records.data(), kinds.data(), static_cast<int>(records.size()), nullptr,
                               nullptr, nullptr);
}

Point2d SkMatrix::WorldPoint(POINT pixel) const {
  const ViewPoint at{pixel.x, pixel.y};
  Point2d world{};
  ConvertViewToWorld(viewGraphics_, &at, &world);
  return world;
}

void SkMatrix::ShowCount(int controlId, unsigned count) {
  if (commandRibbon_ == nullptr) return;
  // SetWindowText makes an edit field send its change notification before it returns, so the flag
  // has to be set around exactly this call.
  showingCount_ = 1;
  if (HWND field = commandRibbon_->GetDlgItem(controlId)) SetWindowText(field, std::to_string(count).c_str());
  showingCount_ = 0;
  commandRibbon_->SetFieldEntered(controlId, 0);
}

unsigned SkMatrix::ReadCount(int controlId) const {
  char text[21] = {};
  HWND field = commandRibbon_ != nullptr ? commandRibbon_->GetDlgItem(controlId) : nullptr;
  if (field == nullptr) return 0;
  GetWindowText(field, text, static_cast<int>(sizeof text));
  // Digits alone: a sign, a fraction or trailing letters is no count.
  unsigned value = 0;
  int digits = 0;
  for (const char* at = text; *at != '\0'; ++at) {
    // The digit limit is tested before the digit is added, so value cannot overflow. Leading zeros
    // count as digits: "0012" gives 12, but "00012" gives 0.
    if (std::isdigit(static_cast<unsigned char>(*at)) == 0 || ++digits > 4) return 0;
    value = value * 10 + static_cast<unsigned>(*at - '0');
  }
  // Zero doubles as the answer for no valid count, which works because the smallest count is 1. An
  // empty field ends here with 0, "1000" is taken and "1001" is not.
  return value >= 1 && value <= kMostPerCount ? value : 0;
}
