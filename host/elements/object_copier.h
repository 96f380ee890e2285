// The object copier: copies filed elements by their kind's saved form, into
// the mapped document under the mapped owner. A class the host serves, so
// that components create it by its class identifier.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_object_copier.h"
#include "host/zassoc/iz_assoc_connection.h"

namespace host {

class Document;
class ElementBase;

class ObjectCopier final : public ComObject<IZObjectCopier, IZAssocConnection> {
 public:
  static constexpr CLSID kClassId = CLSID_ObjectCopier;
  static ComPtr<ObjectCopier> Create() { return ComPtr<ObjectCopier>::Adopt(new ObjectCopier); }

  HRESULT Copy(IUnknown* element, IUnknown** copy) override;
  HRESULT Map(IUnknown* source, IUnknown* target, LONG flags) override;
  HRESULT Connect(IUnknown* objects) override;

 private:
  ObjectCopier() = default;

  // What `object` is mapped to, or the object itself (counted either way).
  ComPtr<IUnknown> Mapped(IUnknown* object) const;
  // The copy of source filed into target, owned by owner (null: the root).
  HRESULT CopyInto(ElementBase& source, IUnknown* target, IUnknown* owner, ComPtr<IUnknown>* copy);
  // Reads the document's elements by owner again unless nothing was filed,
  // taken out or given another owner since the copier last knew them.
  void KnowMembersOf(const Document& document);

  // The filed elements of one document by owner, in filing order: a group's
  // members are found without a walk of the whole document per copy. What
  // the copier files there itself joins it as it goes.
  struct MembersByOwner {
    const Document* document = nullptr;
    std::uint64_t generation = 0;
    std::unordered_map<IUnknown*, std::vector<IUnknown*>> members;
  };

  struct Mapping {
    ComPtr<IUnknown> source;  // held so that its identity stays its own
    ComPtr<IUnknown> target;
  };
  std::map<IUnknown*, Mapping> mapped_;  // by the source's identity
  bool connected_ = false;
  std::map<IUnknown*, ComPtr<IUnknown>> connectedSet_;  // identities of the set connected to
  MembersByOwner known_;
};

}  // namespace host
