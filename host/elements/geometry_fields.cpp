// The flat form of saved geometry, and its JSON.
#include "host/elements/geometry_fields.h"

#include <algorithm>
#include <bit>

namespace host {
namespace {

bool IsPointCoordinate(const nlohmann::json& value) { return !value.is_structured(); }

// The usual scalars of a look are compared as they are held, without the
// JSON library's general comparison.
bool Identical(const nlohmann::json& a, const nlohmann::json& b) {
  using Json = nlohmann::json;
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::number_float:
      return std::bit_cast<std::uint64_t>(*a.get_ptr<const double*>()) ==
             std::bit_cast<std::uint64_t>(*b.get_ptr<const double*>());
    case Json::value_t::number_unsigned:
      return *a.get_ptr<const Json::number_unsigned_t*>() == *b.get_ptr<const Json::number_unsigned_t*>();
    case Json::value_t::number_integer:
      return *a.get_ptr<const Json::number_integer_t*>() == *b.get_ptr<const Json::number_integer_t*>();
    case Json::value_t::string:
      return *a.get_ptr<const std::string*>() == *b.get_ptr<const std::string*>();
    default:
      return a == b;
  }
}

void Indent(std::string& text, unsigned count) { text.append(count, ' '); }

// The keys of a geometry are short and most differ in length or first
// letter: told apart so before the library's comparison is called.
bool SameKey(std::string_view held, std::string_view key) {
  return held.size() == key.size() && (key.empty() || (held.front() == key.front() && held == key));
}

}  // namespace

void GeometryFields::Clear() {
  if (whole_) wholeValue_ = nullptr;
  whole_ = false;
  count_ = 0;
}

nlohmann::json& GeometryFields::SetWhole() {
  count_ = 0;
  whole_ = true;
  return wholeValue_;
}

void GeometryFields::Assign(const nlohmann::json& geometry) {
  if (!geometry.is_object()) {
    SetWhole() = geometry;
    return;
  }
  Clear();
  for (const auto& [key, value] : geometry.items()) {
    if (value.is_array() && value.size() == 2 && IsPointCoordinate(value[0]) && IsPointCoordinate(value[1])) {
      SetPoint(key, nlohmann::json(value[0]), nlohmann::json(value[1]));
    } else {
      SetValue(key) = value;
    }
  }
}

GeometryFields::Field& GeometryFields::FieldOf(std::string_view key) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (SameKey(fields_[i].key, key)) return fields_[i];
  }
  if (count_ == fields_.size()) fields_.emplace_back();
  Field& field = fields_[count_++];
  // Elements of a kind name their fields alike: the room often has the key.
  if (!SameKey(field.key, key)) field.key.assign(key);
  return field;
}

nlohmann::json& GeometryFields::SetValue(std::string_view key) {
  return FieldOf(key).AsValue();  // every caller gives it a value
}

void GeometryFields::SetPoint(std::string_view key, nlohmann::json&& x, nlohmann::json&& y) {
  FieldOf(key).TakePoint(x, y);
}

const GeometryFields::Field* GeometryFields::Find(std::string_view key) const {
  if (whole_) return nullptr;
  for (std::size_t i = 0; i < count_; ++i) {
    if (SameKey(fields_[i].key, key)) return &fields_[i];
  }
  return nullptr;
}

bool GeometryFields::SameAs(const GeometryFields& other) const {
  if (whole_ || other.whole_ || count_ != other.count_) return false;
  for (std::size_t i = 0; i < count_; ++i) {
    const Field& a = fields_[i];
    const Field& b = other.fields_[i];
    if (a.key != b.key || a.shape != b.shape || !Identical(a.value, b.value) ||
        (a.shape == Shape::kPoint && !Identical(a.y, b.y))) {
      return false;
    }
  }
  return true;
}

nlohmann::json GeometryFields::ToJson() const {
  if (whole_) return wholeValue_;
  nlohmann::json geometry(nlohmann::json::value_t::object);
  for (std::size_t i = 0; i < count_; ++i) {
    const Field& field = fields_[i];
    geometry[field.key] =
        field.shape == Shape::kPoint ? nlohmann::json::array({field.value, field.y}) : field.value;
  }
  return geometry;
}

void GeometryFields::Write(Writer& writer, std::string& text, unsigned indent) const {
  if (whole_) {
    writer.dump(wholeValue_, true, false, 2, indent);
    return;
  }
  if (count_ == 0) {
    text += "{}";
    return;
  }
  // A JSON object's keys come out sorted.
  const Field* sorted[16];
  std::vector<const Field*> many;
  const Field** order = sorted;
  if (count_ > std::size(sorted)) {
    many.resize(count_);
    order = many.data();
  }
  for (std::size_t i = 0; i < count_; ++i) order[i] = &fields_[i];
  std::sort(order, order + count_, [](const Field* a, const Field* b) { return a->key < b->key; });
  text += "{\n";
  for (std::size_t i = 0; i < count_; ++i) {
    const Field& field = *order[i];
    Indent(text, indent + 2);
    WriteJsonText(writer, text, field.key);
    text += ": ";
    if (field.shape == Shape::kPoint) {
      text += "[\n";
      Indent(text, indent + 4);
      writer.dump(field.value, true, false, 2, indent + 4);
      text += ",\n";
      Indent(text, indent + 4);
      writer.dump(field.y, true, false, 2, indent + 4);
      text += '\n';
      Indent(text, indent + 2);
      text += ']';
    } else {
      writer.dump(field.value, true, false, 2, indent + 2);
    }
    text += i + 1 < count_ ? ",\n" : "\n";
  }
  Indent(text, indent);
  text += '}';
}

void WriteJsonText(GeometryFields::Writer& writer, std::string& text, std::string_view value) {
  // What the writer leaves as it is: printable ASCII but the quote and the backslash.
  const auto plain = [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; };
  if (!std::all_of(value.begin(), value.end(), plain)) {
    writer.dump(nlohmann::json(value), false, false, 0);
    return;
  }
  text += '"';
  text += value;
  text += '"';
}

}  // namespace host
