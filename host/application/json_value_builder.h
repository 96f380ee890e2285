// Builds one JSON value from reading events into a place given, as the JSON
// library's own reader would (a key given twice keeps its last value),
// without recursion. A list is built over the one the place held before,
// reusing its items' room: the same field of the next element is most often
// a list of the same shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// The type of a JSON value that holds a `Held`.
template <class Held>
constexpr nlohmann::json::value_t TypeHolding() {
  using Type = nlohmann::json::value_t;
  if constexpr (std::is_same_v<Held, bool>) return Type::boolean;
  if constexpr (std::is_same_v<Held, std::int64_t>) return Type::number_integer;
  if constexpr (std::is_same_v<Held, std::uint64_t>) return Type::number_unsigned;
  if constexpr (std::is_same_v<Held, double>) return Type::number_float;
  return Type::string;
}

// Sets `slot` in place when it holds a value of the same type already: no
// value is made and dropped, and a text keeps its room. The type is compared
// itself: the library answers a whole number's place for an unsigned one too.
template <class Held, class Value>
void SetJsonScalar(nlohmann::json& slot, Value value) {
  if constexpr (std::is_same_v<Held, std::nullptr_t>) {
    slot = nullptr;
  } else if (slot.type() == TypeHolding<Held>()) {
    *slot.get_ptr<Held*>() = value;
  } else {
    slot = Held(value);
  }
}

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
  void Scalar(const nlohmann::json& value) {
    *Slot() = value;
    done_ = open_.empty();
  }
  // A scalar the JSON library would hold as `Held`.
  template <class Held, class Value>
  void Scalar(Value value) {
    SetJsonScalar<Held>(*Slot(), value);
    done_ = open_.empty();
  }
  void OpenObject() {
    nlohmann::json* opened = Slot();
    *opened = nlohmann::json::object();
    open_.push_back({opened, 0});
  }
  void OpenArray() {
    nlohmann::json* opened = Slot();
    if (!opened->is_array()) *opened = nlohmann::json::array();
    open_.push_back({opened, 0});
  }
  void Key(std::string_view key) { keySlot_ = &(*open_.back().value)[std::string(key)]; }
  void Close() {
    // A list keeps only the items given this time.
    if (const Opened& closed = open_.back(); closed.value->is_array()) {
      closed.value->get_ref<nlohmann::json::array_t&>().resize(closed.given);
    }
    open_.pop_back();
    done_ = open_.empty();
  }

 private:
  struct Opened {
    nlohmann::json* value;
    std::size_t given;  // items of a list so far
  };

  // Where the value that begins now goes: a value's place stays put while
  // it is built, since its container takes nothing else meanwhile.
  nlohmann::json* Slot() {
    if (open_.empty()) return target_;
    Opened& open = open_.back();
    if (!open.value->is_array()) return keySlot_;
    auto& items = open.value->get_ref<nlohmann::json::array_t&>();
    if (open.given == items.size()) items.emplace_back();
    return &items[open.given++];
  }

  nlohmann::json* target_ = nullptr;
  nlohmann::json* keySlot_ = nullptr;
  std::vector<Opened> open_;
  bool done_ = true;
};

}  // namespace host
