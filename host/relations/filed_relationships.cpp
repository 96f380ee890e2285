// Keeping a document's filed relationships as they come and go.
#include "host/relations/filed_relationships.h"

#include "host/relations/relationship.h"

namespace host {

const FiledRelationships& FiledRelationships::Of(const Document& document) {
  for (const auto& observer : document.filingObservers()) {
    if (const auto* kept = dynamic_cast<const FiledRelationships*>(observer.get())) return *kept;
  }
  // The set is a cache of what the document holds: making it changes no content.
  auto& made = static_cast<FiledRelationships&>(
      const_cast<Document&>(document).AddFilingObserver(std::make_unique<FiledRelationships>()));
  for (const ComPtr<IUnknown>& filed : document.filed()) made.ObjectFiled(filed.Get());
  return made;
}

void FiledRelationships::ObjectFiled(IUnknown* object) {
  if (RelationshipOf(object) != nullptr) filed_.Insert(IdentityOf(object));
}

void FiledRelationships::ObjectRemoved(IUnknown* object) { filed_.Erase(IdentityOf(object).Get()); }

}  // namespace host
