// Display information of an inferred relationship: its glyph, the element it
// ties to, and an alignment's guide line from the key point to the cursor.
#include "host/inference/inferred_relation.h"

#include "host/curves2d/line2d.h"
#include "host/inference/relationship_maker.h"
#include "host/solve/iz_relationship2d.h"

namespace host {

// Every interface but these two is answered by ComObject, so the null check below guards only the
// path through made_. The pointer handed back then belongs to made_, not to this object.
HRESULT InferredRelation::QueryInterface(REFIID riid, void** object) {
  if (riid != IZRelationship2d::iid && riid != IZRelationshipBuilder::iid) {
    return ComObject::QueryInterface(riid, object);
  }
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!made_) {
    const RelationshipMaker maker = CurrentRelationshipMaker();
    if (maker == nullptr) return E_NOINTERFACE;
    // The id is 0 and the values and held points stay empty: the maker gets only the kind and the
    // operands. An operand without an element is pushed too, so there are three in a fixed order.
    RegisteredRelation relation{0, relationship_.relationshipClass->typeCode, {}, {}, {}};
    for (const HeldOperand* operand :
         {&relationship_.dynamicOperand, &relationship_.target, &relationship_.secondTarget}) {
      relation.operands.push_back(*operand);
    }
    // A failed make is reported as a missing interface; the next query tries again as long as
    // made_ is still null.
    if (FAILED(maker(relation, nullptr, nullptr, relationship_.relationshipClass->classId, made_.Out()))) {
      return E_NOINTERFACE;
    }
  }
  return made_->QueryInterface(riid, object);
}

HRESULT InferredRelation::GetDisplayInfo(RelationDisplayInfo* info) {
  if (info == nullptr) return E_POINTER;
  // Tested before anything is written, so a record without the tag stays untouched.
  if (info->tag != kRelationDisplayInfoTag) return E_INVALIDARG;
  info->glyphId = relationship_.relationshipClass->glyphId;
  // Detach leaves the counted reference in the record, to be given back through FreeDisplayInfo.
  info->relatedElement = ComPtr<IUnknown>::Share(relationship_.target.element.Get()).Detach();
  info->relatedElements = nullptr;
  info->lineCount = 0;
  info->arcCount = 0;
  info->typedCount = 0;
  info->typed = nullptr;
  info->emphasis = 0;
  if (relationship_.alignedFrom &&
      CreateLine2dFromPoints(&info->lines[0], *relationship_.alignedFrom, relationship_.point) == 0) {
    // Counted only once the line was built; otherwise the reader finds no guide line.
    info->lineCount = 1;
  }
  return S_OK;
}

HRESULT InferredRelation::FreeDisplayInfo(RelationDisplayInfo* info) {
  if (info == nullptr) return E_POINTER;
  if (info->tag != kRelationDisplayInfoTag) return E_INVALIDARG;
  if (info->relatedElement != nullptr) info->relatedElement->Release();
  // Nulled so that a second call on the same record releases nothing twice.
  info->relatedElement = nullptr;
  info->lineCount = 0;
  info->arcCount = 0;
  return S_OK;
}

}  // namespace host
