// The explicit relations a command registers with the engine on its dynamic
// element: keyed-in values, tangent continuations, fixed points and the
// collector's relationships carried over to the next element.
#include "framework/inference/sk_operand_enum.h"
#include "framework/inference/sk_value_enum.h"
#include "framework/inference/zsm_helper2d.h"

namespace {

// Turns operands and values given as initializer lists into relations held by the engine.
// MakeEnumerator wraps a list in an enumerator object, which AddRelation passes on: first the
// operands, then, through SetValues, the numbers under the id the engine gave. The On and Between
// variants only shape their arguments for AddRelation. AddRelationFromCollector takes its operands
// from an existing relationship instead. Without an engine these calls succeed with nothing
// registered, and the id is 0.
template <class Enumerator, class Interface, class Item>
HRESULT MakeEnumerator(std::initializer_list<Item> items, host::ComPtr<Interface>* made) {
  auto* enumerator = new (std::nothrow) Enumerator;
  if (enumerator == nullptr) return E_OUTOFMEMORY;
  *made = host::ComPtr<Interface>::Adopt(enumerator);
  // The enumerator is adopted before it is filled, so if Add fails the caller's pointer still owns
  // the object and lets it go.
  for (const Item& item : items) {
    if (const HRESULT result = enumerator->Add(item); FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT ZSMHelper2d::AddRelation(LONG kind, std::initializer_list<RelationOperand> operands,
                                 std::initializer_list<double> values, LONG* id) {
  if (id == nullptr) return E_POINTER;
  *id = 0;
  // Having no engine counts as success; the id is already 0, so the caller can tell that no
  // relation was made.
  if (!engine_) return S_OK;
  host::ComPtr<IZEnumOperands> enumerator;
  HRESULT result = MakeEnumerator<SkOperandEnum>(operands, &enumerator);
  if (FAILED(result)) return result;
  result = engine_->AddRelation(kind, enumerator.Get(), id);
  // Relations without numbers end here. The others need the id from the call above before their
  // values can be set.
  if (FAILED(result) || values.size() == 0) return result;
  result = SetValues(*id, values);
  // A value relation without its value would hold the element at zero.
  if (FAILED(result)) engine_->RemoveRelation(id);
  // This is still the failure from SetValues, whatever the removal returned.
  return result;
}

HRESULT ZSMHelper2d::SetValues(LONG id, std::initializer_list<double> values) {
  if (!engine_) return S_OK;
  host::ComPtr<IZEnumValues> enumerator;
  const HRESULT result = MakeEnumerator<SkValueEnum>(values, &enumerator);
  if (FAILED(result)) return result;
  return engine_->SetRelationValues(id, enumerator.Get());
}

HRESULT ZSMHelper2d::AddRelationOn(LONG kind, IUnknown* element, LONG keyPoint, LONG* id) {
  return AddRelation(kind, {{element, keyPoint}}, {}, id);
}

HRESULT ZSMHelper2d::AddRelationBetween(LONG kind, IUnknown* element1, LONG keyPoint1, IUnknown* element2,
                                        LONG keyPoint2, LONG* id) {
  return AddRelation(kind, {{element1, keyPoint1}, {element2, keyPoint2}}, {}, id);
}

HRESULT ZSMHelper2d::AddValueRelationOn(LONG kind, IUnknown* element, LONG keyPoint, double value, LONG* id) {
  return AddRelation(kind, {{element, keyPoint}}, {value}, id);
}

HRESULT ZSMHelper2d::AddValueRelationBetween(LONG kind, IUnknown* element1, LONG keyPoint1, IUnknown* element2,
                                             LONG keyPoint2, double value, LONG* id) {
  return AddRelation(kind, {{element1, keyPoint1}, {element2, keyPoint2}}, {value}, id);
}

HRESULT ZSMHelper2d::AddPointRelationOn(LONG kind, IUnknown* element, LONG keyPoint, double x, double y, LONG* id) {
  // One operand carries two values, and their order in the list, x before y, is the order in which
  // they are enumerated.
  return AddRelation(kind, {{element, keyPoint}}, {x, y}, id);
}

// Registers the collector's first or second relationship again, with the same type code and
// operands. No values are passed on here. S_FALSE with id 0 means that the slot was empty, so
// callers that test only for failure must not take the id as valid.
HRESULT ZSMHelper2d::AddRelationFromCollector(int second, ConstraintCollector* collector, LONG* id) {
  if (id == nullptr) return E_POINTER;
  *id = 0;
  if (!engine_) return S_OK;
  if (collector == nullptr) return E_POINTER;
  host::ComPtr<IZRelationship2d> relationship;
  // Only the wanted slot is asked for; the other out pointer is null.
  HRESULT result = second != 0 ? collector->GetRelationships(nullptr, relationship.Out())
                               : collector->GetRelationships(relationship.Out(), nullptr);
  if (FAILED(result)) return result;
  // An empty slot has nothing to carry over.
  if (!relationship) return S_FALSE;
  LONG kind = 0;
  if (FAILED(result = relationship->GetTypeCode(&kind))) return result;
  const auto builder = host::QueryPtr<IZRelationshipBuilder>(relationship.Get());
  if (!builder) return E_NOINTERFACE;
  host::ComPtr<IZEnumOperands> operands;
  if (FAILED(result = builder->GetOperands(operands.Out()))) return result;
  return engine_->AddRelation(kind, operands.Get(), id);
}

HRESULT ZSMHelper2d::SetRelationValue(LONG id, double value) { return SetValues(id, {value}); }

HRESULT ZSMHelper2d::RemoveRelation(LONG* id) {
  if (id == nullptr) return E_POINTER;
  // Mirrors AddRelation without an engine: nothing was registered, so clearing the id is all there
  // is to do.
  if (!engine_) {
    *id = 0;
    return S_OK;
  }
  return engine_->RemoveRelation(id);
}
