// Measuring, showing, transforming and saving dimension elements.
#include "host/dimensions/dimension_element.h"

#include <algorithm>
#include <cmath>

#include "host/dimensions/dimension_layout.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/docsupport/member_roadmap.h"
#include "host/vecmath/tolerance.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_group.h"
#include "platform/com/bstr.h"

namespace host {
namespace {

// Far above any note a person types; refuses files made to exhaust memory.
constexpr std::size_t kMaxTextBytes = 4096;
// The three-element angle takes the most operands. The same cap holds for the saved points, picks
// and element ids, so a file cannot make the loader build long lists.
constexpr std::size_t kMaxOperands = 3;

// The upper bound is the largest int, so the cast to int in LoadSaved loses nothing: 2147483647
// passes, 2147483648 does not. Zero passes too, because SavedReference writes it for an element it
// cannot name.
bool IsElementId(const nlohmann::json& id) {
  return id.is_number_integer() && id.get<std::int64_t>() >= 0 && id.get<std::int64_t>() <= 0x7FFFFFFF;
}

// How a measured element is saved: a filed one by its id, a member of one
// by its owner's id and the name the owner gives it.
nlohmann::json OperandJson(int id, const std::string& member) {
  return member.empty() ? nlohmann::json(id) : nlohmann::json{{"id", id}, {"member", member}};
}

// A member that is not filed itself goes by its filed owner; 0 for anything
// that is neither.
nlohmann::json SavedReference(const ElementBase* element) {
  if (element == nullptr) return 0;
  if (element->document() != nullptr) return OperandJson(element->id(), "");
  const ElementBase* owner = ElementOf(element->owner());
  const std::u16string name = owner != nullptr && owner->document() != nullptr ? owner->NameOfMember(*element) : u"";
  // Saving 0 here, rather than leaving the entry out, keeps the ids as many as the picks, which
  // LoadSaved insists on.
  if (name.empty()) return 0;
  return OperandJson(owner->id(), platform::Utf16ToUtf8(name));
}

nlohmann::json PointsToJson(const std::vector<Point2d>& points) {
  nlohmann::json saved = nlohmann::json::array();
  for (const Point2d& point : points) saved.push_back(PointToJson(point));
  return saved;
}

// The readers below take the saved geometry as JSON or in flat form alike.
template <class Geometry>
bool PointsFromJson(const Geometry& geometry, const char* key, std::vector<Point2d>* points, std::string* error) {
  nlohmann::json room;
  const nlohmann::json* saved = FieldJson(geometry, key, room);
  if (saved == nullptr || !saved->is_array() || saved->size() > kMaxOperands) {
    *error = std::string("'") + key + "' must be a list of at most 3 points";
    return false;
  }
  for (const nlohmann::json& each : *saved) {
    Point2d point{};
    if (!PointFromValue(&each, "p", &point, error)) return false;
    points->push_back(point);
  }
  return true;
}

template <class Geometry>
bool TextFromJson(const Geometry& geometry, const char* key, std::string* text, std::string* error) {
  nlohmann::json room;
  const nlohmann::json* saved = FieldJson(geometry, key, room);
  // A missing text is no error and leaves `text` as it was, because SaveGeometry leaves empty
  // texts out.
  if (saved == nullptr) return true;
  if (!saved->is_string() || saved->get_ref<const std::string&>().size() > kMaxTextBytes) {
    *error = std::string("'") + key + "' must be a text of at most 4096 bytes";
    return false;
  }
  *text = saved->get<std::string>();
  return true;
}

template <class Geometry>
bool FlagFromJson(const Geometry& geometry, const char* key, bool* flag, std::string* error) {
  nlohmann::json room;
  const nlohmann::json* saved = FieldJson(geometry, key, room);
  if (saved == nullptr || !saved->is_boolean()) {
    *error = std::string("'") + key + "' must be true or false";
    return false;
  }
  *flag = saved->get<bool>();
  return true;
}

}  // namespace

DimensionLook DimensionElement::Look() const { return DimensionLookOf(parameters_, measurement_.kind); }

COLORREF DimensionElement::DrawnColour() const {
  return static_cast<COLORREF>(ReadDimNumber(parameters_, *DimFieldNamed(driving_ ? "DrivingColor" : "DrivenColor")));
}

std::vector<OwnedCurve> DimensionElement::Curves() const {
  const DimensionLook look = Look();
  std::vector<OwnedCurve> curves = DimensionCurves(measurement_, placement_, look);
  for (OwnedCurve& frame : DimensionFrames(measurement_, placement_, texts_, look)) curves.push_back(std::move(frame));
  return curves;
}

// Framed texts are curves as well, which the layout's bound leaves out.
bool DimensionElement::PlainlyFartherThan(Point2d point, double distance) const {
  if (texts_.displayType == 5 || texts_.displayType == 7) return false;
  // The floor must pass the distance by more than the tolerance before the dimension is ruled out:
  // with a distance of 2, a floor of exactly 2 still answers false, so rounding does not drop a
  // dimension at the limit.
  return DimensionCurvesDistanceFloor(measurement_, placement_, point) > distance + GetDistanceTolerance();
}

std::vector<ElementLabel> DimensionElement::Labels() const {
  return DimensionLabels(measurement_, placement_, texts_, Look());
}

std::string DimensionElement::DisplayText() const { return DimensionMainText(measurement_, texts_, Look().decimals); }

// Measures first and touches the members only on success, so Make can try one kind after another
// on the same object. Afterwards elements_, picks_ and atKeyPoints_ have one entry for each
// operand, in the operands' order.
HRESULT DimensionElement::Dimension(DimensionKind kind, std::span<const DimensionOperand> operands) {
  std::vector<MeasuredOperand> measured;
  for (const DimensionOperand& operand : operands) {
    measured.push_back({ElementOf(operand.element), operand.pick, operand.atKeyPoint});
  }
  std::string why;
  std::optional<Measurement> measurement = Measure(kind, measured, &why);
  if (!measurement) return E_INVALIDARG;
  measurement_ = std::move(*measurement);
  heldValue_ = MeasuredValue(measurement_);
  elements_.clear();
  picks_.clear();
  atKeyPoints_.clear();
  // Live elements and saved ids stand in for each other. Ids left here would be written by
  // SaveGeometry after the elements, giving more ids than picks.
  loadedIds_.clear();
  for (const DimensionOperand& operand : operands) {
    elements_.push_back(ComPtr<IUnknown>::Share(operand.element));
    picks_.push_back(operand.pick);
    atKeyPoints_.push_back(operand.atKeyPoint);
  }
  return S_OK;
}

// Indexes picks_ and atKeyPoints_ by the place in elements_, so the three must stay equally long.
// After a load the list is empty, though picks_ is filled, until TakeBackElements succeeds.
std::vector<MeasuredOperand> DimensionElement::MeasuredOperands() const {
  std::vector<MeasuredOperand> measured;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    measured.push_back({ElementOf(elements_[i].Get()), picks_[i], atKeyPoints_[i]});
  }
  return measured;
}

HRESULT DimensionElement::Remeasure() {
  // A loaded dimension has no elements until they are taken back; it keeps the measurement from
  // its saved points.
  if (elements_.empty()) return S_FALSE;
  std::string why;
  std::optional<Measurement> measurement = Measure(measurement_.kind, MeasuredOperands(), &why);
  // S_FALSE passes SUCCEEDED, so a caller that must know whether the measurement is fresh has to
  // compare with S_OK.
  if (!measurement) return S_FALSE;
  // heldValue_ stays as it was: a driving dimension is judged by how far its elements have drifted
  // from it, and updating it here would accept the drift.
  measurement_ = std::move(*measurement);
  return S_OK;
}

bool DimensionElement::TakeBackElements(const Document& document) {
  if (loadedIds_.empty()) return false;
  // Gathered apart, so that one element not found leaves elements_ and loadedIds_ untouched and a
  // later call can try again from the start.
  std::vector<ComPtr<IUnknown>> elements;
  for (const SavedOperand& saved : loadedIds_) {
    ComPtr<IUnknown> element = OperandIn(document.FindElement(saved.id), saved);
    if (!element) return false;
    elements.push_back(std::move(element));
  }
  if (elements.size() != picks_.size()) return false;
  elements_ = std::move(elements);
  loadedIds_.clear();
  return true;
}

// With no member name the holder itself is the operand. An empty answer means there is no holder,
// it is no group, or it gives no member of that name; TakeBackElements and RefusedNamedKinds both
// treat that as a missing element.
ComPtr<IUnknown> DimensionElement::OperandIn(IUnknown* holder, const SavedOperand& saved) {
  if (holder == nullptr || saved.member.empty()) return ComPtr<IUnknown>::Share(holder);
  auto group = QueryPtr<IZGroup>(holder);
  const ZMemberRoadmap path(platform::Utf8ToUtf16(saved.member));
  ComPtr<IUnknown> member;
  if (!group || FAILED(group->GetMember(&path, IID_IUnknown, reinterpret_cast<void**>(member.Out())))) return {};
  return member;
}

// The pointers are borrowed, with no reference added, so a caller that keeps one longer than the
// dimension does must take its own. The list is empty until a loaded dimension has taken its
// elements back.
std::vector<IUnknown*> DimensionElement::measuredElements() const {
  std::vector<IUnknown*> elements;
  for (const ComPtr<IUnknown>& element : elements_) elements.push_back(element.Get());
  return elements;
}

// Names only what is still to be taken back. A member is listed under its owner's id, so two sides
// of rectangle 7 give 7 twice.
std::vector<ElementBase::NamedElement> DimensionElement::NamedElements() const {
  std::vector<NamedElement> named;
  // 0 stands for an element that was no longer filed when it was saved.
  for (const SavedOperand& saved : loadedIds_) {
    if (saved.id != 0) named.push_back({saved.id, "elements"});
  }
  return named;
}

// Runs on the saved ids, so it has to come before TakeBackElements clears them. It stops at the
// first refusal; an empty text means that none was refused.
std::string DimensionElement::RefusedNamedKinds(const std::function<IUnknown*(int)>& loadedElement) const {
  for (const SavedOperand& saved : loadedIds_) {
    if (saved.id == 0) continue;
    const std::string named = "'elements' names " + std::to_string(saved.id);
    const ComPtr<IUnknown> operand = OperandIn(loadedElement(saved.id), saved);
    const ElementBase* element = ElementOf(operand.Get());
    if (element == nullptr) return named + ", which has no member '" + saved.member + "'";
    if (std::string refused = KindRefusedBy(measurement_.kind, *element); !refused.empty()) {
      return named + ", a " + element->KindName() + ": " + refused;
    }
  }
  return {};
}

nlohmann::json DimensionElement::SaveGeometry() const {
  nlohmann::json ids = nlohmann::json::array();
  // At most one of these two loops has anything to write: the live elements, or the ids of a
  // loaded dimension still waiting for them, which go out as they came in. Either way the order
  // matches the picks.
  for (const ComPtr<IUnknown>& element : elements_) ids.push_back(SavedReference(ElementOf(element.Get())));
  for (const SavedOperand& saved : loadedIds_) ids.push_back(OperandJson(saved.id, saved.member));
  // Entry by entry: a braced list would build each pair as a list first.
  nlohmann::json saved(nlohmann::json::value_t::object);
  saved["measures"] = DimensionKindName(measurement_.kind);
  // LoadSaved does not read this back: it works the value out from the points, so the two cannot
  // disagree after a load.
  saved["value"] = MeasuredValue(measurement_);
  saved["points"] = PointsToJson(measurement_.points);
  saved["elements"] = std::move(ids);
  saved["picks"] = PointsToJson(picks_);
  saved["driving"] = driving_;
  saved["secondFlag"] = secondFlag_;
  // Only where a pick was at a key point, so other dimensions stay short.
  if (std::find(atKeyPoints_.begin(), atKeyPoints_.end(), true) != atKeyPoints_.end()) {
    saved["atKeyPoints"] = atKeyPoints_;
  }
  const std::pair<const char*, const std::string*> texts[] = {
      {"prefix", &texts_.prefix},     {"suffix", &texts_.suffix},
      {"superfix", &texts_.superfix}, {"subfix", &texts_.subfix},
      {"upperTolerance", &texts_.upperTolerance}, {"lowerTolerance", &texts_.lowerTolerance},
      {"toleranceClass", &texts_.toleranceClass}, {"override", &texts_.overrideText}};
  for (const auto& [key, text] : texts) {
    if (!text->empty()) saved[key] = *text;
  }
  if (texts_.displayType != kFirstDisplayType) saved["displayType"] = texts_.displayType;
  SavePlacement(placement_, &saved);
  // Compared with the struct's own default, 1, which LoadSaved also starts from. Changing that
  // default would change what files without an axis mean.
  if (options_.axis != DimensionCreationOptions{}.axis) saved["axis"] = options_.axis;
  if (options_.angleOption != 0) saved["angleOption"] = options_.angleOption;
  // Only what differs from a new style's block, so plain dimensions stay short.
  if (nlohmann::json record = SaveDimStyleBlock(parameters_); !record.empty()) saved["record"] = std::move(record);
  return saved;
}

bool DimensionElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  return LoadSaved(geometry, error);
}

bool DimensionElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  return LoadSaved(geometry, error);
}

// Fields are read and checked in locals and the members are set only at the end, so a refused file
// leaves the dimension as it was. The elements themselves are not looked up here; their ids wait
// for TakeBackElements.
template <class Geometry>
bool DimensionElement::LoadSaved(const Geometry& geometry, std::string* error) {
  // Room for each value flat form keeps as a point, while it is looked at.
  nlohmann::json room[3];
  const nlohmann::json* kindName = FieldJson(geometry, "measures", room[0]);
  const std::optional<DimensionKind> kind =
      kindName != nullptr && kindName->is_string() ? DimensionKindNamed(kindName->get<std::string>()) : std::nullopt;
  if (!kind) {
    *error = "'measures' must name what the dimension measures (length, radius, distance ...)";
    return false;
  }
  Measurement measurement{*kind, {}};
  std::vector<Point2d> picks;
  if (!PointsFromJson(geometry, "points", &measurement.points, error) || !PointsFromJson(geometry, "picks", &picks, error)) {
    return false;
  }
  if (!IsMeasurement(measurement)) {
    *error = "'points' are not the points of a " + std::string(DimensionKindName(*kind)) + " dimension";
    return false;
  }
  const nlohmann::json* ids = FieldJson(geometry, "elements", room[0]);
  std::vector<SavedOperand> loadedIds;
  if (ids == nullptr || !ids->is_array() || ids->size() > kMaxOperands) {
    *error = "'elements' must list the ids of at most 3 elements";
    return false;
  }
  for (const nlohmann::json& entry : *ids) {
    // A member entry has exactly the two keys. With two keys but no id, as in {"member": "top",
    // "x": 1}, `id` falls back to the whole entry, an object, which IsElementId refuses.
    const bool named = entry.is_object() && entry.size() == 2 && entry.contains("member") && entry["member"].is_string() &&
                       !entry["member"].get<std::string>().empty();
    const nlohmann::json& id = named && entry.contains("id") ? entry["id"] : entry;
    if ((entry.is_object() && !named) || !IsElementId(id)) {
      *error = "'elements' must list element ids, or {\"id\": ID, \"member\": NAME} for a member of one";
      return false;
    }
    loadedIds.push_back({static_cast<int>(id.get<std::int64_t>()), named ? entry["member"].get<std::string>() : ""});
  }
  // MeasuredOperands pairs elements and picks by index, so a file with fewer picks than elements
  // would have it read past the end.
  if (picks.size() != loadedIds.size()) {
    *error = "'picks' must hold one point for each of the 'elements'";
    return false;
  }
  // All false unless the file says otherwise, matching SaveGeometry, which leaves the field out
  // when no pick was at a key point.
  std::vector<bool> atKeyPoints(picks.size(), false);
  if (const nlohmann::json* saved = FieldJson(geometry, "atKeyPoints", room[1]); saved != nullptr) {
    if (!saved->is_array() || saved->size() != picks.size() ||
        !std::all_of(saved->begin(), saved->end(), [](const nlohmann::json& each) { return each.is_boolean(); })) {
      *error = "'atKeyPoints' must hold true or false for each of the 'elements'";
      return false;
    }
    for (std::size_t i = 0; i < picks.size(); ++i) atKeyPoints[i] = (*saved)[i].get<bool>();
  }
  bool driving = false;
  bool secondFlag = false;
  DimensionTexts texts;
  if (!FlagFromJson(geometry, "driving", &driving, error) || !FlagFromJson(geometry, "secondFlag", &secondFlag, error) ||
      !TextFromJson(geometry, "prefix", &texts.prefix, error) || !TextFromJson(geometry, "suffix", &texts.suffix, error) ||
      !TextFromJson(geometry, "superfix", &texts.superfix, error) ||
      !TextFromJson(geometry, "subfix", &texts.subfix, error) ||
      !TextFromJson(geometry, "upperTolerance", &texts.upperTolerance, error) ||
      !TextFromJson(geometry, "lowerTolerance", &texts.lowerTolerance, error) ||
      !TextFromJson(geometry, "toleranceClass", &texts.toleranceClass, error) ||
      !TextFromJson(geometry, "override", &texts.overrideText, error)) {
    return false;
  }
  if (const nlohmann::json* type = FieldJson(geometry, "displayType", room[0]); type != nullptr) {
    // Compared in 64 bits before the cast to LONG: 4294967297 is refused here, where a cast first
    // would have made it 1.
    if (!type->is_number_integer() || type->get<std::int64_t>() < kFirstDisplayType ||
        type->get<std::int64_t>() > kLastDisplayType) {
      *error = "'displayType' must be a whole number from 1 to 7";
      return false;
    }
    texts.displayType = static_cast<LONG>(type->get<std::int64_t>());
  }
  DimensionPlacement placement;
  if (!LoadPlacement(geometry, &placement, error)) return false;
  DimensionCreationOptions options;
  // Both pointers are still read after the second lookup, so each needs its own room. Slot 0 can
  // serve again because the display type has been copied out by now.
  const nlohmann::json* axis = FieldJson(geometry, "axis", room[0]);
  const nlohmann::json* angleOption = FieldJson(geometry, "angleOption", room[1]);
  if ((axis != nullptr && (!axis->is_number_integer() || *axis < 1 || *axis > 3)) ||
      (angleOption != nullptr && (!angleOption->is_number_integer() || *angleOption < 0 || *angleOption > 1))) {
    *error = "'axis' must be 1, 2 or 3 and 'angleOption' 0 or 1";
    return false;
  }
  if (axis != nullptr) options.axis = axis->get<LONG>();
  if (angleOption != nullptr) options.angleOption = angleOption->get<SHORT>();
  // The record holds only the differences from a new style's block, so loading must start from
  // that block; without a record it is used as it is.
  DimStyleBlock parameters = NewDimStyleBlock();
  if (const nlohmann::json* record = FieldJson(geometry, "record", room[2]);
      record != nullptr && !LoadDimStyleBlock(*record, &parameters, error)) {
    return false;
  }
  // Nothing from here on can refuse the file. The held value comes from the saved points, and
  // elements_ is emptied because the new ids stand for them now.
  measurement_ = std::move(measurement);
  heldValue_ = MeasuredValue(measurement_);
  elements_.clear();
  picks_ = std::move(picks);
  atKeyPoints_ = std::move(atKeyPoints);
  loadedIds_ = std::move(loadedIds);
  driving_ = driving;
  secondFlag_ = secondFlag;
  texts_ = std::move(texts);
  placement_ = placement;
  options_ = options;
  parameters_ = parameters;
  return true;
}

// Gives the stored measurement without measuring again, so after a change to the elements it is
// the old value until Remeasure has run.
HRESULT DimensionElement::GetValue(double* value) { return GiveValue(MeasuredValue(measurement_), value); }

HRESULT DimensionElement::GetDriving(BOOL* driving) {
  if (driving == nullptr) return E_POINTER;
  *driving = driving_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT DimensionElement::SetSecondFlag(BOOL on) {
  secondFlag_ = on != 0;
  return S_OK;
}

HRESULT DimensionElement::GetSecondFlag(BOOL* on) {
  if (on == nullptr) return E_POINTER;
  *on = secondFlag_ ? TRUE : FALSE;
  return S_OK;
}

HRESULT DimensionElement::GetSubType(SHORT* subType) {
  if (subType == nullptr) return E_POINTER;
  switch (measurement_.kind) {
    case DimensionKind::kRadius:
    case DimensionKind::kSecondRadius:
      *subType = 2;
      break;
    case DimensionKind::kLineAngle:
    case DimensionKind::kAngleBetween:
    case DimensionKind::kThreeElementAngle:
      *subType = 3;
      break;
    // An arc can be told only from the element itself, so a loaded dimension whose elements are
    // not yet taken back answers 5 for an arc too.
    case DimensionKind::kDiameter: {
      // An arc's diameter and a circle's differ by what was measured.
      const ElementBase* element = elements_.empty() ? nullptr : ElementOf(elements_.front().Get());
      *subType = element != nullptr && std::string_view(element->KindName()) == "arc" ? 4 : 5;
      break;
    }
    case DimensionKind::kArcLength:
      *subType = 6;
      break;
    case DimensionKind::kArcSweep:
      *subType = 7;
      break;
    default:
      *subType = 1;
      break;
  }
  return S_OK;
}

HRESULT DimensionElement::SetJog(BOOL jog) {
  placement_.jog = jog != 0;
  return S_OK;
}

HRESULT DimensionElement::GetJog(BOOL* jog) {
  if (jog == nullptr) return E_POINTER;
  *jog = placement_.jog ? TRUE : FALSE;
  return S_OK;
}

HRESULT DimensionElement::SetDisplayType(LONG type) {
  if (type < kFirstDisplayType || type > kLastDisplayType) return E_INVALIDARG;
  texts_.displayType = type;
  return S_OK;
}

HRESULT DimensionElement::GetDisplayType(LONG* type) {
  if (type == nullptr) return E_POINTER;
  *type = texts_.displayType;
  return S_OK;
}

HRESULT DimensionElement::PlaceAt(double x, double y, LONG reserved1, LONG reserved2, LONG) {
  // A NaN or infinity in the placement would carry on into the drawn curves and has no form in
  // JSON, so it is stopped here. The last argument is accepted and ignored.
  if (reserved1 != 0 || reserved2 != 0 || !std::isfinite(x) || !std::isfinite(y)) return E_INVALIDARG;
  PlaceThrough(measurement_, Point2d{x, y}, &placement_);
  return S_OK;
}

HRESULT DimensionElement::PlaceJogAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) {
  return PlaceAt(x, y, reserved1, reserved2, modifier);
}

HRESULT DimensionElement::PlaceJogPointAt(double x, double y, LONG reserved1, LONG reserved2, LONG) {
  if (reserved1 != 0 || reserved2 != 0 || !std::isfinite(x) || !std::isfinite(y)) return E_INVALIDARG;
  PlaceJogPoint(measurement_, Point2d{x, y}, &placement_);
  return S_OK;
}

HRESULT DimensionElement::GetDimensionRange(Range2d* range) {
  if (range == nullptr) return E_POINTER;
  *range = Range();
  return S_OK;
}

HRESULT DimensionElement::SetText(BSTR text, std::string* kept) {
  const std::string wanted = text != nullptr ? platform::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : "";
  // Counted in UTF-8 bytes, as LoadSaved does, so a text kept here loads again: 1400 characters of
  // three bytes make 4200 and are refused. `kept` is untouched then.
  if (wanted.size() > kMaxTextBytes) return E_INVALIDARG;
  *kept = wanted;
  return S_OK;
}

HRESULT DimensionElement::GiveText(const std::string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  const std::u16string wide = platform::Utf8ToUtf16(text);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  // An empty text still gives a non-null BSTR, so null here means that memory ran out. The caller
  // frees the string with SysFreeString.
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace host
