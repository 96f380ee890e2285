// The element list of a document file, checked one entry at a time as it is
// read, so that a reader can drop each entry's JSON once its element is made.
// Nothing is filed here: the elements wait until the whole file is checked.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/application/loaded_elements.h"

namespace host {

class ElementEntries {
 public:
  // A list begins (again, when a file names it twice): what came before goes.
  void StartList();
  // The next entry of the list. After a refusal, or past the most a file
  // may hold, entries are only counted.
  void Read(const nlohmann::json& entry);

  bool listed() const { return listed_; }
  bool tooMany() const;
  // The first entry's refusal, naming it; empty while all are good.
  const std::string& refusal() const { return refusal_; }
  std::vector<LoadedElement>& loaded() { return loaded_; }
  const LoadedIds& byId() const { return byId_; }
  int highestId() const { return highestId_; }

 private:
  std::string Refusal(const nlohmann::json& entry);

  bool listed_ = false;
  std::size_t count_ = 0;
  std::string refusal_;
  std::vector<LoadedElement> loaded_;
  LoadedIds byId_;
  int highestId_ = 0;
};

}  // namespace host
