// The element list's entries read field by field.
#include "host/application/entry_events.h"

#include <string_view>

namespace host {

// Keys are compared as views, which weigh their lengths first.
nlohmann::json& EntryEvents::EntrySlot() {
  const std::string_view key = key_;
  if (key == "id") return entry_.id.emplace();
  if (key == "kind") return entry_.kind.emplace();
  if (key == "owner") return entry_.owner.emplace();
  if (key == "sheet") return entry_.sheet.emplace();
  if (key == "attributes") return entry_.attributes.emplace();
  if (GeometryFields* flat = FlatField()) return flat->SetWhole();
  return ignored_;
}

GeometryFields* EntryEvents::FlatField() {
  const std::string_view key = key_;
  if (key == "style") {
    entry_.hasStyle = true;
    return &entry_.style;
  }
  if (key == "geometry") {
    entry_.hasGeometry = true;
    return &entry_.geometry;
  }
  return nullptr;
}

void EntryEvents::BuildList() {
  builder_.Start(&flat_->SetValue(key_));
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

void EntryEvents::Scalar(nlohmann::json&& value) {
  if (!builder_.done()) {
    builder_.Scalar(std::move(value));
    return Built();
  }
  switch (in_) {
    case In::kList:
      entry_.Clear();  // not an object
      return EndEntry();
    // Swapped in, which costs less than a move: the old value goes with the caller's.
    case In::kEntry:
      EntrySlot().swap(value);
      return;
    case In::kFlat:
      flat_->SetValue(key_).swap(value);
      return;
    case In::kPoint:
      if (pointCount_ < 2) {
        point_[pointCount_++].swap(value);
        return;
      }
      BuildList();
      builder_.Scalar(std::move(value));
      return;
  }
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
      builder_.Start(&flat_->SetValue(key_));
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

void EntryEvents::Key(std::string& key) {
  if (!builder_.done()) return builder_.Key(key);
  key_ = std::move(key);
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
    flat_->SetPoint(key_, std::move(point_[0]), std::move(point_[1]));
  } else {
    nlohmann::json& list = flat_->SetValue(key_) = nlohmann::json::array();
    for (int i = 0; i < pointCount_; ++i) list.push_back(std::move(point_[i]));
  }
  in_ = In::kFlat;
}

}  // namespace host
