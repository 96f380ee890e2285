// Reading a drawing's features back: everything is checked, and the 2D
// elements made, before the drawing changes; restoring then files the
// features, their sets and profiles as the feature command makes them.
#include <algorithm>
#include <cmath>

#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/comkit/object_for_owner.h"
#include "host/dispatchkit/call_by_name.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/element_base.h"
#include "host/elements/element_kinds.h"
#include "host/partdoc/feature_file.h"
#include "host/partdoc/part_class_ids.h"
#include "host/partdoc/part_document.h"
#include "host/partdoc/part_environment_classes.h"
#include "host/partdoc/profile_element.h"
#include "host/partdoc/profile_set_element.h"
#include "host/partdoc/ref_axis.h"
#include "host/styles/style_file.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zassoc/relation.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// Far above what a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxEntries = 100'000;

// The upper bound is the largest 32-bit signed value, so the later cast to int loses nothing. A
// number written as 3.0 is not an integer to nlohmann and is refused.
bool IsWholeNumber(const nlohmann::json& value, std::int64_t lowest) {
  return value.is_number_integer() && value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= 0x7FFFFFFF;
}

// A point of three finite numbers.
bool ReadPoint3d(const nlohmann::json& value, Point3d* point) {
  if (!value.is_array() || value.size() != 3) return false;
  // Read into a local array first, so the caller's point changes only when all three numbers are
  // good.
  double read[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return false;
    read[i] = value[i].get<double>();
  }
  *point = {read[0], read[1], read[2]};
  return true;
}

// When the second end is bad the first is already stored, so a caller must drop the axis on false,
// as both callers do.
bool ReadAxis(const nlohmann::json& value, SavedAxis* axis) {
  return value.is_array() && value.size() == 2 && ReadPoint3d(value[0], &axis->start) &&
         ReadPoint3d(value[1], &axis->end);
}

bool SameEnds(const RefAxis& axis, const SavedAxis& saved) {
  // Exact comparison, with no tolerance: it is meant for ends saved from the same axis, and
  // nlohmann writes doubles so that they read back unchanged. Direction counts, so an axis from A
  // to B does not match one from B to A.
  const auto same = [](const Point3d& a, const Point3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  return same(axis.start(), saved.start) && same(axis.end(), saved.end);
}

// A missing key, another kind of value and too long a list all fail alike; exactly 100000 entries
// still pass. The limit holds for each list by itself, not for the file as a whole.
bool IsList(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_array() && found->size() <= kMaxEntries;
}

// A list of `size` numbers, when the entry is there.
bool ReadNumbers(const nlohmann::json& set, const char* key, std::size_t size,
                 std::optional<std::vector<double>>* numbers) {
  const auto found = set.find(key);
  // An absent entry is fine and leaves numbers empty; false is kept for an entry that is there but
  // damaged.
  if (found == set.end()) return true;
  if (!found->is_array() || found->size() != size) return false;
  // Collected apart, so numbers is set only once the whole list has passed.
  std::vector<double> read;
  for (const nlohmann::json& value : *found) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
    read.push_back(value.get<double>());
  }
  *numbers = std::move(read);
  return true;
}

bool ReadHoleParameters(const nlohmann::json& set, std::optional<HoleParameterValues>* parameters) {
  const auto found = set.find("holeParameters");
  // The object as a whole may be missing, but once it is there every field must be too.
  if (found == set.end()) return true;
  if (!found->is_object()) return false;
  // Takes 0 up to the largest 32-bit signed value. A null pointer stands for a missing key and is
  // refused like a bad value.
  const auto whole = [](const nlohmann::json* value, LONG* field) {
    if (value == nullptr || !value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > 0x7FFFFFFF) {
      return false;
    }
    *field = static_cast<LONG>(value->get<std::int64_t>());
    return true;
  };
  const auto size = [](const nlohmann::json* value, double* field) {
    // Asking for "not at least zero" instead of "below zero" makes a NaN fail too; infinity is
    // left to isfinite.
    if (value == nullptr || !value->is_number() || !(value->get<double>() >= 0.0) ||
        !std::isfinite(value->get<double>())) {
      return false;
    }
    *field = value->get<double>();
    return true;
  };
  // Turns a missing key into null, so the two checks above cover absence and bad values in one
  // test.
  const auto entry = [&](const char* key) -> const nlohmann::json* {
    const auto value = found->find(key);
    return value == found->end() ? nullptr : &*value;
  };
  HoleParameterValues values;
  for (const HoleWholeField& field : kHoleWholeFields) {
    if (!whole(entry(field.key), &(values.*field.field))) return false;
  }
  for (const HoleSizeField& field : kHoleSizeFields) {
    if (!size(entry(field.key), &(values.*field.field))) return false;
  }
  // The length is tested before any entry is indexed. The checks also store: the series and the
  // length are filled in by the condition itself, the middle word after it. So [2, -5, 1.5] is
  // accepted, while [-2, 5, 1.5] is refused for its negative series.
  const nlohmann::json* thread = entry("thread");
  // The second word is the host's own and may be any whole number.
  if (thread == nullptr || !thread->is_array() || thread->size() != 3 || !whole(&(*thread)[0], &values.thread.series) ||
      !(*thread)[1].is_number_integer() || (*thread)[1].get<std::int64_t>() < -0x80000000LL ||
      (*thread)[1].get<std::int64_t>() > 0x7FFFFFFF || !size(&(*thread)[2], &values.thread.lengthInDiameters)) {
    return false;
  }
  values.thread.reserved = static_cast<LONG>((*thread)[1].get<std::int64_t>());
  *parameters = values;
  return true;
}

// Returns the reason for a refusal, or an empty string on success; made is set only on success.
// The kind creates a blank element, which then takes its look and geometry from the entry.
std::string ReadElement(const nlohmann::json& entry, ComPtr<IUnknown>* made) {
  const ElementKind* kind =
      entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
          ? FindElementKind(entry["kind"].get<std::string>())
          : nullptr;
  if (kind == nullptr) return "unknown 'kind'";
  ComPtr<IUnknown> object = kind->create();
  ElementBase* element = ElementOf(object.Get());
  std::string reason;
  if (!entry.contains("style") || !ReadLook(entry["style"], &element->style(), &reason) ||
      !entry.contains("geometry") || !element->LoadGeometry(entry["geometry"], &reason)) {
    // An empty reason means that a key was missing, since no reader ran to explain; otherwise the
    // reader's own words go out.
    return reason.empty() ? "'style' and 'geometry' are needed" : reason;
  }
  *made = std::move(object);
  return {};
}

std::string ReadProfile(const nlohmann::json& entry, SavedProfile* profile) {
  if (!entry.is_object() || !IsList(entry, "elements")) return "'elements' must be a list";
  const auto plane = entry.find("plane");
  // A missing plane and a null one mean the same and leave the name empty.
  if (plane != entry.end() && !plane->is_null()) {
    // A value that is not text becomes an empty name, which the next test refuses.
    const std::string name = plane->is_string() ? plane->get<std::string>() : std::string();
    if (name != "Top" && name != "Front" && name != "Right") return "'plane' must be \"Top\", \"Front\", \"Right\" or null";
    profile->plane = name;
  }
  // Indexing a const object needs the key to exist, which the IsList test at the top ensures.
  for (std::size_t i = 0; i < entry["elements"].size(); ++i) {
    const nlohmann::json& saved = entry["elements"][i];
    ComPtr<IUnknown> element;
    std::string reason = ReadElement(saved, &element);
    // The id is looked up only after the element was read, when the entry is known to be an
    // object.
    const auto id = reason.empty() ? saved.find("id") : saved.end();
    if (reason.empty() && (id == saved.end() || !IsWholeNumber(*id, 1))) reason = "'id' must be a whole number from 1";
    if (!reason.empty()) return "element " + std::to_string(i + 1) + ": " + reason;
    profile->elements.push_back(std::move(element));
    // ids[i] belongs to elements[i]: RestoreProfile walks both by one index, so they must grow
    // together.
    profile->ids.push_back(static_cast<int>(id->get<std::int64_t>()));
  }
  return {};
}

std::string ReadProfileSet(const nlohmann::json& entry, SavedProfileSet* set) {
  if (!entry.is_object() || !IsList(entry, "profiles")) return "'profiles' must be a list";
  // Absent patterns pass, whatever the feature's type; only a present one of the wrong length or
  // content is refused.
  if (!ReadNumbers(entry, "rectangularPattern", 4, &set->rectangularPattern) ||
      !ReadNumbers(entry, "circularPattern", 2, &set->circularPattern)) {
    return "'rectangularPattern' must be four numbers and 'circularPattern' two";
  }
  if (!ReadHoleParameters(entry, &set->holeParameters)) {
    return "'holeParameters' must give every hole property, none negative, and the thread as [series, word, "
           "length]";
  }
  for (std::size_t i = 0; i < entry["profiles"].size(); ++i) {
    SavedProfile profile;
    if (std::string reason = ReadProfile(entry["profiles"][i], &profile); !reason.empty()) {
      // Each level puts its own position, counted from 1, before the reason from below, giving for
      // example "feature 2: profile set 1: profile 1: element 3: unknown 'kind'".
      return "profile " + std::to_string(i + 1) + ": " + reason;
    }
    set->profiles.push_back(std::move(profile));
  }
  return {};
}

std::string ReadFeature(const nlohmann::json& entry, SavedFeature* feature) {
  if (!entry.is_object()) return "must be an object";
  const auto type = entry.find("type");
  // The same range as FeatureTypeName's table, so each loaded feature has a caption.
  if (type == entry.end() || !type->is_number_integer() || type->get<std::int64_t>() < 1 ||
      type->get<std::int64_t>() > 9) {
    return "'type' must be a whole number from 1 to 9";
  }
  feature->type = static_cast<LONG>(type->get<std::int64_t>());
  const auto done = entry.find("done");
  if (done == entry.end() || !done->is_boolean()) return "'done' must be true or false";
  feature->done = done->get<bool>();
  if (!IsList(entry, "profileSets")) return "'profileSets' must be a list";
  for (std::size_t i = 0; i < entry["profileSets"].size(); ++i) {
    SavedProfileSet set;
    if (std::string reason = ReadProfileSet(entry["profileSets"][i], &set); !reason.empty()) {
      return "profile set " + std::to_string(i + 1) + ": " + reason;
    }
    feature->sets.push_back(std::move(set));
  }
  // Null and a missing key both mean that the feature has no axis.
  if (const auto axis = entry.find("referenceAxis"); axis != entry.end() && !axis->is_null()) {
    SavedAxis read{};
    if (!ReadAxis(*axis, &read)) return "'referenceAxis' must be null or its two ends, three numbers each";
    feature->referenceAxis = read;
  }
  return {};
}

IUnknown* PlaneNamed(const PartDocument& part, const std::string& name) {
  const BasePlanes& planes = part.planes();
  // Anything but "Top" and "Front" falls to the right plane. That is enough because ReadProfile
  // admits just the three names and RestoreProfile does not ask for an empty one. The returned
  // pointer is not counted; it relies on the part's planes.
  ProfilePlane* plane = name == "Top" ? planes.top.Get() : name == "Front" ? planes.front.Get() : planes.right.Get();
  return plane->Unknown();
}

// One helper serves the settings, counts and type included, so a count of 3 goes out as the double
// 3.0.
VARIANT Number(double value) {
  VARIANT v;
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

// What the set's profiles collection keeps for the feature's commands.
void RestoreSettings(IUnknown* set, LONG type, const SavedProfileSet& saved) {
  // A set whose collection no one made had none to save.
  if (!saved.rectangularPattern && !saved.circularPattern && !saved.holeParameters) return;
  ComPtr<IDispatch> profiles;
  // If the collection cannot be made the settings are left out, and the rest of the feature is
  // still restored.
  if (FAILED(CreateObjectForOwner(catalogue::CLSID_ProfilesCollection, set, profiles.Out()))) return;
  const auto put = [&](const char16_t* member, VARIANT value) {
    dispatchkit::CallByName(profiles.Get(), member, {value}, nullptr, true);
  };
  // The same two properties that the feature command sets when it starts a feature, here put
  // before the pattern values and parameters.
  put(u"FeatureType", Number(type));
  put(u"CheckKind", Number(type));
  if (const auto& values = saved.rectangularPattern) {
    dispatchkit::CallByName(profiles.Get(), u"SetRectangularPattern",
                            {Number((*values)[0]), Number((*values)[1]), Number((*values)[2]), Number((*values)[3])},
                            nullptr);
  }
  if (const auto& values = saved.circularPattern) {
    dispatchkit::CallByName(profiles.Get(), u"SetCircularPattern", {Number((*values)[0]), Number((*values)[1])},
                            nullptr);
  }
  if (saved.holeParameters) {
    // This reference keeps the parameters alive through the put below, since the variant only
    // borrows the pointer.
    auto parameters = HoleParameters::Create(*saved.holeParameters);
    VARIANT object;
    object.vt = VT_UNKNOWN;
    object.punkVal = parameters->Unknown();
    put(u"FeatureParameters", object);
  }
}

// Files the profile in the drawing, gives it a 2D content document as a named member, fills that
// with the saved elements, ties the profile to its plane and at last adds it to the set. The
// elements were made while reading, so nothing in the file is checked here any more.
void RestoreProfile(Document& drawing, const PartDocument& part, IZGroup& set, const SavedProfile& saved) {
  auto profile = ProfileElement::Create();
  drawing.AddObject(profile->Unknown(), nullptr, kRootGroupOwner, nullptr);
  ComPtr<IUnknown> content;
  ZCoCreateInstance(CLSID_Profile2d, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                    reinterpret_cast<void**>(content.Out()));
  // Null when no content document came back; the profile is then restored without elements.
  if (Document* drawn = DocumentIfIdentity(content.Get())) {
    drawing.AddObject(content.Get(), nullptr, kRootGroupOwner, nullptr);
    const ZMemberRoadmap path(kProfileContentName);
    profile->AddMember(content.Get(), &path);
    for (std::size_t i = 0; i < saved.elements.size(); ++i) {
      // Filed under its saved id; the features' own objects go on numbering where they were.
      const int running = drawing.nextId();
      // The drawing's counter is lent to the element and put back after filing: with 41 next and a
      // saved id of 7, the element gets 7 and the next object of the drawing's own still gets 41.
      drawing.SetNextId(saved.ids[i]);
      drawn->AddObject(saved.elements[i].Get(), nullptr, nullptr, nullptr);
      drawing.SetNextId(running);
      AttachSavedLook(drawn->styleManager(), *ElementOf(saved.elements[i].Get()));
    }
    // Comes after the loop, so that relationships read from the file find all the profile's
    // elements in place.
    if (saved.restoreContent) saved.restoreContent(*drawn);
  }
  // A profile on no plane gets no relation, and saving it again gives null for its plane.
  if (!saved.plane.empty()) {
    // Makes the profile depend on the plane. The plane's name is kept nowhere else on the profile:
    // PlaneName finds it again through this relation when the drawing is saved.
    CreateAssocRelation(nullptr, 0, profile->Unknown(), &CLSID_ProfileElement, kProfileRecomputeRoutine,
                        "%<r%>r%n", PlaneNamed(part, saved.plane), &IZProfilePlane::iid, profile->Unknown(),
                        &kProfileOutputIID, 0);
  }
  AddAssocObject(profile->Unknown());
  set.AddMember(profile->Unknown(), nullptr);
}

}  // namespace

// Reads and checks the whole list without touching a drawing. On false the list may still hold the
// features before the damaged one, so a caller has to go by the result and not by what the list
// contains.
bool ReadFeatures(const nlohmann::json& file, std::vector<SavedFeature>* features, std::string* error) {
  features->clear();
  const auto saved = file.find("features");
  // No list is a good file without features, not an error.
  if (saved == file.end()) return true;
  if (!IsList(file, "features")) {
    *error = "'features' must be a list of at most 100000 features";
    return false;
  }
  for (std::size_t i = 0; i < saved->size(); ++i) {
    SavedFeature feature;
    if (std::string reason = ReadFeature((*saved)[i], &feature); !reason.empty()) {
      *error = "feature " + std::to_string(i + 1) + ": " + reason;
      return false;
    }
    features->push_back(std::move(feature));
  }
  std::vector<int> ids = SavedElementIds(*features);
  // Sorting brings equal ids together: 5, 9, 5 becomes 5, 5, 9, and the search for equal
  // neighbours stops at the first 5. This compares the profiles' elements with each other only,
  // across all features; ids used elsewhere in the drawing are not looked at.
  std::sort(ids.begin(), ids.end());
  if (const auto twice = std::adjacent_find(ids.begin(), ids.end()); twice != ids.end()) {
    *error = "element id " + std::to_string(*twice) + " is used by two elements of the profiles";
    return false;
  }
  return true;
}

// Works like ReadFeatures: a missing list is fine, and after a false the axes read so far may
// remain in the list.
bool ReadReferenceAxes(const nlohmann::json& file, std::vector<SavedAxis>* axes, std::string* error) {
  axes->clear();
  const auto saved = file.find("referenceAxes");
  if (saved == file.end()) return true;
  if (!IsList(file, "referenceAxes")) {
    *error = "'referenceAxes' must be a list of at most 100000 axes";
    return false;
  }
  for (std::size_t i = 0; i < saved->size(); ++i) {
    SavedAxis axis{};
    if (!ReadAxis((*saved)[i], &axis)) {
      *error = "reference axis " + std::to_string(i + 1) + ": must be its two ends, three numbers each";
      return false;
    }
    axes->push_back(axis);
  }
  return true;
}

std::vector<int> SavedElementIds(const std::vector<SavedFeature>& features) {
  std::vector<int> ids;
  for (const SavedFeature& feature : features) {
    for (const SavedProfileSet& set : feature.sets) {
      for (const SavedProfile& profile : set.profiles) ids.insert(ids.end(), profile.ids.begin(), profile.ids.end());
    }
  }
  return ids;
}

void RestoreReferenceAxes(Document& drawing, const std::vector<SavedAxis>& axes) {
  // Leaves a drawing without saved axes untouched; its part is not even asked for.
  if (axes.empty()) return;
  PartDocument& part = PartDocumentOf(drawing);
  for (const SavedAxis& axis : axes) {
    const ComPtr<RefAxis> made = RefAxis::Create(axis.start, axis.end);
    part.AddAxis(ComPtr<IUnknown>::Share(made->Unknown()));
  }
}

void RestoreFeatures(Document& drawing, const std::vector<SavedFeature>& features) {
  if (features.empty()) return;
  PartDocument& part = PartDocumentOf(drawing);
  const std::vector<int> ids = SavedElementIds(features);
  // Moves the counter past the highest saved id, so new objects cannot take an id that an element
  // is still to get. With 12 next and ids up to 30 it goes on at 31; with 50 next it stays at 50.
  if (!ids.empty()) drawing.SetNextId(std::max(drawing.nextId(), *std::max_element(ids.begin(), ids.end()) + 1));
  for (const SavedFeature& saved : features) {
    // The same call as the feature command's, so a loaded feature joins the part as a newly
    // started one does.
    ComPtr<Feature> feature = part.AddFeature(saved.type);
    if (saved.done) feature->MarkDone();
    if (const std::optional<SavedAxis>& axis = saved.referenceAxis) {
      // The part's own axis when it has one of those ends, so both name one axis.
      ComPtr<IUnknown> kept;
      for (const ComPtr<IUnknown>& partAxis : part.axes()) {
        const auto* made = dynamic_cast<const RefAxis*>(QueryPtr<IZRefAxis>(partAxis.Get()).Get());
        // The first axis with equal ends wins, even when the part has several such axes.
        if (made != nullptr && SameEnds(*made, *axis)) {
          kept = partAxis;
          break;
        }
      }
      // An axis that matches none of the part's is made for this feature alone and is not added to
      // the part's list.
      if (!kept) kept = ComPtr<IUnknown>::Share(RefAxis::Create(axis->start, axis->end)->Unknown());
      feature->SetReferenceAxis(kept.Get());
    }
    for (const SavedProfileSet& savedSet : saved.sets) {
      auto set = ProfileSetElement::Create();
      // The set joins its feature before it is filled; its profiles and settings are then added in
      // place.
      feature->AddMember(set->Unknown(), nullptr);
      for (const SavedProfile& profile : savedSet.profiles) RestoreProfile(drawing, part, *set.Get(), profile);
      // Settings go to the set by its own collection, so each set of a feature keeps its own
      // pattern and parameters.
      RestoreSettings(set->Unknown(), saved.type, savedSet);
    }
  }
  // One recompute at the end covers every relation between profiles and planes made above, once
  // all of them exist.
  RecomputeAssociations();
}

}  // namespace host
