// An element's saved geometry (or look) in flat form: named values, points
// kept as their two coordinates. Most kinds save only numbers, points and
// texts, so a document is read and written through this form without
// building a JSON tree for each element; the storage is reused from one
// element to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/vecmath/points_vectors.h"

namespace host {

class GeometryFields {
 public:
  enum class Shape : std::uint8_t {
    kValue,  // any JSON value
    kPoint,  // a list of exactly two values that are not lists or objects
  };
  struct Field {
    std::string key;
    Shape shape = Shape::kValue;
    nlohmann::json value;  // the value, or a point's first coordinate
    nlohmann::json y;

    // The value to set, holding what it held before.
    nlohmann::json& AsValue() {
      shape = Shape::kValue;
      return value;
    }
    // Swapped in: the caller's values take the old coordinates, whose room
    // the next point of a reader can often set in place.
    void TakePoint(nlohmann::json& x, nlohmann::json& second) {
      shape = Shape::kPoint;
      value.swap(x);
      y.swap(second);
    }
  };
  using Writer = nlohmann::detail::serializer<nlohmann::json>;

  // An empty object.
  void Clear();
  // The geometry as one JSON value instead (what a file gives that is not
  // an object, or a kind that saves more than flat fields), to be filled.
  nlohmann::json& SetWhole();
  // Reads any JSON: an object into fields, anything else whole.
  void Assign(const nlohmann::json& geometry);

  // A field given again replaces the one before, as a JSON object takes it.
  // The value SetValue answers holds what it held before: the caller sets it.
  nlohmann::json& SetValue(std::string_view key);
  void SetPoint(std::string_view key, nlohmann::json&& x, nlohmann::json&& y);
  void SetPoint(std::string_view key, Point2d point) { SetPoint(key, point.x, point.y); }
  // The field of `key`, added last when new, for a reader that gives it its
  // shape and value as they come.
  Field& FieldOf(std::string_view key);

  bool isObject() const { return !whole_; }
  // Only in an object: the field or nullptr.
  const Field* Find(std::string_view key) const;

  // The same fields with the same values in the same order, numbers of the
  // same type and bits (-0 is not 0): what reads the one reads the other alike.
  bool SameAs(const GeometryFields& other) const;

  nlohmann::json ToJson() const;
  // As `writer` dumps ToJson() with two-space indents from `indent`, keys
  // sorted, into `text` (the string the writer writes to).
  void Write(Writer& writer, std::string& text, unsigned indent) const;

 private:
  static constexpr std::uint32_t kNoRoom = 0xFFFFFFFF;
  // The room of `key`, or where in slots_ a room for it would go.
  std::uint32_t RoomOf(std::string_view key, std::size_t* slot) const;
  std::uint32_t AddRoom(std::string_view key, std::size_t slot);
  // No field is in use any more.
  void EndUse();
  Field& Use(std::uint32_t room);

  bool whole_ = false;
  nlohmann::json wholeValue_;
  // One room for each key met since the start, kept from one element to the
  // next: a key's value keeps its type and a list its storage, as the same
  // kind names the same fields alike.
  std::vector<Field> rooms_;
  std::vector<std::uint32_t> inUseAt_;  // by room: the clearing it is in use since
  std::vector<std::uint32_t> slots_;    // rooms by key hash, open addressing
  std::vector<std::uint32_t> order_;    // the rooms in use, in the order given
  std::vector<std::uint32_t> next_;     // by room: the room given after it last time
  std::uint32_t first_ = kNoRoom;       // the room given first last time
  std::uint32_t clearing_ = 1;
};

// A text as `writer` dumps it, into `text` (the string the writer writes
// to): keys and kind names are plain, and are copied between their quotes
// without a JSON value made for each.
void WriteJsonText(GeometryFields::Writer& writer, std::string& text, std::string_view value);

}  // namespace host
