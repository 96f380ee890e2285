// Reading the entries of a document file's element list from reading events:
// the fields of an entry go straight into an ElementEntry, its geometry and
// look into their flat form, so that no JSON tree is built for a usual element.
// Only a value of a shape the flat form does not keep is built as JSON.
#pragma once

#include <cstdint>
#include <string>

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

  void Scalar(nlohmann::json&& value);
  void StartObject();
  void StartArray();
  void Key(std::string& key);
  void EndObject();
  void EndArray();

 private:
  enum class In : std::uint8_t {
    kList,      // between entries, or building one that is not an object
    kEntry,     // among an entry's fields
    kFlat,   // among the fields of its geometry or look
    kPoint,  // in a list of those that may be a point
  };

  // Where a value of the entry named by the last key goes.
  nlohmann::json& EntrySlot();
  // The look or geometry named by the last key, now given; else nullptr.
  GeometryFields* FlatField();
  // A geometry list that is not a point is built whole from here on.
  void BuildList();
  // After an event handed to the builder.
  void Built();
  void EndEntry();

  ElementEntries& elements_;
  In in_ = In::kList;
  ElementEntry entry_;
  GeometryFields* flat_ = nullptr;  // the geometry or look being read
  std::string key_;  // the last key of the entry, or of what is read flat
  nlohmann::json point_[2];
  int pointCount_ = 0;
  nlohmann::json ignored_;  // an entry's fields the loader does not look at
  JsonValueBuilder builder_;
};

}  // namespace host
