// Applying a scale: first every field to change is planned, and only when
// the whole body can take the scale are the numbers changed, so a failure
// leaves the body as it was.
#include "host/solidkernel/transform.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_closure.h"
#include "host/solidkernel/scaled_fields.h"

namespace {

// Scales a body by rewriting numbers in its stored records. api_apply_transf checks the scale,
// then runs one RecordPlan over each record that CollectReferenced returns. A plan moves a field
// cursor through the record as the steps of ScaledFieldsOf say, with edges handled apart, and
// appends to a list that all the plans share. Each entry already holds the finished product, so a
// field listed twice would still be scaled once.
struct NumberChange {
  EntityStore* store;
  uint32_t token;
  double value;
};

// The changes one record needs, with the reason when it cannot take them.
class RecordPlan {
 public:
  RecordPlan(const ENTITY& entity, double scale, std::vector<NumberChange>& changes)
      : entity_(entity), fields_(entity.fields()), scale_(scale), changes_(changes) {}

  // Sorts the record into one of three cases: nothing to scale, an edge, or a type with steps in
  // the table. A type that fits none is refused, since passing over it would leave unscaled
  // geometry inside a scaled body.
  outcome Plan() {
    const std::string_view name = entity_.type_name();
    if (HasNoLengths(entity_.type_chain())) return {};
    if (entity_.type_chain() == "edge") return PlanEdge();
    const auto steps = ScaledFieldsOf(name);
    if (!steps) return Refuse("holds geometry that cannot be scaled");
    size_t field = 0;
    if (outcome leading = SkipLeading(name != "transform", field); !leading.ok()) return leading;
    for (const FieldStep step : *steps) {
      // Each step leaves the cursor on the field after the ones it took, so a step of the wrong
      // width would shift all later steps onto the wrong numbers.
      if (outcome walked = Walk(step, field); !walked.ok()) return walked;
    }
    return {};
  }

 private:
  outcome SkipLeading(bool patterned, size_t& field) const {
    if (entity_.data_start(patterned, field)) return {};
    return Refuse("does not begin as a record of save version " + std::to_string(entity_.store().version()));
  }

  outcome Walk(FieldStep step, size_t& field) {
    switch (step) {
      case FieldStep::kPosition:
      case FieldStep::kVector:
        return Numbers(field, 3, true);
      case FieldStep::kDirection:
        return Numbers(field, 3, false);
      case FieldStep::kLength:
        return Numbers(field, 1, true);
      case FieldStep::kPlain:
        return Numbers(field, 1, false);
      case FieldStep::kOptionalInterval:
        return Interval(field, false);
      case FieldStep::kLengthInterval:
        return Interval(field, true);
    }
    return Refuse("has a field the kernel does not know");
  }

  outcome Numbers(size_t& field, size_t count, bool scaled) {
    for (size_t n = 0; n < count; ++n, ++field) {
      if (!Is(field, SatTokenKind::kNumber)) return Refuse("has no number at field " + std::to_string(field + 1));
      if (scaled) {
        if (outcome changed = Scale(field); !changed.ok()) return changed;
      }
    }
    return {};
  }

  // Two bounds, each I (infinite) or F and a number; or none at all.
  outcome Interval(size_t& field, bool scaled) {
    // An absent range takes no field, so the cursor stays where it is for the next step.
    if (!IsBound(field)) return {};
    for (int bound = 0; bound < 2; ++bound) {
      if (!IsBound(field)) return Refuse("has a parameter range without its second bound");
      const bool finite = entity_.field_text(fields_[field]) == "F";
      ++field;
      if (!finite) continue;
      if (outcome bounded = Numbers(field, 1, scaled); !bounded.ok()) return bounded;
    }
    return {};
  }

  // Start vertex, [parameter], end vertex, [parameter], coedge, curve: the
  // parameters are lengths when the curve is a straight.
  outcome PlanEdge() {
    size_t field = 0;
    if (outcome leading = SkipLeading(true, field); !leading.ok()) return leading;
    // No number after the start vertex means the form without parameters, which has nothing to
    // scale.
    if (!Is(field + 1, SatTokenKind::kNumber)) return {};
    if (!Is(field, SatTokenKind::kReference) || !Is(field + 2, SatTokenKind::kReference) ||
        !Is(field + 3, SatTokenKind::kNumber) || !Is(field + 5, SatTokenKind::kReference)) {
      return Refuse("does not hold vertices, parameters and a curve where an edge holds them");
    }
    const ENTITY* curve = entity_.referenced(fields_[field + 5]);
    // Edges on other curves keep their parameters. On a straight, an edge from 0 to 5 scaled by 2
    // must run from 0 to 10, or its parameters would no longer reach the scaled vertices.
    if (curve == nullptr || curve->type_name() != "straight") return {};
    if (outcome start = Scale(field + 1); !start.ok()) return start;
    return Scale(field + 3);
  }

  outcome Scale(size_t field) {
    const double value = fields_[field].value * scale_;
    if (!std::isfinite(value)) return Refuse("would overflow at field " + std::to_string(field + 1));
    // The change names its token by the store's numbering, hence the record's first field plus the
    // position within the record.
    changes_.push_back({&entity_.store(), entity_.first_field() + static_cast<uint32_t>(field), value});
    return {};
  }

  // False past the last field, so callers can probe ahead in a short record, as PlanEdge does up
  // to five fields.
  bool Is(size_t field, SatTokenKind kind) const { return field < fields_.size() && fields_[field].kind == kind; }

  bool IsBound(size_t field) const {
    if (!Is(field, SatTokenKind::kWord)) return false;
    const std::string_view text = entity_.field_text(fields_[field]);
    return text == "I" || text == "F";
  }

  outcome Refuse(const std::string& reason) const {
    return outcome(KernelError::kCannotTransform, "record " + std::to_string(entity_.index()) + " (" +
                                                      std::string(entity_.type_chain()) + ") " + reason);
  }

  const ENTITY& entity_;
  std::span<const SatToken> fields_;
  double scale_;
  std::vector<NumberChange>& changes_;
};

}  // namespace

SPAtransf scale_transf(double scale) { return SPAtransf(scale); }

outcome api_apply_transf(ENTITY* entity, const SPAtransf& transf) {
  if (entity == nullptr) return outcome(KernelError::kNullEntity, "no entity to transform");
  const double scale = transf.scaling();
  // The isfinite test also turns away NaN, which the comparison with zero would let through.
  if (!std::isfinite(scale) || scale <= 0.0) {
    return outcome(KernelError::kCannotTransform,
                   "a scale must be a positive finite number, not " + std::to_string(scale));
  }
  std::vector<NumberChange> changes;
  for (const ENTITY* reached : CollectReferenced({entity})) {
    if (outcome planned = RecordPlan(*reached, scale, changes).Plan(); !planned.ok()) return planned;
  }
  for (const NumberChange& change : changes) change.store->SetNumber(change.token, change.value);
  return {};
}
