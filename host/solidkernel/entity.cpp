// Entity records and their store: type names, fields and references.
#include "host/solidkernel/entity.h"

#include "host/solidkernel/delta_state.h"

std::string_view ENTITY::type_chain() const {
  return std::string_view(store_->text()).substr(typeOffset_, typeLength_);
}

std::string_view ENTITY::type_name() const {
  const std::string_view chain = type_chain();
  return chain.substr(0, chain.find('-'));
}

std::span<const SatToken> ENTITY::fields() const {
  return std::span<const SatToken>(store_->tokens()).subspan(firstField_, fieldCount_);
}

std::string_view ENTITY::field_text(const SatToken& field) const {
  return std::string_view(store_->text()).substr(field.offset, field.length);
}

ENTITY* ENTITY::referenced(const SatToken& field) const {
  if (field.kind != SatTokenKind::kReference || field.reference < 0) return nullptr;
  return &store_->entities()[static_cast<size_t>(field.reference)];
}

bool ENTITY::data_start(bool patterned, size_t& field) const {
  const std::span<const SatToken> all = fields();
  const auto is = [&all](size_t at, SatTokenKind kind) { return at < all.size() && all[at].kind == kind; };
  const bool tagged = store_->version() >= 700;
  if (!is(0, SatTokenKind::kReference) || (tagged && !is(1, SatTokenKind::kNumber)) ||
      (tagged && patterned && !is(2, SatTokenKind::kReference))) {
    return false;
  }
  field = 1 + (tagged ? 1 : 0) + (tagged && patterned ? 1 : 0);
  return true;
}

void EntityStore::SetNumber(uint32_t token, double value) {
  NoteTokenChange(*this, token, tokens_[token]);
  tokens_[token].number = value;
  tokens_[token].edited = true;
}
