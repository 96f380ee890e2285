// The element list's entries read field by field.
#include "host/application/entry_events.h"

#include <string_view>
#include <type_traits>

#include "host/elements/element_kinds.h"

namespace host {
namespace {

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

// Sets `slot` in place when it holds a value of the same type already, as
// most do from one entry to the next: no value is made and dropped, and a
// text keeps its room. The type is compared itself: the library answers a
// whole number's place for an unsigned one too.
template <class Held, class Value>
void SetScalar(nlohmann::json& slot, Value value) {
  if constexpr (std::is_same_v<Held, std::nullptr_t>) {
    slot = nullptr;
  } else if (slot.type() == TypeHolding<Held>()) {
    *slot.get_ptr<Held*>() = value;
  } else {
    slot = Held(value);
  }
}

}  // namespace

nlohmann::json& EntryEvents::EntrySlot() {
  switch (named_) {
    case Named::kId: return entry_.id.emplace();
    case Named::kKind:
      entry_.kind = nullptr;  // not a text
      return ignored_;
    case Named::kOwner: return entry_.owner.emplace();
    case Named::kSheet: return entry_.sheet.emplace();
    case Named::kAttributes: return entry_.attributes.emplace();
    case Named::kStyle:
    case Named::kGeometry: return FlatField()->SetWhole();
    case Named::kOther: break;
  }
  return ignored_;
}

GeometryFields* EntryEvents::FlatField() {
  if (named_ == Named::kStyle) {
    entry_.hasStyle = true;
    return &entry_.style;
  }
  if (named_ == Named::kGeometry) {
    entry_.hasGeometry = true;
    return &entry_.geometry;
  }
  return nullptr;
}

nlohmann::json& EntryEvents::FlatValue() { return field_->AsValue(); }

void EntryEvents::BuildList() {
  builder_.Start(&FlatValue());
  builder_.Open(nlohmann::json::array());
  for (int i = 0; i < pointCount_; ++i) builder_.Scalar(std::move(point_[i]));
  in_ = In::kFlat;
}

void EntryEvents::Built() {
  if (builder_.done() && in_ == In::kList) EndEntry();
}

void EntryEvents::EndEntry() {
  elements_.Read(entry_);
  ignored_ = nullptr;
  in_ = In::kList;
}

template <class Held, class Value>
void EntryEvents::Take(Value value) {
  if (!builder_.done()) {
    builder_.Scalar(nlohmann::json(Held(value)));
    return Built();
  }
  switch (in_) {
    case In::kList:
      entry_.Clear();  // not an object
      return EndEntry();
    case In::kEntry:
      return SetScalar<Held>(EntrySlot(), value);
    case In::kFlat:
      return SetScalar<Held>(FlatValue(), value);
    case In::kPoint:
      if (pointCount_ < 2) return SetScalar<Held>(point_[pointCount_++], value);
      BuildList();
      builder_.Scalar(nlohmann::json(Held(value)));
      return;
  }
}

void EntryEvents::Scalar(std::nullptr_t value) { Take<std::nullptr_t>(value); }
void EntryEvents::Scalar(bool value) { Take<bool>(value); }
void EntryEvents::Scalar(std::int64_t value) { Take<std::int64_t>(value); }
void EntryEvents::Scalar(std::uint64_t value) { Take<std::uint64_t>(value); }
void EntryEvents::Scalar(double value) { Take<double>(value); }

void EntryEvents::Scalar(std::string_view text) {
  if (builder_.done() && in_ == In::kEntry && named_ == Named::kKind) {
    entry_.kind = FindElementKind(text);
    return;
  }
  Take<std::string>(text);
}

void EntryEvents::StartObject() {
  if (!builder_.done()) return builder_.Open(nlohmann::json::object());
  switch (in_) {
    case In::kList:
      entry_.Clear();
      entry_.object = true;
      in_ = In::kEntry;
      return;
    case In::kEntry:
      if ((flat_ = FlatField()) != nullptr) {
        flat_->Clear();
        in_ = In::kFlat;
        return;
      }
      builder_.Start(&EntrySlot());
      break;
    case In::kFlat:
      builder_.Start(&FlatValue());
      break;
    case In::kPoint:
      BuildList();
      break;
  }
  builder_.Open(nlohmann::json::object());
}

void EntryEvents::StartArray() {
  if (!builder_.done()) return builder_.Open(nlohmann::json::array());
  switch (in_) {
    case In::kList:
      entry_.Clear();  // not an object
      builder_.Start(&ignored_);
      break;
    case In::kEntry:
      builder_.Start(&EntrySlot());
      break;
    case In::kFlat:
      in_ = In::kPoint;
      pointCount_ = 0;
      return;
    case In::kPoint:
      BuildList();
      break;
  }
  builder_.Open(nlohmann::json::array());
}

void EntryEvents::Key(std::string_view key) {
  if (!builder_.done()) return builder_.Key(key);
  if (in_ == In::kFlat) {
    field_ = &flat_->FieldOf(key);
    return;
  }
  named_ = key == "id"           ? Named::kId
           : key == "kind"       ? Named::kKind
           : key == "owner"      ? Named::kOwner
           : key == "sheet"      ? Named::kSheet
           : key == "attributes" ? Named::kAttributes
           : key == "style"      ? Named::kStyle
           : key == "geometry"   ? Named::kGeometry
                                 : Named::kOther;
}

void EntryEvents::EndObject() {
  if (!builder_.done()) {
    builder_.Close();
    return Built();
  }
  if (in_ == In::kFlat) {
    in_ = In::kEntry;
  } else {
    EndEntry();
  }
}

void EntryEvents::EndArray() {
  if (!builder_.done()) {
    builder_.Close();
    return Built();
  }
  // The end of a list read flat that was met as a possible point.
  if (pointCount_ == 2) {
    field_->TakePoint(point_[0], point_[1]);
  } else {
    nlohmann::json& list = FlatValue() = nlohmann::json::array();
    for (int i = 0; i < pointCount_; ++i) list.push_back(std::move(point_[i]));
  }
  in_ = In::kFlat;
}

}  // namespace host
