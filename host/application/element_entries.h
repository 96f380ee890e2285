// The element list of a document file, checked one entry at a time as it is
// read, so that a reader can drop each entry's JSON once its element is made.
// Nothing is filed here: the elements wait until the whole file is checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/application/loaded_elements.h"
#include "host/elements/geometry_fields.h"
#include "host/styles/element_style.h"

namespace host {

struct ElementKind;

// One entry of the list as read: the fields the loader looks at (others are
// left out), each absent until the entry gives it.
struct ElementEntry {
  void Clear();
  // An entry of a file read whole.
  void Assign(const nlohmann::json& entry);

  bool object = false;  // false for an entry that is not a JSON object
  std::optional<nlohmann::json> id;
  const ElementKind* kind = nullptr;  // nullptr when not given, or not a kind's name
  std::optional<nlohmann::json> owner;
  std::optional<nlohmann::json> sheet;
  std::optional<nlohmann::json> attributes;
  bool hasStyle = false;
  GeometryFields style;
  bool hasGeometry = false;
  GeometryFields geometry;
};

class ElementEntries {
 public:
  // A list begins (again, when a file names it twice): what came before goes.
  void StartList();
  // The next entry of the list. After a refusal, or past the most a file
  // may hold, entries are only counted.
  void Read(const ElementEntry& entry);

  bool listed() const { return listed_; }
  bool tooMany() const;
  // The first entry's refusal, naming it; empty while all are good.
  const std::string& refusal() const { return refusal_; }
  std::vector<LoadedElement>& loaded() { return loaded_; }
  const LoadedIds& byId() const { return byId_; }
  int highestId() const { return highestId_; }

 private:
  std::string Refusal(const ElementEntry& entry);
  // ReadLook of the saved look, which is most often the one before.
  bool ReadSavedLook(const GeometryFields& saved, ElementStyle* look, std::string* error);

  bool listed_ = false;
  std::size_t count_ = 0;
  std::string refusal_;
  std::vector<LoadedElement> loaded_;
  LoadedIds byId_;
  int highestId_ = 0;
  bool lookKnown_ = false;
  GeometryFields lastSaved_;
  ElementStyle lastLook_;
};

}  // namespace host
