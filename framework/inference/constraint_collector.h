// ConstraintCollector: the at most two relationships a command has inferred
// or made for the element it is placing or changing, held until the element
// exists. Then they are bound to the element and committed into the
// document, or, when the user goes on without placing, deleted again.
#pragma once

#include "host/comkit/com_object.h"
#include "host/solve/iz_enum_operands.h"
#include "host/solve/iz_relationship2d.h"
#include "host/vecmath/points_vectors.h"

class ConstraintCollector {
 public:
  static constexpr LONG kNoRelationship = 17;  // the type code of an empty slot

  ConstraintCollector() = default;
  // Pending relationships are deleted from the host; committed ones stay.
  virtual ~ConstraintCollector();
  ConstraintCollector(const ConstraintCollector&) = delete;
  ConstraintCollector& operator=(const ConstraintCollector&) = delete;

  // check is not read here; a derived collector may check validity first.
  virtual HRESULT CommitWithOperand(IUnknown* view, IUnknown* element, LONG keyPoint, LONG check);
  virtual HRESULT Commit(IUnknown* view, LONG check);

  // Clears, then keeps the relationships of the inferred objects (either may
  // be null) as pending.
  HRESULT TakeInferred(IUnknown* first, IUnknown* second);
  // Clears, then moves other's relationships here; other is left empty.
  HRESULT TakeFrom(ConstraintCollector& other);
  HRESULT Clear();
  // A pending relationship is deleted from the host (its answer returned).
  HRESULT DiscardFirst();
  HRESULT DiscardSecond();

  // Binds the first, then the second relationship; the first refusal stops.
  HRESULT BindOperand(IUnknown* element, LONG keyPoint);
  // A relationship that refuses the operand is discarded; S_OK regardless.
  HRESULT BindOperandOrDrop(IUnknown* element, LONG keyPoint);

  // Counted, or null for an empty slot; either out may be null.
  HRESULT GetRelationships(IZRelationship2d** first, IZRelationship2d** second);
  HRESULT GetTypeCodes(LONG* first, LONG* second);
  // The operands of the first (second 0) or second relationship, at most
  // three and at most maximum; records past the count are (null, -1). The
  // elements handed out are counted for the caller.
  HRESULT GetOperands(int second, int maximum, RelationOperand* operands, int* count);

  // S_FALSE and nothing kept when both slots are full or the relationship
  // refuses the operands; a failed creation is reported and returned.
  HRESULT CreateRelationshipAtPoint(REFCLSID relationshipClass, const Point2d& location, IUnknown* element,
                                    LONG keyPoint);
  HRESULT CreateRelationshipOn(REFCLSID relationshipClass, IUnknown* element, LONG keyPoint);
  HRESULT CreateRelationshipBetween(REFCLSID relationshipClass, IUnknown* firstElement, LONG firstKeyPoint,
                                    IUnknown* secondElement, LONG secondKeyPoint);

 protected:
  struct Slot {
    host::ComPtr<IZRelationship2d> relationship;
    bool pending = true;  // tentative: leaving the collector deletes it
  };

  Slot& first() { return slots_[0]; }
  Slot& second() { return slots_[1]; }
  // The second slot's relationship, with its flag, moves into the empty first.
  void MoveSecondToFirst();

 private:
  HRESULT Discard(Slot& slot);
  HRESULT CommitAll(IUnknown* view, IUnknown* element, LONG keyPoint, bool bindFirst);
  // The creations share everything but the build and the line reported.
  template <class Build>
  HRESULT Create(REFCLSID relationshipClass, IUnknown* context, int line, Build build);

  Slot slots_[2];
};

// SkConstraintCollector: before committing, drops the relationships the host
// no longer considers valid (their operands moved or went).
class SkConstraintCollector : public ConstraintCollector {
 public:
  // noCheck nonzero commits without asking.
  HRESULT CommitWithOperand(IUnknown* view, IUnknown* element, LONG keyPoint, LONG noCheck) override;
  HRESULT Commit(IUnknown* view, LONG noCheck) override;

 private:
  HRESULT DropInvalid();
};
