// The event reader behind ReadDocumentStream: the element list's entries go
// to EntryEvents, every other value is built by a stack of the values being
// built, without recursion, so a deeply nested file cannot exhaust the stack.
#include "host/application/document_stream.h"

#include "host/application/entry_events.h"
#include "host/application/json_event_reader.h"
#include "host/application/json_value_builder.h"

namespace host {
namespace {

using Json = nlohmann::json;

class DocumentEvents final : public JsonEvents {
 public:
  DocumentEvents(ElementEntries& elements, Json* rest) : elements_(elements), entries_(elements), rest_(*rest) {}

  bool Null() override { return Scalar(nullptr); }
  bool Boolean(bool value) override { return Scalar(value); }
  bool Integer(std::int64_t value) override { return Scalar(value); }
  bool Unsigned(std::uint64_t value) override { return Scalar(value); }
  bool Real(double value) override { return Scalar(value); }
  bool Text(std::string_view text) override { return Scalar(text); }

  bool StartObject() override {
    if (at_ == At::kElements) {
      entries_.StartObject();
    } else if (building()) {
      builder_.OpenObject();
    } else if (at_ == At::kStart) {
      at_ = At::kTop;
      rest_ = Json::object();
    } else {
      Begin();
      builder_.OpenObject();
    }
    return true;
  }
  bool Key(std::string_view key) override {
    if (at_ == At::kElements) {
      entries_.Key(key);
    } else if (building()) {
      builder_.Key(key);
    } else {
      key_ = key;
      at_ = At::kTopValue;
    }
    return true;
  }
  bool EndObject() override {
    if (at_ == At::kElements) {
      entries_.EndObject();
    } else if (building()) {
      builder_.Close();
      Finished();
    } else {
      at_ = At::kEnd;
    }
    return true;
  }
  bool StartArray() override {
    if (at_ == At::kElements) {
      entries_.StartArray();
    } else if (building()) {
      builder_.OpenArray();
    } else if (at_ == At::kTopValue && key_ == "elements") {
      elements_.StartList();
      at_ = At::kElements;
    } else {
      Begin();
      builder_.OpenArray();
    }
    return true;
  }
  bool EndArray() override {
    if (at_ == At::kElements && entries_.reading()) {
      entries_.EndArray();
    } else if (at_ == At::kElements) {
      at_ = At::kTop;  // the end of the element list
    } else {
      builder_.Close();
      Finished();
    }
    return true;
  }

 private:
  enum class At { kStart, kTop, kTopValue, kElements, kEnd };

  bool building() const { return !builder_.done(); }

  // A value begins outside any being built: the top value when it is not
  // an object, or a top-level entry.
  void Begin() {
    if (at_ == At::kStart) {
      builder_.Start(&rest_);
      return;
    }
    if (key_ == "elements") elements_ = ElementEntries();  // not a list: the file is refused
    builder_.Start(&rest_[key_]);
  }

  template <class Value>
  bool Scalar(Value value) {
    if (at_ == At::kElements) {
      entries_.Scalar(value);
      return true;
    }
    if (!building()) Begin();
    builder_.Scalar(Json(value));
    Finished();
    return true;
  }

  void Finished() {
    if (!building() && at_ == At::kTopValue) at_ = At::kTop;
  }

  ElementEntries& elements_;
  EntryEvents entries_;
  Json& rest_;
  At at_ = At::kStart;
  std::string key_;
  JsonValueBuilder builder_;
};

}  // namespace

bool ReadDocumentStream(std::istream& text, ElementEntries& elements, Json* rest) {
  DocumentEvents events(elements, rest);
  return JsonEventReader(text).Read(events);
}

}  // namespace host
