// Writing and reading styles and looks in the document file.
#include "host/styles/style_file.h"

#include <cmath>

#include "host/styles/style_manager.h"
#include "host/styles/style_user.h"

namespace host {
namespace {

// Far above the styles a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxStyles = 100'000;

// Numbers written with a fraction, such as 3.0, are not integers to the JSON library and are
// refused. An unsigned value too large for 64 signed bits turns negative in the conversion, so a
// low bound of 0 refuses it.
bool IsWholeIn(const nlohmann::json& value, std::int64_t low, std::int64_t high) {
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

// The size is checked before anything is copied, which also keeps the cast to LONG in range. The
// dash type is an entry of its own that ReadLook checks, so 0 is passed for it here. The output is
// written only on success.
bool ReadDashes(const nlohmann::json& saved, std::vector<double>* dashes) {
  if (!saved.is_array() || saved.size() > static_cast<std::size_t>(kMaxDashLengths)) return false;
  std::vector<double> lengths;
  for (const nlohmann::json& length : saved) {
    if (!length.is_number()) return false;
    lengths.push_back(length.get<double>());
  }
  if (!IsDashPattern(static_cast<LONG>(lengths.size()), lengths.data(), 0)) return false;
  *dashes = std::move(lengths);
  return true;
}

}  // namespace

nlohmann::json SaveLook(const ElementStyle& look) {
  nlohmann::json saved = {{"name", look.name}, {"color", look.color}, {"width", look.width}, {"dash", look.dashType}};
  // Only looks with lengths of their own carry them, so that plain ones stay short.
  if (!look.dashLengths.empty()) saved["dashes"] = look.dashLengths;
  // An absent entry means no fill, which differs from a fill of colour 0.
  if (look.fill) saved["fill"] = *look.fill;
  return saved;
}

bool ReadLook(const nlohmann::json& saved, ElementStyle* look, std::string* error) {
  if (!saved.is_object()) {
    *error = "'style' must be an object";
    return false;
  }
  const auto name = saved.find("name");
  const auto color = saved.find("color");
  const auto width = saved.find("width");
  const auto dash = saved.find("dash");
  const auto dashes = saved.find("dashes");
  const auto fill = saved.find("fill");
  // Gathered aside, as the look must stay untouched until the whole record has passed.
  std::vector<double> lengths;
  // Each entry is compared with end() before it is read, so the order within each pair of tests
  // matters. The highest dash type, 0x7FFF, is also the highest SHORT, and so the casts below lose
  // nothing.
  if (name == saved.end() || !name->is_string() || !IsStyleName(name->get<std::string>()) || color == saved.end() ||
      !IsWholeIn(*color, 0, 0xFFFFFF) || width == saved.end() || !width->is_number() ||
      !IsStyleWidth(width->get<double>()) || dash == saved.end() || !IsWholeIn(*dash, 0, 0x7FFF) ||
      (dashes != saved.end() && !ReadDashes(*dashes, &lengths)) ||
      (fill != saved.end() && !IsWholeIn(*fill, 0, 0xFFFFFF))) {
    *error =
        "'style' needs a name of 1 to 260 characters, a colour 0..0xFFFFFF, a width 0..1000 mm, a dash type "
        "0..32767, at most 6 dash lengths that are not negative (or -1 for the width) and, when filled, a fill "
        "colour 0..0xFFFFFF";
    return false;
  }
  look->name = name->get<std::string>();
  look->color = static_cast<COLORREF>(color->get<std::int64_t>());
  look->width = width->get<double>();
  look->dashType = static_cast<SHORT>(dash->get<std::int64_t>());
  // Without saved dashes this is an empty list, which clears lengths the look held before; the
  // fill is reset in the same way.
  look->dashLengths = std::move(lengths);
  look->fill =
      fill != saved.end() ? std::optional<COLORREF>(static_cast<COLORREF>(fill->get<std::int64_t>())) : std::nullopt;
  return true;
}

// Compares with what StyleManager::Reset makes: one style with the default look and the default
// name, itself active. If Reset gives another look, this must follow. The test of the size comes
// first because front() needs a style to be there. An active style derived from the default one
// counts as the document's own, as the pointers then differ.
bool HasStylesOfItsOwn(const StyleManager& manager) {
  const std::vector<ComPtr<LineStyle>>& named = manager.table().styles();
  ElementStyle fresh;
  fresh.name = kDefaultLineStyleName;
  return named.size() != 1 || !(named.front()->Look() == fresh) || manager.activeLineStyle() != named.front().Get();
}

nlohmann::json SaveStyles(const StyleManager& manager) {
  nlohmann::json named = nlohmann::json::array();
  for (const ComPtr<LineStyle>& style : manager.table().styles()) {
    nlohmann::json saved = SaveLook(style->Look());
    if (!style->basedOn().empty()) saved["basedOn"] = style->basedOn();
    named.push_back(std::move(saved));
  }
  // The active style is saved as a whole look, whether named or derived; ApplyStyles works out
  // again which it was. It must not be null here, so nothing may be saved while the styles are
  // being replaced.
  return {{"line", std::move(named)}, {"active", SaveLook(manager.activeLineStyle()->Look())}};
}

bool ReadStyles(const nlohmann::json& saved, SavedStyles* styles, std::string* error) {
  const auto named = saved.is_object() ? saved.find("line") : saved.end();
  if (named == saved.end() || !named->is_array() || named->empty() || named->size() > kMaxStyles) {
    *error = "'styles' must hold 'line', a list of 1 to 100000 named line styles";
    return false;
  }
  // Everything is read into this and moved to the caller's record at the end, so a failure at any
  // entry leaves that record as it was.
  SavedStyles read;
  for (std::size_t i = 0; i < named->size(); ++i) {
    ElementStyle look;
    std::string reason;
    if (!ReadLook((*named)[i], &look, &reason)) {
      *error = "line style " + std::to_string(i + 1) + ": " + reason;
      return false;
    }
    // Styles are found by name, and a second one of the same name could not be told from the
    // first.
    for (const ElementStyle& before : read.named) {
      if (before.name == look.name) {
        *error = "line style " + std::to_string(i + 1) + ": the name '" + look.name + "' is used twice";
        return false;
      }
    }
    const auto basedOn = (*named)[i].find("basedOn");
    // Only the form of the name is checked. It may name a style that is not in the list, since it
    // is kept as text and not as a link.
    if (basedOn != (*named)[i].end() && (!basedOn->is_string() || !IsStyleName(basedOn->get<std::string>()))) {
      *error = "line style " + std::to_string(i + 1) + ": 'basedOn' must be a style name of 1 to 260 characters";
      return false;
    }
    // A style based on none gets an empty string, so that both lists keep the same index for the
    // same style.
    read.basedOn.push_back(basedOn != (*named)[i].end() ? basedOn->get<std::string>() : std::string());
    read.named.push_back(std::move(look));
  }
  std::string reason;
  const auto active = saved.find("active");
  // The reason stays empty when the entry is missing, which is how the message below tells a
  // missing look from a bad one.
  if (active == saved.end() || !ReadLook(*active, &read.active, &reason)) {
    *error = "the active line style: " + (reason.empty() ? std::string("'active' is needed") : reason);
    return false;
  }
  bool listed = false;
  // ApplyStyles looks the active style up by this name and uses the result without a test.
  for (const ElementStyle& look : read.named) listed = listed || look.name == read.active.name;
  if (!listed) {
    *error = "the active line style '" + read.active.name + "' is not one of the named line styles";
    return false;
  }
  *styles = std::move(read);
  return true;
}

// Expects a record that ReadStyles accepted. The dimension styles are left alone.
void ApplyStyles(StyleManager& manager, const SavedStyles& styles) {
  StyleTable& table = manager.table();
  table.Clear();
  for (std::size_t i = 0; i < styles.named.size(); ++i) {
    const ComPtr<LineStyle> added = table.Add(styles.named[i]);
    if (added && i < styles.basedOn.size()) {
      added->SetBasedOn(platform::Utf8ToUtf16(styles.basedOn[i]).c_str());
    }
  }
  // Giving returns the named style itself when the looks agree, or else a derived one: if "Normal"
  // has width 0.35 and the active look is "Normal" with 0.5, a derived style becomes active. All
  // named styles must be in the table before this.
  manager.SetActiveLineStyle(table.Find(styles.active.name)->Giving(styles.active).Get());
}

void AttachSavedLook(StyleManager& manager, StyleUser& user) { SavedLookAttacher(manager).Attach(user); }

// Remembers a plain pointer to the last named style taken as it is, so the table must not lose
// styles between calls. A derived style is not remembered, because the table holds no reference to
// it that would keep it alive.
void SavedLookAttacher::Attach(StyleUser& user) {
  // The whole look is compared, name included, so a match needs neither the table nor Giving.
  if (plainKnown_ && user.style() == plainLook_) {
    user.UseStyle(plainStyle_);
    return;
  }
  LineStyle* named = manager_.table().Find(user.style().name);
  if (named == nullptr) return;
  const ComPtr<LineStyle> given = named->Giving(user.style());
  user.UseStyle(given.Get());
  // Given as it is, the named style leaves the look as it was saved.
  if (given.Get() == named->NamedStyle()) {
    plainKnown_ = true;
    plainLook_ = user.style();
    plainStyle_ = given.Get();
  }
}

}  // namespace host
