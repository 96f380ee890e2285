// The profile objects are read by member name where their values live in
// the profile automation library (pattern values, feature parameters).
#include "host/partdoc/feature_file.h"

#include "catalogue/class_ids.h"
#include "host/comkit/iz_persist.h"
#include "host/comkit/object_for_owner.h"
#include "host/dispatchkit/call_by_name.h"
#include "host/elements/element_base.h"
#include "host/elements/iz_relation_value.h"
#include "host/partdoc/hole_parameters.h"
#include "host/partdoc/part_document.h"
#include "host/partdoc/profile_element.h"
#include "host/partdoc/ref_axis.h"
#include "host/styles/style_file.h"
#include "host/zassoc/iz_relation_arguments.h"
#include "host/zengine/document.h"
#include "platform/com/bstr.h"

namespace host {
namespace {

// The group's members of the class, in member order.
std::vector<ComPtr<IUnknown>> MembersOfClass(IUnknown* group, const CLSID& clsid) {
  std::vector<ComPtr<IUnknown>> found;
  ComPtr<IEnumUnknown> members;
  const auto asGroup = QueryPtr<IZGroup>(group);
  // A group that cannot be listed gives the same empty result as one without members.
  if (!asGroup || FAILED(asGroup->EnumMembers(members.Out()))) return found;
  ComPtr<IUnknown> member;
  while (members->Next(1, member.Out(), nullptr) == S_OK) {
    const auto persist = QueryPtr<IZPersist>(member.Get());
    CLSID memberClass{};
    // Members that do not tell their class are passed over, not treated as an error.
    if (persist && SUCCEEDED(persist->GetClassID(&memberClass)) && memberClass == clsid) found.push_back(member);
  }
  return found;
}

// The name of the plane the profile's relation reads, or null.
nlohmann::json PlaneName(IUnknown* profile) {
  const auto value = QueryPtr<IZRelationValue>(profile);
  ComPtr<IEnumUnknown> relations;
  // Null is also the answer for a profile whose relations cannot be listed, so the file then shows
  // it on no plane.
  if (!value || FAILED(value->EnumRelations(relations.Out()))) return nullptr;
  ComPtr<IUnknown> relation;
  while (relations->Next(1, relation.Out(), nullptr) == S_OK) {
    ComPtr<IZRelationArgumentEnum> arguments;
    const auto listed = QueryPtr<IZRelationArguments>(relation.Get());
    if (!listed || FAILED(listed->EnumArguments(arguments.Out()))) continue;
    RelationArgument argument{};
    while (arguments->Next(1, &argument, nullptr) == S_OK) {
      // Next hands over a reference with each argument; adopting it here releases it on every way
      // out of the loop body, the continue below included.
      const auto object = ComPtr<IUnknown>::Adopt(argument.object);
      const auto plane = QueryPtr<IZProfilePlane>(object.Get());
      BSTR name = nullptr;
      // The tests run left to right, so GetName is asked only of an input argument that is a
      // plane. When it fails there is no string to free.
      if (argument.flags != kRelationInputFlag || !plane || FAILED(plane->GetName(&name))) continue;
      const std::string text = platform::BstrToUtf8(name);
      SysFreeString(name);
      // The first named input plane ends the search through all relations.
      return text;
    }
  }
  return nullptr;
}

// Gives one profile as its plane, its drawn elements and whatever saveContent adds. A profile
// without 2D content still gets its entry, with an empty element list, so the set's profiles keep
// their number and order.
nlohmann::json SaveProfile(IUnknown* profile, ProfileContentSaver saveContent) {
  nlohmann::json elements = nlohmann::json::array();
  // An object that is not the host's own ProfileElement gives null here and is saved without
  // elements. The queried reference ends with the statement; the caller's reference keeps the
  // element alive.
  const auto* element = dynamic_cast<ProfileElement*>(QueryPtr<IZProfileCheck>(profile).Get());
  if (const Document* drawing = element != nullptr ? element->content() : nullptr) {
    for (const ComPtr<IUnknown>& filed : drawing->filed()) {
      // The content may have objects filed that are not drawn elements; those are left out.
      if (const ElementBase* drawn = ElementOf(filed.Get())) {
        elements.push_back({{"id", drawn->id()},
                            {"kind", drawn->KindName()},
                            {"style", SaveLook(drawn->style())},
                            {"geometry", drawn->SaveGeometry()}});
      }
    }
  }
  nlohmann::json saved = {{"plane", PlaneName(profile)}, {"elements", std::move(elements)}};
  // The saver runs last, when "plane" and "elements" are already in the entry it adds to.
  if (const Document* drawing = element != nullptr ? element->content() : nullptr; drawing != nullptr && saveContent) {
    saveContent(*drawing, saved);
  }
  return saved;
}

// The called member writes straight into the variable, which therefore has to live until the call
// returns.
VARIANT ByReference(double* value) {
  VARIANT v;
  v.vt = VT_BYREF | VT_R8;
  v.pdblVal = value;
  return v;
}

VARIANT ByReference(LONG* value) {
  VARIANT v;
  v.vt = VT_BYREF | VT_I4;
  v.plVal = value;
  return v;
}

// What the set's profiles collection keeps for the feature's commands.
void SaveSettings(IUnknown* profiles, nlohmann::json& set) {
  double spacingA = 0;
  double spacingB = 0;
  LONG countA = 0;
  LONG countB = 0;
  // A getter that fails leaves its entry out of the file, so loading finds no pattern there and
  // not one made of zeros.
  if (SUCCEEDED(dispatchkit::CallByName(profiles, u"GetRectangularPattern",
                                        {ByReference(&spacingA), ByReference(&spacingB), ByReference(&countA),
                                         ByReference(&countB)},
                                        nullptr))) {
    // nlohmann makes a list that starts with a number an array: spacings 20 and 15 with counts 3
    // and 2 become [20.0, 15.0, 3, 2], the four numbers ReadNumbers asks for.
    set["rectangularPattern"] = {spacingA, spacingB, countA, countB};
  }
  double angle = 0;
  LONG count = 0;
  if (SUCCEEDED(dispatchkit::CallByName(profiles, u"GetCircularPattern", {ByReference(&angle), ByReference(&count)},
                                        nullptr))) {
    set["circularPattern"] = {angle, count};
  }
  VARIANT parameters;
  if (FAILED(dispatchkit::CallByName(profiles, u"FeatureParameters", {}, &parameters))) return;
  // The property may hold something else or nothing at all; only an object with the hole interface
  // goes further.
  const auto hole = parameters.vt == VT_UNKNOWN ? QueryPtr<IZHoleParameters>(parameters.punkVal)
                                                : ComPtr<IZHoleParameters>();
  const auto* values = dynamic_cast<HoleParameters*>(hole.Get());
  if (values != nullptr) {
    const HoleParameterValues& held = values->values();
    nlohmann::json& saved = set["holeParameters"];
    // The reader walks the same two tables and demands every key, so a field added to a table is
    // saved at once, and files without it are then refused on loading.
    for (const HoleWholeField& whole : kHoleWholeFields) saved[whole.key] = held.*whole.field;
    for (const HoleSizeField& size : kHoleSizeFields) saved[size.key] = held.*size.field;
    // ReadHoleParameters takes these three by position, so their order must stay.
    saved["thread"] = {held.thread.series, held.thread.reserved, held.thread.lengthInDiameters};
  }
  // Frees what the call left in the variant; hole still holds its own reference.
  VariantClear(&parameters);
}

nlohmann::json SaveProfileSet(IUnknown* set, ProfileContentSaver saveContent) {
  nlohmann::json saved(nlohmann::json::value_t::object);
  nlohmann::json profiles = nlohmann::json::array();
  // Member order becomes the order in the file, and loading adds the profiles back in that order.
  for (const ComPtr<IUnknown>& profile : MembersOfClass(set, CLSID_ProfileElement)) {
    profiles.push_back(SaveProfile(profile.Get(), saveContent));
  }
  saved["profiles"] = std::move(profiles);
  // The collection is read only when some reader made it: none keeps no settings.
  ComPtr<IUnknown> collection;
  if (const auto kept = QueryPtr<IZKeptObjects>(set);
      kept && kept->FindKept(catalogue::CLSID_ProfilesCollection, collection.Out()) == S_OK) {
    SaveSettings(collection.Get(), saved);
  }
  return saved;
}

// The axis's two ends, or null for no axis.
nlohmann::json SaveAxis(IUnknown* axis) {
  // Only the host's own RefAxis gives its ends; another object behind the interface is saved as
  // null, like no axis.
  const auto* made = dynamic_cast<const RefAxis*>(QueryPtr<IZRefAxis>(axis).Get());
  if (made == nullptr) return nullptr;
  const auto point = [](const Point3d& p) { return nlohmann::json{p.x, p.y, p.z}; };
  // An axis from the origin to 50 along z becomes [[0.0, 0.0, 0.0], [0.0, 0.0, 50.0]], the form
  // ReadAxis takes.
  return {point(made->start()), point(made->end())};
}

}  // namespace

void SaveFeatures(const PartDocument& part, nlohmann::json& file, ProfileContentSaver saveContent) {
  if (!part.axes().empty()) {
    nlohmann::json axes = nlohmann::json::array();
    for (const ComPtr<IUnknown>& axis : part.axes()) axes.push_back(SaveAxis(axis.Get()));
    file["referenceAxes"] = std::move(axes);
  }
  // The axes are written above this return, so a part with axes but no features still saves them.
  if (part.features().empty()) return;
  nlohmann::json features = nlohmann::json::array();
  for (const ComPtr<Feature>& feature : part.features()) {
    nlohmann::json sets = nlohmann::json::array();
    for (const ComPtr<IUnknown>& set : MembersOfClass(feature->Unknown(), CLSID_ProfileSetElement)) {
      sets.push_back(SaveProfileSet(set.Get(), saveContent));
    }
    // The caption is there for people reading the file: loading goes by the type number and never
    // looks at it.
    features.push_back({{"type", feature->type()},
                        {"caption", platform::Utf16ToUtf8(FeatureTypeName(feature->type()))},
                        {"done", feature->done()},
                        {"profileSets", std::move(sets)}});
    // The axis is saved by its ends, not as a position in "referenceAxes"; RestoreFeatures finds
    // the part's axis again by comparing them. Without an axis the key is left out.
    if (IUnknown* axis = feature->referenceAxis()) features.back()["referenceAxis"] = SaveAxis(axis);
  }
  file["features"] = std::move(features);
}

}  // namespace host
