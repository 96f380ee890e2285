// Entity records and their store: type names, fields and references.
#include "host/solidkernel/entity.h"

#include "host/solidkernel/delta_state.h"

std::string_view ENTITY::type_name() const {
  const std::string_view chain = type_chain();
  // Without a hyphen find gives npos, and substr then returns the whole chain.
  return chain.substr(0, chain.find('-'));
}

bool ENTITY::data_start(bool patterned, size_t& field) const {
  const std::span<const SatToken> all = fields();
  const auto is = [&all](size_t at, SatTokenKind kind) { return at < all.size() && all[at].kind == kind; };
  const bool tagged = store_->version() >= 700;
  if (!is(0, SatTokenKind::kReference) || (tagged && !is(1, SatTokenKind::kNumber)) ||
      (tagged && patterned && !is(2, SatTokenKind::kReference))) {
    return false;
  }
  // Version 700 gives 3 for a patterned type and 2 otherwise; older versions give 1, whatever
  // patterned says.
  field = 1 + (tagged ? 1 : 0) + (tagged && patterned ? 1 : 0);
  return true;
}

void EntityStore::SetNumber(uint32_t token, double value) {
  // Noted before the write, while the token still holds its old value for a rollback.
  NoteTokenChange(*this, token, tokens_[token]);
  tokens_[token].value = value;
  tokens_[token].edited = true;
}

// Resets every mark to -1, so it must not run during a walk.
void EntityStore::SizeWalkMarks() const { walkMarks_.assign(entities_.size(), -1); }
