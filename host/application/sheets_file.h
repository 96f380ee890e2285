// A drawing's sheets in the document file: "sheets" (each sheet's name,
// kind and setup), "activeSheet" and each element's "sheet" (its place in
// that list). A new drawing's sheets are not written, and a file without
// them loads onto "Sheet1".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/comkit/com_object.h"
#include "host/zengine/sheet.h"

namespace host {

class Document;
class DocumentFiling;

// Where each element's sheet stands in the saved list, for one save.
class SheetNumbers {
 public:
  explicit SheetNumbers(const Document& document);
  // Empty while the drawing has a new drawing's sheets (nothing is written).
  std::optional<int> Of(const DocumentFiling& element) const;

 private:
  std::vector<int> ids_;  // the sheet ids in saved order
};

void SaveSheets(const Document& document, nlohmann::json& file);

// A file's sheets in list order; a file without them has a new drawing's.
struct SavedSheets {
  std::vector<std::u16string> names{u"Sheet1", u"Background"};
  std::vector<SheetSetupValues> setups{SheetSetupValues{}, SheetSetupValues{}};
  std::size_t background = 1;  // the place of the background sheet in the list
  std::size_t active = 0;
};
bool ReadSheets(const nlohmann::json& file, SavedSheets* sheets, std::string* error);
// Replaces the drawing's sheets; answers the ids in list order, to file the
// elements on.
std::vector<int> RestoreSheets(Document& document, const SavedSheets& sheets);

}  // namespace host
