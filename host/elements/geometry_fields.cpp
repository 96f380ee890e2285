// The flat form of saved geometry, and its JSON.
#include "host/elements/geometry_fields.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

template <class Word>
Word WordAt(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The keys of a geometry are short: compared as two words that overlap
// where they fit, without a call.
inline bool SameKey(std::string_view held, std::string_view key) {
  const std::size_t size = key.size();
  if (held.size() != size) return false;
  const char* a = held.data();
  const char* b = key.data();
  if (size >= 8 && size <= 16) {
    return WordAt<std::uint64_t>(a) == WordAt<std::uint64_t>(b) &&
           WordAt<std::uint64_t>(a + size - 8) == WordAt<std::uint64_t>(b + size - 8);
  }
  if (size >= 4 && size < 8) {
    return WordAt<std::uint32_t>(a) == WordAt<std::uint32_t>(b) &&
           WordAt<std::uint32_t>(a + size - 4) == WordAt<std::uint32_t>(b + size - 4);
  }
  if (size > 0 && size < 4) return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
  return held == key;
}

// From the length and the end bytes, which tell most keys of a geometry
// apart; the equal ones are told apart as they are probed.
std::size_t KeyHash(std::string_view key) {
  std::uint64_t hash = key.size();
  if (!key.empty()) {
    hash = hash << 16 | static_cast<std::uint64_t>(static_cast<unsigned char>(key.front())) << 8 |
           static_cast<unsigned char>(key.back());
  }
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32);
}

}  // namespace

void GeometryFields::Clear() {
  if (whole_) wholeValue_ = nullptr;
  whole_ = false;
  EndUse();
}

nlohmann::json& GeometryFields::SetWhole() {
  EndUse();
  whole_ = true;
  return wholeValue_;
}

void GeometryFields::EndUse() {
  order_.clear();
  if (++clearing_ == 0) {  // after four billion clearings, every mark could be taken for a current one
    std::fill(inUseAt_.begin(), inUseAt_.end(), 0);
    clearing_ = 1;
  }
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

inline std::uint32_t GeometryFields::RoomOf(std::string_view key, std::size_t* slot) const {
  if (slots_.empty()) return kNoRoom;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = KeyHash(key) & mask;; at = (at + 1) & mask) {
    const std::uint32_t room = slots_[at];
    if (room == kNoRoom || SameKey(rooms_[room].key, key)) {
      *slot = at;
      return room;
    }
  }
}

std::uint32_t GeometryFields::AddRoom(std::string_view key, std::size_t slot) {
  const auto room = static_cast<std::uint32_t>(rooms_.size());
  rooms_.emplace_back().key.assign(key);
  inUseAt_.push_back(0);
  next_.push_back(kNoRoom);
  if (2 * rooms_.size() <= slots_.size()) {
    slots_[slot] = room;
    return room;
  }
  // At most half full, so that a probe ends soon.
  slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), kNoRoom);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t each = 0; each <= room; ++each) {
    std::size_t at = KeyHash(rooms_[each].key) & mask;
    while (slots_[at] != kNoRoom) at = (at + 1) & mask;
    slots_[at] = each;
  }
  return room;
}

inline GeometryFields::Field& GeometryFields::Use(std::uint32_t room) {
  if (inUseAt_[room] != clearing_) {
    inUseAt_[room] = clearing_;
    order_.push_back(room);
  }
  return rooms_[room];
}

GeometryFields::Field& GeometryFields::FieldOf(std::string_view key) {
  // A kind gives its fields in the same order each time: the room given
  // after the one before last time is most often the room of this key.
  const std::uint32_t before = order_.empty() ? kNoRoom : order_.back();
  std::uint32_t room = before == kNoRoom ? first_ : next_[before];
  if (room == kNoRoom || !SameKey(rooms_[room].key, key)) {
    std::size_t slot = 0;
    room = RoomOf(key, &slot);
    if (room == kNoRoom) room = AddRoom(key, slot);
    (before == kNoRoom ? first_ : next_[before]) = room;
  }
  return Use(room);
}

nlohmann::json& GeometryFields::SetValue(std::string_view key) {
  return FieldOf(key).AsValue();  // every caller gives it a value
}

void GeometryFields::SetPoint(std::string_view key, nlohmann::json&& x, nlohmann::json&& y) {
  FieldOf(key).TakePoint(x, y);
}

const GeometryFields::Field* GeometryFields::Find(std::string_view key) const {
  if (whole_) return nullptr;
  std::size_t slot = 0;
  const std::uint32_t room = RoomOf(key, &slot);
  return room != kNoRoom && inUseAt_[room] == clearing_ ? &rooms_[room] : nullptr;
}

bool GeometryFields::SameAs(const GeometryFields& other) const {
  if (whole_ || other.whole_ || order_.size() != other.order_.size()) return false;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const Field& a = rooms_[order_[i]];
    const Field& b = other.rooms_[other.order_[i]];
    if (!SameKey(a.key, b.key) || a.shape != b.shape || !Identical(a.value, b.value) ||
        (a.shape == Shape::kPoint && !Identical(a.y, b.y))) {
      return false;
    }
  }
  return true;
}

nlohmann::json GeometryFields::ToJson() const {
  if (whole_) return wholeValue_;
  nlohmann::json geometry(nlohmann::json::value_t::object);
  for (const std::uint32_t room : order_) {
    const Field& field = rooms_[room];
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
  const std::size_t count = order_.size();
  if (count == 0) {
    text += "{}";
    return;
  }
  // A JSON object's keys come out sorted.
  const Field* sorted[16];
  std::vector<const Field*> many;
  const Field** order = sorted;
  if (count > std::size(sorted)) {
    many.resize(count);
    order = many.data();
  }
  for (std::size_t i = 0; i < count; ++i) order[i] = &rooms_[order_[i]];
  std::sort(order, order + count, [](const Field* a, const Field* b) { return a->key < b->key; });
  text += "{\n";
  for (std::size_t i = 0; i < count; ++i) {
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
    text += i + 1 < count ? ",\n" : "\n";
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
