// Writing and reading a drawing's sheets with their setups.
#include "host/application/sheets_file.h"

#include <cmath>
#include <set>

#include "host/zengine/document.h"

namespace host {
namespace {

// Turns a drawing's sheets and their setups into JSON and back. The place of a sheet in the saved
// list is its number: SheetNumbers gives it for an element while saving, and RestoreSheets returns
// the new sheet ids in the same order for looking it up again. ReadSheets checks the whole list
// into a SavedSheets without touching a document, and RestoreSheets then builds the sheets from
// it. A drawing whose sheets are the default ones writes nothing, and reading accepts that.
constexpr const char* kWorkingKind = "working";
constexpr const char* kBackgroundKind = "background";
// The refusal in ReadSheets spells this number out, so the two must change together.
constexpr std::size_t kMaxSheets = 10'000;

// Keys and the order inside 'scale' and 'margins' must match ReadSheet, which fills the fields by
// position. Two numbers in braces become a JSON list, while a pair that starts with a text becomes
// a key with its value.
nlohmann::json SaveSheet(const Sheet& sheet) {
  const SheetSetupValues& setup = sheet.setup();
  return {{"name", platform::Utf16ToUtf8(sheet.name())},
          {"kind", sheet.kind() == SheetKind::kWorking ? kWorkingKind : kBackgroundKind},
          {"width", setup.width},
          {"height", setup.height},
          {"sizeMode", setup.sizeMode},
          {"scaleMode", setup.scaleMode},
          {"scale", {setup.scaleSheetValue, setup.scaleDrawingValue}},
          {"margins", {setup.topMargin, setup.leftMargin, setup.rightMargin, setup.bottomMargin}},
          {"units", setup.unitsIndex},
          {"precision", setup.precisionIndex}};
}

// Whole numbers are taken as well, 3 as 3.0. On false `number` is left as it was.
bool ReadNumber(const nlohmann::json& value, double* number) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
  *number = value.get<double>();
  return true;
}

// Refuses 2.0, which JSON holds as a floating number, and tests the range in 64 bits before
// narrowing to LONG. The range is symmetric, so -2147483648 is refused although a LONG can hold
// it.
bool ReadWhole(const nlohmann::json& sheet, const char* key, LONG* number) {
  const auto found = sheet.find(key);
  if (found == sheet.end() || !found->is_number_integer() || found->get<std::int64_t>() < -0x7FFFFFFF ||
      found->get<std::int64_t>() > 0x7FFFFFFF) {
    return false;
  }
  *number = static_cast<LONG>(found->get<std::int64_t>());
  return true;
}

// The list must have exactly as many items as there are targets, filled in order. When a later
// item is refused the earlier targets are already written; ReadSheets drops the whole setup then.
bool ReadNumbers(const nlohmann::json& sheet, const char* key, std::initializer_list<double*> numbers) {
  const auto found = sheet.find(key);
  if (found == sheet.end() || !found->is_array() || found->size() != numbers.size()) return false;
  std::size_t i = 0;
  for (double* number : numbers) {
    if (!ReadNumber((*found)[i++], number)) return false;
  }
  return true;
}

// One entry of the list, or the reason it is refused.
std::string ReadSheet(const nlohmann::json& sheet, std::u16string* name, bool* background, SheetSetupValues* setup) {
  if (!sheet.is_object()) return "must be an object";
  const auto savedName = sheet.find("name");
  if (savedName == sheet.end() || !savedName->is_string() || savedName->get_ref<const std::string&>().empty()) {
    return "needs a 'name' that is a text";
  }
  *name = platform::Utf8ToUtf16(savedName->get_ref<const std::string&>());
  const auto kind = sheet.find("kind");
  if (kind == sheet.end() || !kind->is_string() || (*kind != kWorkingKind && *kind != kBackgroundKind)) {
    return "needs a 'kind' of \"working\" or \"background\"";
  }
  *background = *kind == kBackgroundKind;
  const auto width = sheet.find("width");
  const auto height = sheet.find("height");
  // The order matters: both keys are known to be there before they are read, and both values are
  // read before their signs are tested. Zero is allowed.
  if (width == sheet.end() || height == sheet.end() || !ReadNumber(*width, &setup->width) ||
      !ReadNumber(*height, &setup->height) || setup->width < 0 || setup->height < 0) {
    return "needs a 'width' and a 'height' of at least 0";
  }
  if (!ReadWhole(sheet, "sizeMode", &setup->sizeMode) || !ReadWhole(sheet, "scaleMode", &setup->scaleMode) ||
      !ReadWhole(sheet, "units", &setup->unitsIndex) || !ReadWhole(sheet, "precision", &setup->precisionIndex)) {
    return "needs whole numbers 'sizeMode', 'scaleMode', 'units' and 'precision'";
  }
  if (!ReadNumbers(sheet, "scale", {&setup->scaleSheetValue, &setup->scaleDrawingValue})) {
    return "needs a 'scale' of two numbers, sheet value and drawing value";
  }
  if (!ReadNumbers(sheet, "margins", {&setup->topMargin, &setup->leftMargin, &setup->rightMargin, &setup->bottomMargin})) {
    return "needs 'margins' of four numbers: top, left, right, bottom";
  }
  return {};
}

}  // namespace

// Lists the ids in the order SaveSheets writes the sheets, working ones first and the background
// last, so that an index here is the place in the file. With two working sheets they are 0 and 1,
// and the background is 2. Default sheets leave the list empty.
SheetNumbers::SheetNumbers(const Document& document) {
  const DrawingSheets& sheets = document.sheets();
  if (sheets.AreDefault()) return;
  for (const ComPtr<Sheet>& sheet : sheets.working()) ids_.push_back(sheet->id());
  ids_.push_back(sheets.background().id());
}

// No number for default sheets, as the file then has no list to point into. An element whose sheet
// is not in the list gets 0, the first working sheet.
std::optional<int> SheetNumbers::Of(const DocumentFiling& element) const {
  if (ids_.empty()) return std::nullopt;
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == element.sheet()) return static_cast<int>(i);
  }
  return 0;
}

void SaveSheets(const Document& document, nlohmann::json& file) {
  const DrawingSheets& sheets = document.sheets();
  if (sheets.AreDefault()) return;
  nlohmann::json saved = nlohmann::json::array();
  for (const ComPtr<Sheet>& sheet : sheets.working()) saved.push_back(SaveSheet(*sheet.Get()));
  // The background goes last, as in SheetNumbers; another order would put elements on the wrong
  // sheets.
  saved.push_back(SaveSheet(sheets.background()));
  file["sheets"] = std::move(saved);
  file["activeSheet"] = platform::Utf16ToUtf8(sheets.active().name());
}

// Everything is gathered in `read` and moved to `sheets` only at the end, so a refusal leaves the
// caller's value unchanged. It is unchanged too when the file has neither key.
bool ReadSheets(const nlohmann::json& file, SavedSheets* sheets, std::string* error) {
  const auto saved = file.find("sheets");
  const auto active = file.find("activeSheet");
  if (saved == file.end() && active == file.end()) return true;
  // Also refuses an 'activeSheet' that comes without 'sheets'.
  if (saved == file.end() || !saved->is_array() || saved->size() > kMaxSheets) {
    *error = "'sheets' must be a list of at most 10000 sheets";
    return false;
  }
  SavedSheets read;
  // Cleared so that index i in both lists is entry i of the file, which `background` and `active`
  // rely on.
  read.names.clear();
  read.setups.clear();
  std::set<std::u16string> working;
  std::size_t backgrounds = 0;
  for (std::size_t i = 0; i < saved->size(); ++i) {
    std::u16string name;
    bool background = false;
    SheetSetupValues setup;
    std::string reason = ReadSheet((*saved)[i], &name, &background, &setup);
    // The insertion comes last in the condition, so only a readable working sheet's name enters
    // the set. The background may share its name with a working sheet.
    if (reason.empty() && !background && !working.insert(name).second) reason = "its name is another working sheet's";
    if (!reason.empty()) {
      *error = "sheet " + std::to_string(i + 1) + ": " + reason;
      return false;
    }
    if (background) {
      ++backgrounds;
      read.background = i;
    }
    read.names.push_back(std::move(name));
    read.setups.push_back(setup);
  }
  // An empty list is refused here, as is a second background.
  if (backgrounds != 1 || working.empty()) {
    *error = "'sheets' must hold one background sheet and at least one working sheet";
    return false;
  }
  const std::u16string activeName =
      active != file.end() && active->is_string() ? platform::Utf8ToUtf16(active->get_ref<const std::string&>()) : u"";
  bool found = false;
  for (std::size_t i = 0; i < read.names.size() && !found; ++i) {
    // The background is passed over because it may bear the same name; among working sheets the
    // name is unique, so the first match is the only one.
    if (i != read.background && read.names[i] == activeName) {
      read.active = i;
      found = true;
    }
  }
  if (!found) {
    *error = "'activeSheet' must be the name of a working sheet";
    return false;
  }
  *sheets = std::move(read);
  return true;
}

// Builds every sheet first and puts them into the document in one Replace. The ids come back in
// file order, background included: an element saved with sheet 2 belongs on the sheet with
// `ids[2]`. `saved.active` must be the index of an entry, since `active` is dereferenced at the
// end.
std::vector<int> RestoreSheets(Document& document, const SavedSheets& saved) {
  DrawingSheets& sheets = document.sheets();
  std::vector<ComPtr<Sheet>> working;
  ComPtr<Sheet> background;
  std::vector<int> ids;
  Sheet* active = nullptr;
  for (std::size_t i = 0; i < saved.names.size(); ++i) {
    const bool isBackground = i == saved.background;
    ComPtr<Sheet> sheet = sheets.MakeSheet(saved.names[i], isBackground ? SheetKind::kBackground : SheetKind::kWorking);
    sheet->setup() = saved.setups[i];
    ids.push_back(sheet->id());
    // Taken before the moves below, which leave `sheet` empty; the object itself lives on in
    // `working`.
    if (i == saved.active) active = sheet.Get();
    if (isBackground) {
      background = std::move(sheet);
    } else {
      working.push_back(std::move(sheet));
    }
  }
  sheets.Replace(std::move(working), std::move(background), *active);
  return ids;
}

}  // namespace host
