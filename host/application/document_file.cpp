// Writing and reading the document file.
#include "host/application/document_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "host/application/document_stream.h"
#include "host/application/element_entries.h"
#include "host/application/loaded_elements.h"
#include "host/application/member_file.h"
#include "host/application/profile_content_file.h"
#include "host/application/sheets_file.h"
#include "host/attributes/attribute_sets.h"
#include "host/dimensions/dimension_recompute.h"
#include "host/elements/boundary_recompute.h"
#include "host/elements/element_base.h"
#include "host/partdoc/feature_file.h"
#include "host/partdoc/part_document_file.h"
#include "host/prefs/preferences_file.h"
#include "host/relations/relations_file.h"
#include "host/styles/dimension_style_file.h"
#include "host/styles/style_file.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_group.h"

namespace host {
namespace {

// Turns a document into JSON and back. Saving either builds one JSON value or writes text element
// by element, and both ways take the entries other than the elements from SaveAllButElements.
// Loading from a JSON value or from a stream fills an ElementEntries and ends in FinishLoading.
// That function reads every section into local variables and returns at the first refusal; only
// after the last check does it close the document and restore the sections, elements before the
// things that refer to them.
constexpr const char* kFormat = "sketch-document/1";
// LoadPreferenceSet's refusal spells this number out, so the two must change together.
constexpr std::size_t kMaxPreferences = 100'000;

// The document's own options, in the order they were first written; a
// document without any keeps the file free of them.
nlohmann::json SavePreferenceSet(const PreferenceValues& values) {
  nlohmann::json saved = nlohmann::json::array();
  for (const PreferenceValues::Entry& entry : values.entries()) {
    nlohmann::json value = PreferenceValueToJson(entry.value);
    value["key"] = platform::Utf16ToUtf8(entry.key);
    saved.push_back(std::move(value));
  }
  return saved;
}

// Reads every entry into `values` (empty at the start), or answers why not.
std::string LoadPreferenceSet(const nlohmann::json& saved, PreferenceValues& values) {
  if (!saved.is_array() || saved.size() > kMaxPreferences) {
    return "'preferences' must be a list of at most 100000 values";
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const nlohmann::json& entry = saved[i];
    // Places are counted from 1 in messages: the entry at index 0 is reported as "preference 1: ".
    const std::string where = "preference " + std::to_string(i + 1) + ": ";
    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
        entry["key"].get<std::string>().empty()) {
      return where + "needs a 'key' that is a text";
    }
    VARIANT value{};
    std::string reason = PreferenceValueFromJson(entry, &value);
    // Set runs only when the conversion gave no reason, so a half-read value is not stored.
    if (reason.empty() && FAILED(values.Set(platform::Utf8ToUtf16(entry["key"].get<std::string>()), value))) {
      reason = "cannot be kept";
    }
    // Reached after a failure as well as a success, which is why the reason is kept until here:
    // returning earlier would leak what the VARIANT owns.
    VariantClear(&value);
    if (!reason.empty()) return where + reason;
  }
  return {};
}

// Entry by entry: a braced list would build each pair as a list first.
nlohmann::json SaveElement(const ElementBase& element, const SheetNumbers& sheets) {
  // An owner that is not an element gives null here and is written as kRootOwner.
  const ElementBase* owner = ElementOf(element.owner());
  nlohmann::json saved(nlohmann::json::value_t::object);
  saved["id"] = element.id();
  saved["kind"] = element.KindName();
  saved["owner"] = owner != nullptr ? owner->id() : kRootOwner;
  // The key is left out for an element without a sheet number; loading turns its absence into -1
  // and then sets no sheet.
  if (const std::optional<int> sheet = sheets.Of(element)) saved["sheet"] = *sheet;
  saved["style"] = SaveLook(element.style());
  saved["geometry"] = element.SaveGeometry();
  if (nlohmann::json attributes = SaveAttributeSetsOf(element); !attributes.is_null()) {
    saved["attributes"] = std::move(attributes);
  }
  return saved;
}

// Every entry of the file but the element list.
nlohmann::json SaveAllButElements(const Document& document) {
  nlohmann::json file = {{"format", kFormat}, {"nextId", document.nextId()}};
  if (const PreferenceValues& preferences = document.preferenceSet().values(); preferences.Count() > 0) {
    file["preferences"] = SavePreferenceSet(preferences);
  }
  // Styles are written only when the document has some of its own; on loading, the absence of the
  // key makes FinishLoading reset the style manager.
  if (HasStylesOfItsOwn(document.styleManager())) file["styles"] = SaveStyles(document.styleManager());
  if (nlohmann::json dimensionStyles = SaveDimensionStyles(document.styleManager()); !dimensionStyles.empty()) {
    file["dimensionStyles"] = std::move(dimensionStyles);
  }
  SavePartDocument(document, file, SaveProfileContent);
  SaveRelationships(document, file);
  SaveNamedMembers(document, file);
  SaveSheets(document, file);
  return file;
}

using Writer = GeometryFields::Writer;

// With == a NaN would not even equal itself, and a look holding one would be dumped anew for each
// element.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The form of std::equal with both ends makes lists of different lengths unequal instead of
// reading past the shorter one.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](double x, double y) { return SameBits(x, y); });
}

// The dump of the look the last element had: most elements share a few
// looks, and one is written as the next has it. Doubles are told apart by
// their bits, since -0 and 0 are written differently.
class LookText {
 public:
  // The reference is to the kept text, which the next call with a different look overwrites, so
  // the caller must copy it before asking again.
  const std::string& Of(const ElementStyle& look) {
    if (!known_ || look.name != look_.name || look.color != look_.color || look.dashType != look_.dashType ||
        look.fill != look_.fill || !SameBits(look.width, look_.width) ||
        !SameBits(look.dashLengths, look_.dashLengths)) {
      look_ = look;
      known_ = true;
      // The writer appends to the string, so the previous look's text has to go first. The 6
      // passed to dump is the indent the look starts at inside an element: its fields land at 8
      // spaces and its closing brace at 6.
      text_.clear();
      Writer(nlohmann::detail::output_adapter<char, std::string>(text_), ' ', nlohmann::json::error_handler_t::strict)
          .dump(SaveLook(look), true, false, 2, 6);
    }
    return text_;
  }

 private:
  bool known_ = false;
  ElementStyle look_;
  std::string text_;
};

// The room WriteElement reuses from one element to the next.
struct ElementWriting {
  explicit ElementWriting(const Document& document) : sheets(document) {}
  GeometryFields geometry;
  LookText look;
  SheetNumbers sheets;
};

// SaveElement's dump from an indent of four, written field by field into
// the text the writer writes to.
void WriteElement(const ElementBase& element, ElementWriting& room, Writer& writer, std::string& text) {
  GeometryFields& geometry = room.geometry;
  const ElementBase* owner = ElementOf(element.owner());
  // The room is shared by all elements of a save; without this, fields of the element before would
  // be written again.
  geometry.Clear();
  element.SaveGeometryFields(geometry);
  // Fields follow in sorted key order, attributes, geometry, id, kind, owner, sheet, style,
  // because a JSON object dumps its keys sorted. A field added to SaveElement must be added here
  // at its sorted place, or the text no longer equals SaveDocument's dump.
  text += "{\n      ";
  if (const nlohmann::json attributes = SaveAttributeSetsOf(element); !attributes.is_null()) {
    text += "\"attributes\": ";
    // The writer appends to the same string as the += lines, so the order of the statements is the
    // order of the output.
    writer.dump(attributes, true, false, 2, 6);
    text += ",\n      ";
  }
  text += "\"geometry\": ";
  geometry.Write(writer, text, 6);
  text += ",\n      \"id\": ";
  writer.dump(nlohmann::json(element.id()), false, false, 0);
  text += ",\n      \"kind\": ";
  WriteJsonText(writer, text, element.KindName());
  text += ",\n      \"owner\": ";
  writer.dump(nlohmann::json(owner != nullptr ? owner->id() : kRootOwner), false, false, 0);
  if (const std::optional<int> sheet = room.sheets.Of(element)) {
    text += ",\n      \"sheet\": ";
    writer.dump(nlohmann::json(*sheet), false, false, 0);
  }
  text += ",\n      \"style\": ";
  text += room.look.Of(element.style());
  text += "\n    }";
}

// Both ways of saving walk the elements through this function, so they write the same ones in the
// same filing order.
template <class EachElement>
void ForEachSavedElement(const Document& document, EachElement each) {
  for (const ComPtr<IUnknown>& filed : document.filed()) {
    // Only elements are saved so far.
    if (const ElementBase* element = ElementOf(filed.Get())) each(*element);
  }
}

// Everything but the elements checked and, when all is good, the document
// replaced by the file's content.
bool FinishLoading(Document& document, const nlohmann::json& file, ElementEntries& entries, std::string* error) {
  // end() stands for "no such entry" also when the file is not an object; the comparison with
  // end() below then refuses it before the iterator is dereferenced.
  const auto format = file.is_object() ? file.find("format") : file.end();
  if (format == file.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    *error = std::string("not a document file (the format must be \"") + kFormat + "\")";
    return false;
  }
  // An ElementEntries that never saw StartList is not listed, so a file without "elements", or
  // with something other than a list there, is refused here. The number in the message repeats
  // kMaxElements of element_entries.cpp.
  if (!entries.listed() || entries.tooMany()) {
    *error = "'elements' must be a list of at most 10000000 elements";
    return false;
  }
  // The refusal was found while the entries were read but is reported only now, so a wrong format
  // or an overlong list is named first.
  if (!entries.refusal().empty()) {
    *error = entries.refusal();
    return false;
  }
  std::vector<LoadedElement>& loaded = entries.loaded();
  const LoadedIds& byId = entries.byId();
  if (std::string reason = CheckHolding(loaded, byId); !reason.empty()) {
    *error = std::move(reason);
    return false;
  }
  const auto nextId = file.find("nextId");
  // "nextId" may be absent. When present it must exceed the highest element id and fit an int,
  // since it is cast to one at the end: with a highest id of 12, 12 is refused and 13 passes.
  if (nextId != file.end() && (!nextId->is_number_integer() || nextId->get<std::int64_t>() <= entries.highestId() ||
                               nextId->get<std::int64_t>() > 0x7FFFFFFF)) {
    *error = "'nextId' must be above every element id";
    return false;
  }
  PreferenceValues preferences;
  if (const auto options = file.find("preferences"); options != file.end()) {
    if (std::string reason = LoadPreferenceSet(*options, preferences); !reason.empty()) {
      *error = reason;
      return false;
    }
  }
  const auto savedStyles = file.find("styles");
  SavedStyles styles;
  if (savedStyles != file.end() && !ReadStyles(*savedStyles, &styles, error)) return false;
  SavedDimensionStyles dimensionStyles;
  if (const auto saved = file.find("dimensionStyles");
      saved != file.end() && !ReadDimensionStyles(*saved, &dimensionStyles, error)) {
    return false;
  }
  std::vector<ComPtr<Part>> parts;
  if (!ReadPartDocument(file, &parts, error)) return false;
  std::vector<SavedFeature> features;
  if (!ReadFeatures(file, &features, error) || !ReadProfileContents(file, features, error)) return false;
  // Elements inside profiles share one range of ids with the document's own. An id 7 in both is
  // refused, and so is a "nextId" of 7 when a profile holds element 7.
  for (const int id : SavedElementIds(features)) {
    if (byId.Contains(id)) {
      *error = "element id " + std::to_string(id) + " is used by an element and an element of a profile";
      return false;
    }
    if (nextId != file.end() && nextId->get<std::int64_t>() <= id) {
      *error = "'nextId' must be above every element id";
      return false;
    }
  }
  std::vector<SavedAxis> axes;
  if (!ReadReferenceAxes(file, &axes, error)) return false;
  std::vector<ComPtr<Relationship>> relationships;
  // Turns a saved id into the object made for it, or null for an unknown id. Relationships and
  // named members need this because the elements are not yet filed in the document.
  const auto loadedElement = [&](int id) -> IUnknown* {
    const std::size_t* found = byId.Find(id);
    return found != nullptr ? loaded[*found].object.Get() : nullptr;
  };
  if (!ReadRelationships(file, loadedElement, &relationships, error)) return false;
  std::vector<NamedMember> members;
  if (!ReadNamedMembers(file, loadedElement, &members, error)) return false;
  SavedSheets sheets;
  if (!ReadSheets(file, &sheets, error)) return false;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    // This check has to wait until the sheets are read. With two sheets, 0 and 1 pass and 2 is
    // refused. The size is cast to int because -1, which marks an element without a sheet, would
    // become a huge number in an unsigned comparison and be refused.
    if (loaded[i].sheet >= static_cast<int>(sheets.names.size())) {
      *error = ElementAt(i, loaded[i].id) + "'sheet' must be the place of a sheet in 'sheets', from 0";
      return false;
    }
  }
  // Everything checked: only now does the document change.
  document.Close();
  RestorePartDocument(document, std::move(parts));
  PreferenceValues& kept = document.preferenceSet().values();
  // Cleared first, so that no option of the earlier content outlives the load when the file does
  // not name it.
  kept.Clear();
  for (const PreferenceValues::Entry& entry : preferences.entries()) kept.Set(entry.key, entry.value);
  if (savedStyles != file.end()) {
    ApplyStyles(document.styleManager(), styles);
  } else {
    document.styleManager().Reset();
  }
  // Runs for a file without "dimensionStyles" too, and then passes on the default-constructed
  // SavedDimensionStyles.
  document.styleManager().SetDimensionStyles(std::move(dimensionStyles.styles), dimensionStyles.active);
  // An element's saved sheet is a place in the file's list; this vector turns that place into the
  // id the sheet has in the document.
  const std::vector<int> sheetIds = RestoreSheets(document, sheets);
  document.ReserveFiling(loaded.size());
  std::vector<ElementBase*> filed;
  filed.reserve(loaded.size());
  SavedLookAttacher looks(document.styleManager());
  for (const LoadedElement& each : loaded) {
    // The counter is set to the saved id just before the element is filed, so that it is numbered
    // as in the file: entries with ids 5 and 3 get 5 and 3, whatever their order.
    document.SetNextId(each.id);
    document.AddObject(each.object.Get(), nullptr, nullptr, nullptr);
    if (each.sheet >= 0) each.element->SetSheet(sheetIds[static_cast<std::size_t>(each.sheet)]);
    looks.Attach(*each.element);
    filed.push_back(each.element);
  }
  // Owners are set in a second pass because an owner may stand later in the file than its member,
  // and all elements are filed by now.
  for (const std::size_t index : MembersBeforeOwners(loaded, byId)) {
    // An owner that is a group takes the element back as its member.
    const LoadedElement& each = loaded[index];
    // Find's result is used directly, so each index walked here must belong to an element whose
    // owner is among the loaded ids.
    IUnknown* owner = loaded[*byId.Find(each.owner)].object.Get();
    const auto group = QueryPtr<IZGroup>(owner);
    // When the owner is no group, or the group does not take the member, the element still gets
    // its owner through the plain pointer.
    if (!group || FAILED(group->AddMember(each.object.Get(), nullptr))) {
      each.element->SetOwnerPointer(owner);
    }
  }
  // The objects of the features are numbered on from the elements, the same
  // way at every load, so that a saved file reads back to the same ids.
  document.SetNextId(entries.highestId() + 1);
  // Relationships and named members were bound to the loaded objects during the checks, so they
  // are restored only once those objects are in the document.
  RestoreRelationships(document, relationships);
  RestoreNamedMembers(document, members);
  RelateLoadedDimensions(document, filed);
  RelateLoadedBoundaries(document, filed);
  RestoreReferenceAxes(document, axes);
  RestoreFeatures(document, features);
  // Taking the larger value keeps the saved counter without falling below numbers given out during
  // the restore: a saved 40 wins over a current 25, while a current 45 stays. Ids of elements
  // deleted before the save are thus not given out again.
  if (nextId != file.end()) document.SetNextId(std::max(document.nextId(), static_cast<int>(nextId->get<std::int64_t>())));
  return true;
}

}  // namespace

nlohmann::json SaveDocument(const Document& document) {
  nlohmann::json elements = nlohmann::json::array();
  const SheetNumbers sheets(document);
  ForEachSavedElement(document, [&](const ElementBase& element) { elements.push_back(SaveElement(element, sheets)); });
  nlohmann::json file = SaveAllButElements(document);
  // Added last, yet dumped at its sorted place among the keys, which is what SaveDocumentText
  // reproduces by hand.
  file["elements"] = std::move(elements);
  return file;
}

std::string SaveDocumentText(const Document& document) {
  // Keys are written sorted, as in a whole dump: those before "elements",
  // then the list, one entry at a time, indented as a dump indents it, then
  // the rest.
  constexpr std::size_t kBytesPerElement = 512;  // about what an entry takes, so the text rarely grows
  nlohmann::json rest = SaveAllButElements(document);
  nlohmann::json before(nlohmann::json::value_t::object);
  // Relies on the keys being walked in sorted order: "dimensionStyles" moves to the front part,
  // while "format" and "nextId" stay in the rest. erase returns the following entry, so the loop
  // has no step of its own.
  for (auto entry = rest.begin(); entry != rest.end() && entry.key() < "elements";) {
    before[entry.key()] = std::move(*entry);
    entry = rest.erase(entry);
  }
  std::string text;
  text.reserve(document.filed().size() * kBytesPerElement);
  text = "{\n";
  if (!before.empty()) {
    const std::string head = before.dump(2);
    text.append(head, 2, head.size() - 4);  // without its "{\n" and "\n}"
    text += ",\n";
  }
  text += "  \"elements\": [";
  // The strict handler throws on text that is not valid UTF-8, as a plain dump does by default.
  Writer writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ', nlohmann::json::error_handler_t::strict);
  ElementWriting room(document);
  const char* separator = "\n    ";
  ForEachSavedElement(document, [&](const ElementBase& element) {
    text += separator;
    separator = ",\n    ";
    WriteElement(element, room, writer, text);
  });
  // The separator also tells whether an element was written: it starts with a comma only after the
  // first one. An empty list therefore closes at once as "[]", the way a dump writes it.
  if (*separator == ',') text += "\n  ";
  text += "],\n";
  // The rest holds at least "format" and "nextId", which sort after "elements", so there is always
  // an entry to follow the comma written above.
  text.append(rest.dump(2), 2);  // after its "{\n"
  text += '\n';
  return text;
}

bool LoadDocument(Document& document, const nlohmann::json& file, std::string* error) {
  ElementEntries entries;
  // Without a list, StartList is not called and FinishLoading refuses the file.
  if (const auto saved = file.is_object() ? file.find("elements") : file.end(); saved != file.end() && saved->is_array()) {
    entries.StartList();
    ElementEntry each;
    for (const nlohmann::json& entry : *saved) {
      each.Assign(entry);
      entries.Read(each);
      // Further entries would only be counted, and the file is refused anyway.
      if (entries.tooMany()) break;
    }
  }
  return FinishLoading(document, file, entries, error);
}

TextLoad LoadDocumentText(Document& document, std::istream& text, std::string* error) {
  ElementEntries entries;
  nlohmann::json rest;
  // Returns without setting the error text, so a caller must tell this case by the result; the
  // document is unchanged.
  if (!ReadDocumentStream(text, entries, &rest)) return TextLoad::kNotJson;
  return FinishLoading(document, rest, entries, error) ? TextLoad::kLoaded : TextLoad::kRefused;
}

}  // namespace host
