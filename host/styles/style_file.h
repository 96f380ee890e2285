// The document's styles in its saved file: the look of every named line
// style and of the active style, and the look each element is saved with.
// Reading checks a whole entry before anything changes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/styles/element_style.h"

namespace host {

class StyleManager;
class StyleUser;

nlohmann::json SaveLook(const ElementStyle& look);
// false with the reason when the record is not a look this host wrote.
bool ReadLook(const nlohmann::json& saved, ElementStyle* look, std::string* error);

struct SavedStyles {
  std::vector<ElementStyle> named;
  std::vector<std::string> basedOn;  // beside named; empty: based on none
  ElementStyle active;
};

// False while the document has a new document's styles, which its file
// leaves out.
bool HasStylesOfItsOwn(const StyleManager& manager);
nlohmann::json SaveStyles(const StyleManager& manager);
bool ReadStyles(const nlohmann::json& saved, SavedStyles* styles, std::string* error);
// The manager's styles become the saved ones.
void ApplyStyles(StyleManager& manager, const SavedStyles& styles);
// The user takes the named style of its look's name, derived where the
// look differs; a name the document has no style of leaves the look the
// user's own.
void AttachSavedLook(StyleManager& manager, StyleUser& user);

class LineStyle;

// AttachSavedLook for the elements of a file one after another: most have
// the look of the one before, and when that one took its named style as it
// is, they take it too without a derived style made and dropped for each.
class SavedLookAttacher {
 public:
  explicit SavedLookAttacher(StyleManager& manager) : manager_(manager) {}
  void Attach(StyleUser& user);

 private:
  StyleManager& manager_;
  bool plainKnown_ = false;
  ElementStyle plainLook_;
  LineStyle* plainStyle_ = nullptr;  // the manager's, which outlives the attaching
};

}  // namespace host
