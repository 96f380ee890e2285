// An event reader that appends each member to its object as it is read.
#include "host/prefs/ordered_json_reader.h"

#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

using Json = nlohmann::ordered_json;

// Receives the parser's events and builds the document in root. Values go in through Put, and
// open_ is the stack of objects and arrays not yet closed. For {"a":[1,2]} the object becomes the
// root, key_ takes "a", the array is added under it and pushed, and 1 and 2 are appended to that
// array.
class AppendingBuilder {
 public:
  explicit AppendingBuilder(Json* root) : root_(root) {}

  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool value) { return Put(value) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value) != nullptr; }
  bool string(Json::string_t& value) { return Put(std::move(value)) != nullptr; }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t) {
    // Put returns the value's address inside its parent, not that of the temporary, so later
    // members land in the document itself.
    open_.push_back(Put(Json::object()));
    return true;
  }
  bool key(Json::string_t& name) {
    key_ = std::move(name);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back(Put(Json::array()));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  // Returning false makes sax_parse report failure, which ReadOrderedJson turns into a discarded
  // value.
  bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

 private:
  // Only the innermost open value grows, so pointers to those around it hold.
  Json* Put(Json value) {
    // With nothing open, the value is the whole document, be it a container or a lone scalar.
    if (open_.empty()) {
      *root_ = std::move(value);
      return root_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    auto& members = parent.get_ref<Json::object_t&>();
    // Appends straight to the underlying vector, with no search for an equal key. key_ is left
    // moved from, which is fine because a key event precedes each member's value.
    members.emplace_back(std::move(key_), std::move(value));
    return &members.back().second;
  }

  Json* root_;
  std::vector<Json*> open_;
  Json::string_t key_;
};

}  // namespace

nlohmann::ordered_json ReadOrderedJson(std::string_view text) {
  Json document;
  AppendingBuilder builder(&document);
  // Whatever was built before the error is dropped with document, so callers get no partial
  // result.
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
  return document;
}

}  // namespace host
