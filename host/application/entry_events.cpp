// The element list's entries read field by field.
#include "host/application/entry_events.h"

#include <string_view>
#include <utility>

#include "host/elements/element_kinds.h"

namespace host {
// Turns the reading events of an element list into one ElementEntry at a time and hands each
// finished entry to the ElementEntries. Where an event goes depends on in_, which moves from the
// list to an entry, on to its geometry or look, and to a list there that may be a point. An
// unfinished builder_ comes before in_ and takes every event until its value closes. A key has to
// arrive before its value, since named_ or field_ then decides where the value lands.
EntryEvents::Named EntryEvents::NamedBy(std::string_view key) {
  // By length first: one comparison at most for most keys.
  switch (key.size()) {
    case 2: return key == "id" ? Named::kId : Named::kOther;
    case 4: return key == "kind" ? Named::kKind : Named::kOther;
    case 5: return key == "owner" ? Named::kOwner : key == "style" ? Named::kStyle : key == "sheet" ? Named::kSheet : Named::kOther;
    case 8: return key == "geometry" ? Named::kGeometry : Named::kOther;
    case 10: return key == "attributes" ? Named::kAttributes : Named::kOther;
    default: return Named::kOther;
  }
}

// Each emplace replaces what an earlier key of the same name left, so the last of repeated fields
// counts, and a field given as null is still present, unlike one not given.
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

// The flag is set as soon as the value begins, so an empty object still counts as given.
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
  builder_.OpenArray();
  // Copied, so that the next point sets its coordinates in place.
  for (int i = 0; i < pointCount_; ++i) builder_.Scalar(std::as_const(point_[i]));
  // Set back now, while the builder still has the list open: when it closes, the next key belongs
  // to the geometry or look again.
  in_ = In::kFlat;
}

void EntryEvents::Built() {
  // In kList the builder only holds an entry that is an array, so its closing ends the entry;
  // elsewhere the finished value was just one field.
  if (builder_.done() && in_ == In::kList) EndEntry();
}

void EntryEvents::EndEntry() {
  elements_.Read(entry_);
  // Drops whatever JSON the skipped fields left, before the next entry.
  ignored_ = nullptr;
  in_ = In::kList;
}

template <class Held, class Value>
void EntryEvents::Take(Value value) {
  if (!builder_.done()) {
    builder_.Scalar<Held>(value);
    return Built();
  }
  switch (in_) {
    case In::kList:
      entry_.Clear();  // not an object
      return EndEntry();
    case In::kEntry:
      return SetJsonScalar<Held>(EntrySlot(), value);
    case In::kFlat:
      return SetJsonScalar<Held>(FlatValue(), value);
    case In::kPoint:
      // For [1, 2, 3], 1 and 2 wait in point_; 3 makes BuildList replay them into the builder,
      // then follows them.
      if (pointCount_ < 2) return SetJsonScalar<Held>(point_[pointCount_++], value);
      BuildList();
      builder_.Scalar<Held>(value);
      return;
  }
}

void EntryEvents::Scalar(std::nullptr_t value) { Take<std::nullptr_t>(value); }
void EntryEvents::Scalar(bool value) { Take<bool>(value); }
void EntryEvents::Scalar(std::int64_t value) { Take<std::int64_t>(value); }
void EntryEvents::Scalar(std::uint64_t value) { Take<std::uint64_t>(value); }
void EntryEvents::Scalar(double value) { Take<double>(value); }

void EntryEvents::Scalar(std::string_view text) {
  // A "kind" key nested in a value being built does not count, as the builder is not done then.
  if (builder_.done() && in_ == In::kEntry && named_ == Named::kKind) {
    entry_.kind = FindElementKind(text);
    return;
  }
  Take<std::string>(text);
}

void EntryEvents::StartObject() {
  if (!builder_.done()) return builder_.OpenObject();
  switch (in_) {
    case In::kList:
      entry_.Clear();
      entry_.object = true;
      in_ = In::kEntry;
      return;
    case In::kEntry:
      if ((flat_ = FlatField()) != nullptr) {
        // A second geometry or look in the same entry starts empty instead of merging with the
        // first.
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
  builder_.OpenObject();
}

void EntryEvents::StartArray() {
  if (!builder_.done()) return builder_.OpenArray();
  switch (in_) {
    case In::kList:
      entry_.Clear();  // not an object
      // in_ stays kList, which is how Built knows to end the entry at the closing bracket.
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
      // A nested value rules out a point: [[0, 0], [1, 1]] gets here with pointCount_ 0, so the
      // outer list opens empty and the inner one follows.
      BuildList();
      break;
  }
  builder_.OpenArray();
}

void EntryEvents::Key(std::string_view key) {
  if (!builder_.done()) return builder_.Key(key);
  if (in_ == In::kFlat) {
    field_ = &flat_->FieldOf(key);
    return;
  }
  named_ = NamedBy(key);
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
    // Only lists of no or one scalar get here, such as [] or [5]; longer or nested ones went to
    // the builder earlier.
    builder_.Start(&FlatValue());
    builder_.OpenArray();
    for (int i = 0; i < pointCount_; ++i) builder_.Scalar(std::as_const(point_[i]));
    builder_.Close();
  }
  in_ = In::kFlat;
}

}  // namespace host
