// Reading the entries of a document file's element list from reading events:
// the fields of an entry go straight into an ElementEntry, its geometry and
// look into their flat form, so that no JSON tree is built for a usual element.
// Only a value of a shape the flat form does not keep is built as JSON.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/application/element_entries.h"
#include "host/application/json_value_builder.h"

namespace host {

class EntryEvents {
 public:
  explicit EntryEvents(ElementEntries& elements) : elements_(elements) {}

  // Inside an entry: every event belongs to it. Between entries a value
  // starts the next one, and the end of a list is the list's.
  bool reading() const { return in_ != In::kList || !builder_.done(); }

  void Scalar(std::nullptr_t value);
  void Scalar(bool value);
  void Scalar(std::int64_t value);
  void Scalar(std::uint64_t value);
  void Scalar(double value);
  // A kind's name is looked up as it comes; any other text is kept.
  void Scalar(std::string_view text);
  void StartObject();
  void StartArray();
  void Key(std::string_view key);
  void EndObject();
  void EndArray();

 private:
  enum class In : std::uint8_t {
    kList,      // between entries, or building one that is not an object
    kEntry,     // among an entry's fields
    kFlat,   // among the fields of its geometry or look
    kPoint,  // in a list of those that may be a point
  };

  // The entry's fields the loader looks at, named by their keys.
  enum class Named : std::uint8_t { kId, kKind, kOwner, kSheet, kAttributes, kStyle, kGeometry, kOther };

  static Named NamedBy(std::string_view key);
  // A scalar as the JSON library's reader would hold it, as `Held`.
  template <class Held, class Value>
  void Take(Value value);
  // Where a value of the entry named by the last key goes.
  nlohmann::json& EntrySlot();
  // The look or geometry named by the last key, now given; else nullptr.
  GeometryFields* FlatField();
  // The field of what is read flat that the last key names, as a value.
  nlohmann::json& FlatValue();
  // A geometry list that is not a point is built whole from here on.
  void BuildList();
  // After an event handed to the builder.
  void Built();
  void EndEntry();

  ElementEntries& elements_;
  In in_ = In::kList;
  ElementEntry entry_;
  GeometryFields* flat_ = nullptr;  // the geometry or look being read
  Named named_ = Named::kOther;  // by the entry's last key
  GeometryFields::Field* field_ = nullptr;  // of the last key of what is read flat
  nlohmann::json point_[2];
  int pointCount_ = 0;
  nlohmann::json ignored_;  // an entry's fields the loader does not look at
  JsonValueBuilder builder_;
};

}  // namespace host
