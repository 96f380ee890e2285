// Writing and reading the document's dimension styles.
#include "host/styles/dimension_style_file.h"

#include "host/styles/style_manager.h"

namespace host {
namespace {

// Far above the styles a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxDimensionStyles = 10'000;

}  // namespace

// The list keeps the manager's order. Active is decided by comparing object addresses, so a style
// is marked only when it is the very object the manager holds as active.
nlohmann::json SaveDimensionStyles(const StyleManager& manager) {
  nlohmann::json saved = nlohmann::json::array();
  for (const ComPtr<DimensionStyle>& style : manager.dimensionStyles()) {
    saved.push_back({{"name", style->name()},
                     {"active", style.Get() == manager.activeDimensionStyle()},
                     {"record", SaveDimStyleBlock(style->block())}});
  }
  return saved;
}

bool ReadDimensionStyles(const nlohmann::json& saved, SavedDimensionStyles* styles, std::string* error) {
  if (!saved.is_array() || saved.size() > kMaxDimensionStyles) {
    *error = "'dimensionStyles' must be a list of at most 10000 dimension styles";
    return false;
  }
  // Everything is gathered in this local and moved to *styles only after the last entry passes, so
  // a failure leaves the caller's value as it was.
  SavedDimensionStyles read;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const nlohmann::json& entry = saved[i];
    const std::string where = "dimension style " + std::to_string(i + 1) + ": ";
    // An entry that is no object gets end() for all three lookups; the test below then stops at
    // the missing name before any iterator is dereferenced. A missing 'active' is allowed and
    // means not active.
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto active = entry.is_object() ? entry.find("active") : entry.end();
    const auto record = entry.is_object() ? entry.find("record") : entry.end();
    if (name == entry.end() || !name->is_string() || !IsStyleName(name->get<std::string>()) ||
        (active != entry.end() && !active->is_boolean()) || record == entry.end()) {
      *error = where + "needs a name of 1 to 260 characters, a record and 'active' true or false";
      return false;
    }
    for (const ComPtr<DimensionStyle>& before : read.styles) {
      if (before->name() == name->get<std::string>()) {
        *error = where + "the name '" + before->name() + "' is used twice";
        return false;
      }
    }
    DimStyleBlock block{};
    std::string reason;
    if (!LoadDimStyleBlock(*record, &block, &reason)) {
      *error = where + reason;
      return false;
    }
    read.styles.push_back(DimensionStyle::Create(name->get<std::string>(), block));
    if (active != entry.end() && active->get<bool>()) {
      if (read.active != nullptr) {
        *error = where + "only one dimension style can be active";
        return false;
      }
      // A plain pointer is enough because read.styles keeps the reference; moving the vector moves
      // the ComPtrs, not the style objects, so it still points to the same style afterwards.
      read.active = read.styles.back().Get();
    }
  }
  *styles = std::move(read);
  return true;
}

}  // namespace host
