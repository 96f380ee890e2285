// The event reader behind ReadDocumentStream: a stack of the values being
// built, without recursion, so a deeply nested file cannot exhaust the stack.
#include "host/application/document_stream.h"

#include <vector>

#include "host/application/json_event_reader.h"

namespace host {
namespace {

using Json = nlohmann::json;

// Builds one value from its events into `target`, as the library's own
// reader would (a key given twice keeps its last value).
class ValueBuilder {
 public:
  void Start(Json* target) {
    target_ = target;
    done_ = false;
  }
  bool done() const { return done_; }

  void Scalar(Json value) {
    *Slot() = std::move(value);
    done_ = open_.empty();
  }
  void Open(Json value) {
    Json* opened = Slot();
    *opened = std::move(value);
    open_.push_back(opened);
  }
  void Key(std::string& key) { keySlot_ = &(*open_.back())[std::move(key)]; }
  void Close() {
    open_.pop_back();
    done_ = open_.empty();
  }

 private:
  // Where the value that begins now goes: a value's place stays put while
  // it is built, since its container takes nothing else meanwhile.
  Json* Slot() {
    if (open_.empty()) return target_;
    if (!open_.back()->is_array()) return keySlot_;
    open_.back()->push_back(nullptr);
    return &open_.back()->back();
  }

  Json* target_ = nullptr;
  Json* keySlot_ = nullptr;
  std::vector<Json*> open_;
  bool done_ = true;
};

class DocumentEvents final : public nlohmann::json_sax<Json> {
 public:
  DocumentEvents(ElementEntries& elements, Json* rest) : elements_(elements), rest_(*rest) {}

  bool null() override { return Scalar(nullptr); }
  bool boolean(bool value) override { return Scalar(value); }
  bool number_integer(number_integer_t value) override { return Scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(value); }
  bool number_float(number_float_t value, const string_t&) override { return Scalar(value); }
  bool string(string_t& value) override { return Scalar(std::move(value)); }
  bool binary(binary_t& value) override { return Scalar(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override {
    if (building()) {
      builder_.Open(Json::object());
    } else if (at_ == At::kStart) {
      at_ = At::kTop;
      rest_ = Json::object();
    } else {
      Begin();
      builder_.Open(Json::object());
    }
    return true;
  }
  bool key(string_t& key) override {
    if (building()) {
      builder_.Key(key);
    } else {
      key_ = std::move(key);
      at_ = At::kTopValue;
    }
    return true;
  }
  bool end_object() override {
    if (building()) {
      builder_.Close();
      Finished();
    } else {
      at_ = At::kEnd;
    }
    return true;
  }
  bool start_array(std::size_t) override {
    if (building()) {
      builder_.Open(Json::array());
    } else if (at_ == At::kTopValue && key_ == "elements") {
      elements_.StartList();
      at_ = At::kElements;
    } else {
      Begin();
      builder_.Open(Json::array());
    }
    return true;
  }
  bool end_array() override {
    if (building()) {
      builder_.Close();
      Finished();
    } else {
      at_ = At::kTop;  // the end of the element list
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class At { kStart, kTop, kTopValue, kElements, kEnd };

  bool building() const { return !builder_.done(); }

  // A value begins outside any being built: the top value when it is not
  // an object, a top-level entry, or an entry of the element list.
  void Begin() {
    switch (at_) {
      case At::kStart:
        builder_.Start(&rest_);
        break;
      case At::kTopValue:
        if (key_ == "elements") elements_ = ElementEntries();  // not a list: the file is refused
        builder_.Start(&rest_[key_]);
        break;
      default:
        entry_ = nullptr;
        builder_.Start(&entry_);
        break;
    }
  }

  bool Scalar(Json value) {
    if (!building()) Begin();
    builder_.Scalar(std::move(value));
    Finished();
    return true;
  }

  void Finished() {
    if (building()) return;
    if (at_ == At::kElements) {
      elements_.Read(entry_);
      entry_ = nullptr;
    } else if (at_ == At::kTopValue) {
      at_ = At::kTop;
    }
  }

  ElementEntries& elements_;
  Json& rest_;
  At at_ = At::kStart;
  std::string key_;
  Json entry_;
  ValueBuilder builder_;
};

}  // namespace

bool ReadDocumentStream(std::istream& text, ElementEntries& elements, Json* rest) {
  DocumentEvents events(elements, rest);
  return JsonEventReader(text).Read(events);
}

}  // namespace host
