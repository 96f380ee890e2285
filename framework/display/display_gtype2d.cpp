// The typed-geometry display list: storing records, their drawn extent for
// the redraws, and drawing them with attributes carried from record to record.
#include "framework/display/display_gtype2d.h"

#include <cstring>
#include <new>

#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/curve_memory.h"
#include "host/styles/iz_fill_symbology.h"
#include "host/zengine/iz_geometry_run_draw.h"
#include "host/render/iz_line_symbology.h"
#include "host/render/symbology_class_ids.h"
#include "host/styles/iz_color.h"
#include "host/styles/iz_line_style.h"
#include "host/styles/iz_symbology.h"
#include "host/zengine/iz_geometry_draw.h"

using host::ComPtr;
using host::QueryPtr;

// Keeps its own copies of typed 2D curves and draws them with a symbology picked by the record's
// kind, plus a colour and width override. The setters go through ReplaceRecords, which attaches
// the view, stores the copies and redraws the old and new extents together. A derived list can
// instead call ReserveRecords and then AppendRecord, which does not grow the array itself. count_
// says how many records are shown; records_ may hold more, kept so that their slots can be written
// over.
IMPLEMENT_DYNAMIC(ZDisplayGType2d, ZDisplayBaseList)

namespace {

constexpr LONG kGeometryStoredValue = 0x3000;

// The dash of the links between handles and of construction lines, in pixels.
constexpr double kLinkDash[] = {-7.0, 7.0};

HRESULT MakeLineSymbology(ComPtr<IZLineSymbology>* symbology) {
  HRESULT result = ZCoCreateInstance(host::kDisplayLineSymbologyClass, nullptr, CLSCTX_INPROC_SERVER,
                                     IZLineSymbology::iid, reinterpret_cast<void**>(symbology->Out()));
  if (SUCCEEDED(result)) result = (*symbology)->SetColour(0);
  if (SUCCEEDED(result)) result = (*symbology)->SetWidth(2.0);
  if (SUCCEEDED(result)) result = (*symbology)->SetValueKind(kLineStyleValueKind);
  return result;
}

// Kind 0 gives 1.0 and kind 1 gives 2.0; other values, negative ones included, give 5.0. No result
// is zero, so DrawRecords overrides the width for all kinds.
double WidthOfWeight(int weightKind) {
  switch (weightKind) {
    case 0: return 1.0;
    case 1: return 2.0;
    default: return 5.0;
  }
}

}  // namespace

ZDisplayGType2d::ZDisplayGType2d() {
  SetStoredValue(1, kGeometryStoredValue);
  // The symbologies are made in this order until one fails; those not made
  // stay null and their records draw in the host's plain look.
  ComPtr<IZLineSymbology> dashed;
  if (FAILED(MakeLineSymbology(&dashed))) return;
  if (FAILED(ZCoCreateInstance(host::kPixelDashClass, nullptr, CLSCTX_INPROC_SERVER, IZColor::iid,
                               reinterpret_cast<void**>(dash_.Out())))) {
    return;
  }
  const DashPatternRecord pattern{host::kPixelDashKind, 2, kLinkDash, 0, 0.0};
  if (FAILED(dash_->Set(&pattern)) || FAILED(dashed->SetDash(dash_.Get()))) return;
  // Stored only after the dash is set, so no record is drawn with a line that lacks its pattern. A
  // failure above leaves plainLine_ and fill_ null as well.
  dashedLine_ = QueryPtr<IZSymbology>(dashed.Get());
  ComPtr<IZLineSymbology> plain;
  if (FAILED(MakeLineSymbology(&plain))) return;
  plainLine_ = QueryPtr<IZSymbology>(plain.Get());
  ComPtr<IZFillSymbology> fill;
  if (FAILED(ZCoCreateInstance(host::kDisplayFillSymbologyClass, nullptr, CLSCTX_INPROC_SERVER, IZFillSymbology::iid,
                               reinterpret_cast<void**>(fill.Out()))) ||
      FAILED(fill->SetColour(0)) || FAILED(fill->SetValueKind(kLineStyleValueKind))) {
    return;
  }
  fill_ = QueryPtr<IZSymbology>(fill.Get());
}

IUnknown* ZDisplayGType2d::SymbologyOf(int symbologyKind) const {
  // Only 0 and 2 are matched, so 1 and values out of range take the dashed line. The pointer
  // returned stays owned by the member.
  switch (symbologyKind) {
    case 0: return plainLine_.Get();
    case 2: return fill_.Get();
    default: return dashedLine_.Get();
  }
}

// The records free their data with the array.
ZDisplayGType2d::~ZDisplayGType2d() = default;

DrawnArea ZDisplayGType2d::Extent() const {
  DrawnArea area;
  for (int index = 0; index < count_; ++index) {
    const DisplayRecord& shown = record(index);
    Range2d range{};
    MarginRecord margin;
    // Each record with its own attributes: one not given counts as 0.
    IUnknown* symbology = SymbologyOf(shown.kindGiven ? shown.symbologyKind : 0);
    if (FAILED(GetRenderRange2d(shown.type(), &shown.geometry(), symbology, &range, &margin))) continue;
    area.Add(SetRange3dFromRange2d(range), margin);
  }
  return area;
}

HRESULT ZDisplayGType2d::RedrawDrawn(const DrawnArea& area, bool withMargin) {
  if (area.empty()) return S_OK;
  return RedrawArea(&area.range(), withMargin ? &area.margin() : nullptr);
}

// Returns 0 even when the allocation fails; the caller finds out through capacity(), or when
// AppendRecord answers E_OUTOFMEMORY. Growing moves the records, and a move empties its source, so
// the curve data they own is not freed twice.
int ZDisplayGType2d::ReserveRecords(int count) {
  if (count <= capacity()) return 0;
  try {
    // Room only: a record is made when it is first stored, so a large set of
    // marks is not cleared once here and written again as it is added.
    records_.reserve(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    // Everything stays as it was.
  }
  return 0;
}

HRESULT ZDisplayGType2d::AppendRecord(const void* geometry, std::uint8_t type, int symbologyKind, int weightKind,
                                      COLORREF colour) {
  if (count_ >= capacity()) return E_OUTOFMEMORY;
  // Within the room reserved: no reallocation.
  if (static_cast<std::size_t>(count_) == records_.size()) records_.emplace_back();
  // This may be a slot left from an earlier, longer list. Store writes over it in place if the
  // type is the same and owns no data, and otherwise frees what it held first.
  DisplayRecord& stored = records_[static_cast<std::size_t>(count_)];
  if (FAILED(stored.Store(geometry, type))) return E_FAIL;
  stored.kindGiven = stored.weightGiven = stored.colourGiven = 1;
  stored.symbologyKind = symbologyKind;
  stored.weightKind = weightKind;
  stored.colour = colour;
  ++count_;
  return S_OK;
}

HRESULT ZDisplayGType2d::StoreRecords(const DisplayGeometry* geometries, const char types[], int count,
                                      const Attributes& attributes) {
  if (count < 0) return E_INVALIDARG;
  if (count > capacity()) {
    // A fresh array of exactly count records; the old records go with the old array.
    records_.clear();
    // The records are already destroyed, so the count must be 0 even if the reserve below fails;
    // otherwise Draw would index past the end.
    count_ = 0;
    try {
      records_.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  if (geometries == nullptr) {
    count_ = 0;
    return S_OK;
  }
  if (types == nullptr) return E_POINTER;
  // Does not reallocate, as count is within the capacity by now. With 10 slots and a count of 4,
  // slots 4 to 9 stay as they are and just fall outside count_.
  if (records_.size() < static_cast<std::size_t>(count)) records_.resize(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    DisplayRecord& stored = records_[static_cast<std::size_t>(index)];
    if (FAILED(stored.Store(&geometries[index], static_cast<std::uint8_t>(types[index])))) return E_FAIL;
    // A missing array marks the attribute as not given. DrawRecords then ignores the 0 stored
    // beside it and keeps the value carried from the record before.
    stored.kindGiven = attributes.symbologyKinds != nullptr;
    stored.symbologyKind = stored.kindGiven ? attributes.symbologyKinds[index] : 0;
    stored.weightGiven = attributes.weightKinds != nullptr;
    stored.weightKind = stored.weightGiven ? attributes.weightKinds[index] : 0;
    stored.colourGiven = attributes.colours != nullptr;
    stored.colour = stored.colourGiven ? attributes.colours[index] : 0;
  }
  count_ = count;
  return S_OK;
}

HRESULT ZDisplayGType2d::ReplaceRecords(IUnknown* view, int allViews, const DisplayGeometry* geometries,
                                        const char types[], int count, const Attributes& attributes) {
  if (const HRESULT result = Attach(view, allViews); FAILED(result)) return result;
  // Measured before StoreRecords writes over the records; afterwards the old extent could not be
  // worked out and would be left out of the redraw.
  DrawnArea area = Extent();
  if (const HRESULT result = StoreRecords(geometries, types, count, attributes); FAILED(result)) return result;
  // The old area is erased and the new one drawn in one redraw.
  DrawnArea shown = Extent();
  shown.Add(area);
  return RedrawArea(shown.empty() ? nullptr : &shown.range(), shown.empty() ? nullptr : &shown.margin());
}

HRESULT ZDisplayGType2d::SetGeometry(IUnknown* view, int allViews, const void* geometry, char type, int symbologyKind,
                                     int weightKind, COLORREF colour) {
  if (geometry == nullptr) return E_POINTER;
  DisplayGeometry record{};
  const std::size_t size = GetTypedCurve2dRecordSize(static_cast<std::uint8_t>(type));
  if (size == 0 || size > sizeof(record)) return E_INVALIDARG;
  std::memcpy(&record, geometry, size);
  return ReplaceRecords(view, allViews, &record, &type, 1, Attributes{&symbologyKind, &weightKind, &colour});
}

HRESULT ZDisplayGType2d::SetGeometries(IUnknown* view, int allViews, const DisplayGeometry* geometries,
                                       const char types[], int count, const int symbologyKinds[],
                                       const int weightKinds[], const COLORREF colours[]) {
  return ReplaceRecords(view, allViews, geometries, types, count, Attributes{symbologyKinds, weightKinds, colours});
}

HRESULT ZDisplayGType2d::ClearGeometries(IUnknown*, int) {
  const DrawnArea area = Extent();
  count_ = 0;
  return RedrawDrawn(area, true);
}

HRESULT ZDisplayGType2d::Draw(IUnknown* view, LONG transformId) {
  if (view == nullptr) return S_OK;
  GraphicContext context;
  if (const HRESULT result = BeginDraw(view, transformId, 1, &context); FAILED(result)) return result;
  if (context.output == nullptr) return S_OK;
  ComPtr<IZGeometryDraw> output = QueryPtr<IZGeometryDraw>(context.output);
  // The run interface is a temporary that lives to the end of this statement, which covers the
  // DrawRecords call. Where the output has none, null goes in and the records are drawn one by
  // one.
  HRESULT result = output ? DrawRecords(output.Get(), QueryPtr<IZGeometryRunDraw>(context.output).Get()) : E_NOINTERFACE;
  // Runs after a failed draw too, to close what BeginDraw opened; a drawing failure takes
  // precedence over the result of closing.
  const HRESULT ended = EndDraw(&context);
  return FAILED(result) ? result : ended;
}

// Take three records: the first gives kind 0, weight 0 and red, the second gives nothing, the
// third gives only blue. They make two runs, the first two in red and then the third in blue with
// the same kind and width. Only neighbours are joined, so the list order is kept.
HRESULT ZDisplayGType2d::DrawRecords(IZGeometryDraw* output, IZGeometryRunDraw* runs) {
  // An attribute a record does not give is the one of the record before it.
  int symbologyKind = 0;
  int weightKind = 0;
  COLORREF colour = 0;
  // Records of one look in a row are drawn in one call where the output takes runs.
  run_.clear();
  int runKind = 0;
  DrawOverride runOverride;
  const auto drawRun = [&]() {
    const HRESULT drawn = run_.empty() ? S_OK
                                       : runs->DrawRun(run_.data(), static_cast<LONG>(run_.size()),
                                                       SymbologyOf(runKind), &runOverride);
    run_.clear();
    return drawn;
  };
  HRESULT result = S_OK;
  for (int index = 0; index < count_ && SUCCEEDED(result); ++index) {
    const DisplayRecord& shown = record(index);
    if (shown.kindGiven) symbologyKind = shown.symbologyKind;
    if (shown.weightGiven) weightKind = shown.weightKind;
    if (shown.colourGiven) colour = shown.colour;
    // Tested after the attributes are taken, so a record of a type that is not drawn still passes
    // its look on to those after it.
    if (!IsDrawnDisplayType(shown.type())) continue;
    DrawOverride override;
    override.width = WidthOfWeight(weightKind);
    override.mask = override.width > 0.0 ? kOverrideColour | kOverrideWidth : kOverrideColour;
    override.colour = colour;
    if (runs == nullptr) {
      result = output->Draw(&shown.geometry(), shown.type(), SymbologyOf(symbologyKind), &override);
      continue;
    }
    // The gathered run has to go out before runKind and runOverride take the new look, because
    // drawRun reads both. The mask is not compared, as it depends on the width alone.
    if (!run_.empty() && (runKind != symbologyKind || runOverride.width != override.width ||
                          runOverride.colour != override.colour)) {
      result = drawRun();
    }
    runKind = symbologyKind;
    runOverride = override;
    // Holds a pointer into records_ rather than a copy, so the records must not move or change
    // until the run is drawn.
    run_.push_back(TypedCurve2d{const_cast<DisplayGeometry*>(&shown.geometry()), shown.type()});
  }
  if (SUCCEEDED(result) && runs != nullptr) result = drawRun();
  run_.clear();
  return result;
}
