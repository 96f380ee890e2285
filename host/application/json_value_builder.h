// Builds one JSON value from reading events into a place given, as the JSON
// library's own reader would (a key given twice keeps its last value),
// without recursion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class JsonValueBuilder {
 public:
  void Start(nlohmann::json* target) {
    target_ = target;
    done_ = false;
  }
  // True between values; a scalar alone is done as soon as given.
  bool done() const { return done_; }

  void Scalar(nlohmann::json&& value) {
    *Slot() = std::move(value);
    done_ = open_.empty();
  }
  void Open(nlohmann::json&& value) {
    nlohmann::json* opened = Slot();
    *opened = std::move(value);
    open_.push_back(opened);
  }
  void Key(std::string_view key) { keySlot_ = &(*open_.back())[std::string(key)]; }
  void Close() {
    open_.pop_back();
    done_ = open_.empty();
  }

 private:
  // Where the value that begins now goes: a value's place stays put while
  // it is built, since its container takes nothing else meanwhile.
  nlohmann::json* Slot() {
    if (open_.empty()) return target_;
    if (!open_.back()->is_array()) return keySlot_;
    open_.back()->push_back(nullptr);
    return &open_.back()->back();
  }

  nlohmann::json* target_ = nullptr;
  nlohmann::json* keySlot_ = nullptr;
  std::vector<nlohmann::json*> open_;
  bool done_ = true;
};

}  // namespace host
