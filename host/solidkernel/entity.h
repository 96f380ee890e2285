// Entities as restored from a save file: each is one record, its type name
// chain and its fields as tokens, references kept as record numbers of the
// file it came from. A file's entities live together in one store that also
// holds the file's text, which their tokens point into.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/solidkernel/sat_header.h"
#include "host/solidkernel/sat_token.h"

class EntityStore;

class ENTITY {
 public:
  ENTITY(EntityStore* store, uint32_t index, uint32_t typeOffset, uint32_t typeLength, uint32_t firstField,
         uint32_t fieldCount)
      : store_(store),
        index_(index),
        typeOffset_(typeOffset),
        typeLength_(typeLength),
        firstField_(firstField),
        fieldCount_(fieldCount) {}

  // The whole chain, most derived first: "plane-surface", "name_attrib-gen-attrib".
  std::string_view type_chain() const;
  // The most derived name: "plane".
  std::string_view type_name() const;
  std::span<const SatToken> fields() const;
  // The text of one of this entity's fields as the file spelled it.
  std::string_view field_text(const SatToken& field) const;
  // The entity a reference field names; null for $-1.
  ENTITY* referenced(const SatToken& field) const;

  // Where the record's own data begins: after the attribute reference and,
  // from save version 7.0 on, the entity's tag and (for types that can be
  // patterned) the pattern reference. False when the record does not begin
  // that way.
  bool data_start(bool patterned, size_t& field) const;

  EntityStore& store() const { return *store_; }
  uint32_t index() const { return index_; }
  uint32_t first_field() const { return firstField_; }

 private:
  EntityStore* store_;
  uint32_t index_;
  uint32_t typeOffset_;
  uint32_t typeLength_;
  uint32_t firstField_;
  uint32_t fieldCount_;
};

// The entities of one restored file.
class EntityStore {
 public:
  EntityStore(std::string text, SatHeader header, bool numberedRecords)
      : text_(std::move(text)), header_(std::move(header)), numberedRecords_(numberedRecords) {}
  EntityStore(const EntityStore&) = delete;
  EntityStore& operator=(const EntityStore&) = delete;

  const std::string& text() const { return text_; }
  const SatHeader& header() const { return header_; }
  int version() const { return header_.version; }
  // The file gave each record its number ("-3 face ...").
  bool numbered_records() const { return numberedRecords_; }

  std::vector<SatToken>& tokens() { return tokens_; }
  const std::vector<SatToken>& tokens() const { return tokens_; }
  std::vector<ENTITY>& entities() { return entities_; }
  const std::vector<ENTITY>& entities() const { return entities_; }

  // Changes a number field; the change is noted in the open delta state.
  void SetNumber(uint32_t token, double value);

  // One number per entity that a walk over references lends itself, each -1
  // between walks: a walk from a few entities of a large store must not cost
  // the size of the store. Walks do not overlap (the kernel is single-threaded).
  std::vector<int32_t>& walk_marks() const {
    // Inline: a save asks for them once per entity.
    if (walkMarks_.size() != entities_.size()) [[unlikely]] SizeWalkMarks();
    return walkMarks_;
  }

 private:
  void SizeWalkMarks() const;

  std::string text_;
  SatHeader header_;
  bool numberedRecords_;
  std::vector<SatToken> tokens_;
  // Sized once when the file has been read, so entity addresses stay put.
  std::vector<ENTITY> entities_;
  mutable std::vector<int32_t> walkMarks_;
};

// Inline: the reader and the writer call these once per field.
inline std::string_view ENTITY::type_chain() const {
  return std::string_view(store_->text()).substr(typeOffset_, typeLength_);
}

inline std::span<const SatToken> ENTITY::fields() const {
  return std::span<const SatToken>(store_->tokens()).subspan(firstField_, fieldCount_);
}

inline std::string_view ENTITY::field_text(const SatToken& field) const {
  return std::string_view(store_->text()).substr(field.offset, field.length);
}

inline ENTITY* ENTITY::referenced(const SatToken& field) const {
  if (field.kind != SatTokenKind::kReference || field.reference() < 0) return nullptr;
  return &store_->entities()[static_cast<size_t>(field.reference())];
}
