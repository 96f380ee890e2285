// Holding, binding, committing and deleting a command's tentative
// relationships.
#include "framework/inference/constraint_collector.h"

#include <algorithm>
#include <utility>

#include "framework/document/document_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/smart/smart_relations.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_view.h"

namespace {

// Keeps up to two tentative relationships in two slots and carries them from inference or creation
// to commit or deletion. While a slot's pending flag is set, emptying the slot deletes the
// relationship from the host; a successful commit clears the flag, so the relationship stays.
// Relationships arrive by TakeInferred, TakeFrom or the shared Create, may be bound to the
// element, and are applied by CommitAll. The derived collector can put a validity check before
// either commit. Where a check drops the first relationship the second moves up, so those
// functions treat the second slot first.
constexpr int kMaximumOperands = 3;
// Passed to the fatal-error report when the relationship object cannot be made; the three numbers
// differ, so the report tells which creation failed.
constexpr int kCreateAtPointLine = 315;
constexpr int kCreateOnLine = 395;
constexpr int kCreateBetweenLine = 435;

}  // namespace

ConstraintCollector::~ConstraintCollector() {
  // The slots are discarded separately because Clear would stop at a failure of the first and skip
  // deleting the second.
  DiscardFirst();
  DiscardSecond();
}

// The first slot must already be discarded; otherwise a pending relationship in it would be
// overwritten without being deleted from the host.
void ConstraintCollector::MoveSecondToFirst() {
  first().relationship = std::move(second().relationship);
  first().pending = second().pending;
  second().pending = true;
}

HRESULT ConstraintCollector::Discard(Slot& slot) {
  HRESULT result = S_OK;
  if (slot.relationship && slot.pending) result = ReleaseSmartRelation(slot.relationship.Get());
  // The slot is emptied even when the host refuses the deletion; the failure is reported back, and
  // the slot is ready for a new relationship.
  slot.relationship.Reset();
  slot.pending = true;
  return result;
}

HRESULT ConstraintCollector::DiscardFirst() { return Discard(first()); }
HRESULT ConstraintCollector::DiscardSecond() { return Discard(second()); }

HRESULT ConstraintCollector::Clear() {
  const HRESULT result = DiscardFirst();
  if (FAILED(result)) return result;
  return DiscardSecond();
}

HRESULT ConstraintCollector::TakeInferred(IUnknown* firstInferred, IUnknown* secondInferred) {
  const HRESULT result = Clear();
  if (FAILED(result)) return result;
  first().relationship = host::QueryPtr<IZRelationship2d>(firstInferred);
  second().relationship = host::QueryPtr<IZRelationship2d>(secondInferred);
  return S_OK;
}

HRESULT ConstraintCollector::TakeFrom(ConstraintCollector& other) {
  const HRESULT result = Clear();
  if (FAILED(result)) return result;
  for (int i = 0; i < 2; ++i) {
    slots_[i].relationship = std::move(other.slots_[i].relationship);
    // The flag travels along, so a relationship already committed by other is not deleted from
    // here.
    slots_[i].pending = std::exchange(other.slots_[i].pending, true);
  }
  return S_OK;
}

HRESULT ConstraintCollector::BindOperand(IUnknown* element, LONG keyPoint) {
  for (Slot& slot : slots_) {
    if (!slot.relationship) continue;
    const HRESULT result = slot.relationship->BindOperand(element, keyPoint);
    // The first relationship stays bound when the second fails. A success code other than S_OK
    // counts as bound here, unlike in BindOperandOrDrop.
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT ConstraintCollector::BindOperandOrDrop(IUnknown* element, LONG keyPoint) {
  // The second goes first: were the first dropped before it, the second would have moved up, and
  // this test would find an empty slot and leave it unbound.
  if (second().relationship && second().relationship->BindOperand(element, keyPoint) != S_OK) DiscardSecond();
  if (first().relationship && first().relationship->BindOperand(element, keyPoint) != S_OK) {
    DiscardFirst();
    MoveSecondToFirst();
  }
  return S_OK;
}

HRESULT ConstraintCollector::GetRelationships(IZRelationship2d** firstOut, IZRelationship2d** secondOut) {
  IZRelationship2d** outs[2] = {firstOut, secondOut};
  for (int i = 0; i < 2; ++i) {
    if (outs[i] == nullptr) continue;
    *outs[i] = slots_[i].relationship.Get();
    if (*outs[i] != nullptr) (*outs[i])->AddRef();
  }
  return S_OK;
}

HRESULT ConstraintCollector::GetTypeCodes(LONG* firstOut, LONG* secondOut) {
  LONG* outs[2] = {firstOut, secondOut};
  for (int i = 0; i < 2; ++i) {
    if (outs[i] == nullptr) continue;
    *outs[i] = kNoRelationship;
    if (slots_[i].relationship) {
      const HRESULT result = slots_[i].relationship->GetTypeCode(outs[i]);
      if (FAILED(result)) return result;
    }
  }
  return S_OK;
}

HRESULT ConstraintCollector::GetOperands(int secondSlot, int maximum, RelationOperand* operands, int* count) {
  if (operands == nullptr || count == nullptr) return E_POINTER;
  // A maximum of 5 becomes 3 and -1 becomes 0, so operands needs room for at most three records.
  const int wanted = std::clamp(maximum, 0, kMaximumOperands);
  // Filled before the lookups below can fail: with one operand found and three wanted, records 1
  // and 2 remain (null, -1).
  std::fill_n(operands, wanted, RelationOperand{nullptr, -1});
  *count = 0;
  const Slot& slot = slots_[secondSlot != 0 ? 1 : 0];
  if (!slot.relationship) return S_OK;
  auto builder = host::QueryPtr<IZRelationshipBuilder>(slot.relationship.Get());
  if (!builder) return E_NOINTERFACE;
  host::ComPtr<IZEnumOperands> enumerator;
  HRESULT result = builder->GetOperands(enumerator.Out());
  if (FAILED(result)) return result;
  while (*count < wanted && enumerator->Next(1, &operands[*count], nullptr) == S_OK) ++*count;
  return S_OK;
}

template <class Build>
HRESULT ConstraintCollector::Create(REFCLSID relationshipClass, IUnknown* context, int line, Build build) {
  // The slot is picked before the object is made, so a full collector creates nothing; an empty
  // first slot is filled before the second.
  Slot* free = !first().relationship ? &first() : !second().relationship ? &second() : nullptr;
  if (free == nullptr) return S_FALSE;
  host::ComPtr<IZRelationshipBuilder> builder;
  HRESULT result = ZCoCreateInstance(relationshipClass, nullptr, CLSCTX_INPROC_SERVER, IZRelationshipBuilder::iid,
                                     reinterpret_cast<void**>(builder.Out()), 1);
  if (FAILED(result)) {
    RCfatalerr(relationshipClass, 1, result, "S_CNSTR", line);
    return result;
  }
  result = build(*builder.Get());
  // Any answer but S_OK, such as S_FALSE for refused operands, ends here: the object is let go
  // before it is added to the document, and the slot stays empty.
  if (result != S_OK) return result;
  result = AddObjectToDocument(context, builder.Get(), nullptr, nullptr, &relationshipClass);
  if (FAILED(result)) return result;
  free->relationship = host::QueryPtr<IZRelationship2d>(builder.Get());
  // Already in the document, yet still tentative: Discard deletes it again unless a commit clears
  // this flag.
  free->pending = true;
  return free->relationship ? S_OK : E_NOINTERFACE;
}

HRESULT ConstraintCollector::CreateRelationshipAtPoint(REFCLSID relationshipClass, const Point2d& location,
                                                       IUnknown* element, LONG keyPoint) {
  const RelationOperand operand{element, keyPoint};
  return Create(relationshipClass, element, kCreateAtPointLine,
                [&](IZRelationshipBuilder& builder) { return builder.BuildAtPoint(&location, &operand); });
}

HRESULT ConstraintCollector::CreateRelationshipOn(REFCLSID relationshipClass, IUnknown* element, LONG keyPoint) {
  const RelationOperand operands[2] = {{element, keyPoint}, {nullptr, -1}};
  return Create(relationshipClass, element, kCreateOnLine,
                [&](IZRelationshipBuilder& builder) { return builder.Build(&operands[0], &operands[1]); });
}

HRESULT ConstraintCollector::CreateRelationshipBetween(REFCLSID relationshipClass, IUnknown* firstElement,
                                                       LONG firstKeyPoint, IUnknown* secondElement,
                                                       LONG secondKeyPoint) {
  const RelationOperand operands[2] = {{firstElement, firstKeyPoint}, {secondElement, secondKeyPoint}};
  return Create(relationshipClass, firstElement, kCreateBetweenLine,
                [&](IZRelationshipBuilder& builder) { return builder.Build(&operands[0], &operands[1]); });
}

HRESULT ConstraintCollector::CommitAll(IUnknown* view, IUnknown* element, LONG keyPoint, bool bind) {
  auto zview = host::QueryPtr<IZView>(view);
  if (!zview) return E_INVALIDARG;
  host::ComPtr<IUnknown> document;
  HRESULT result = zview->GetDocument(document.Out());
  if (FAILED(result)) return result;
  auto group = host::QueryPtr<IZGroup>(document.Get());
  if (!group) return E_NOINTERFACE;
  for (Slot& slot : slots_) {
    // Committed relationships are skipped, so after a failure at the second slot a repeated call
    // does not apply the first again.
    if (!slot.relationship || !slot.pending) continue;
    if (bind && FAILED(result = slot.relationship->BindOperand(element, keyPoint))) return result;
    if (FAILED(result = ApplySmartRelation(group.Get(), slot.relationship.Get()))) return result;
    slot.pending = false;
  }
  return S_OK;
}

HRESULT ConstraintCollector::Commit(IUnknown* view, LONG /*check*/) { return CommitAll(view, nullptr, -1, false); }

HRESULT ConstraintCollector::CommitWithOperand(IUnknown* view, IUnknown* element, LONG keyPoint, LONG /*check*/) {
  return CommitAll(view, element, keyPoint, true);
}

HRESULT SkConstraintCollector::DropInvalid() {
  LONG valid = 1;
  if (second().relationship) {
    const HRESULT result = second().relationship->IsStillValid(&valid);
    if (FAILED(result)) return result;
    // Second before first, as in BindOperandOrDrop: a survivor that moves up has then already been
    // checked.
    if (valid == 0) DiscardSecond();
  }
  if (first().relationship) {
    const HRESULT result = first().relationship->IsStillValid(&valid);
    if (FAILED(result)) return result;
    if (valid == 0) {
      DiscardFirst();
      MoveSecondToFirst();
    }
  }
  return S_OK;
}

HRESULT SkConstraintCollector::Commit(IUnknown* view, LONG noCheck) {
  if (noCheck == 0) {
    const HRESULT result = DropInvalid();
    if (FAILED(result)) return result;
  }
  return ConstraintCollector::Commit(view, noCheck);
}

HRESULT SkConstraintCollector::CommitWithOperand(IUnknown* view, IUnknown* element, LONG keyPoint, LONG noCheck) {
  if (noCheck == 0) {
    // Checked before the new operand is bound, so the host judges the relationships without it and
    // a dropped one is not bound at all.
    const HRESULT result = DropInvalid();
    if (FAILED(result)) return result;
  }
  return ConstraintCollector::CommitWithOperand(view, element, keyPoint, noCheck);
}
