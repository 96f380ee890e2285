// FiledRelationships: the relationships filed in one document, kept as they
// are filed and removed, so that the questions asked of a document's
// relationships at every pointer move need not walk all its elements.
#pragma once

#include "host/comkit/ordered_object_set.h"
#include "host/zengine/document.h"

namespace host {

class FiledRelationships final : public FilingObserver {
 public:
  // The document's set, made on first use from what is filed already.
  static const FiledRelationships& Of(const Document& document);

  void ObjectFiled(IUnknown* object) override;
  void ObjectRemoved(IUnknown* object) override;

  // Relationship identities in filing order.
  const OrderedObjectSet& filed() const { return filed_; }

 private:
  OrderedObjectSet filed_;
};

}  // namespace host
