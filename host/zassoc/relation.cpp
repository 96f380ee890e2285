// CreateAssocRelation: checks what the relation is given, decodes its
// arguments and hands the record to the engine.
#include "host/zassoc/relation.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <utility>

#include "host/basekit/failure_injection.h"
#include "host/comkit/object_enumerator.h"
#include "host/zassoc/engine_state.h"
#include "host/zassoc/relation_format.h"

// Checks a relation request, decodes its variable arguments into a record and appends that record
// to the engine's list, which the listing function later searches by COM identity. A new record
// starts pending, so appending it is enough for the next recompute to run it. Nothing reaches the
// engine before every check has passed, so a refused call leaves the list as it was.
HRESULT CreateAssocRelation(IUnknown** relation, int options, IUnknown* valueOwner, const GUID* semanticId,
                            const char* routine, const char* format, ...) {
  // Cleared ahead of every check, so the caller reads null after any failure.
  if (relation != nullptr) *relation = nullptr;
  if (const HRESULT injected = host::InjectedFailure("CreateAssocRelation"); FAILED(injected)) return injected;
  // No relation option is known; refusing others keeps a caller from relying
  // on one that does nothing.
  if (options != 0 || valueOwner == nullptr || semanticId == nullptr || routine == nullptr || *routine == '\0' ||
      format == nullptr) {
    return E_INVALIDARG;
  }
  host::AssocRelationArguments arguments;
  std::va_list list;
  va_start(list, format);
  const HRESULT decoded = host::DecodeAssocRelationFormat(format, &list, &arguments);
  va_end(list);
  if (FAILED(decoded)) return decoded;
  // "%<r%n" decodes without error but names nothing to rebuild.
  if (arguments.outputs.empty()) return E_INVALIDARG;
  arguments.valueOwner = valueOwner;
  arguments.semanticId = *semanticId;

  host::ComPtr<host::AssocRelation> created = host::AssocRelation::Create(routine, std::move(arguments));
  host::Engine().relations.push_back(created);
  // The local reference passes to the caller; the engine's list keeps its own.
  if (relation != nullptr) *relation = created.Detach()->Unknown();
  return S_OK;
}

HRESULT EnumAssocRelations(IUnknown* object, IEnumUnknown** relations) {
  if (object == nullptr || relations == nullptr) return E_POINTER;
  const host::ComPtr<IUnknown> identity = host::IdentityOf(object);
  std::vector<host::ComPtr<IUnknown>> writing;
  for (const auto& relation : host::Engine().relations) {
    // Compared by identity, so the caller may pass any interface of the object.
    if (relation->IsLive() && std::ranges::find(relation->outputIdentities(), identity.Get()) !=
                                  relation->outputIdentities().end()) {
      writing.push_back(host::ComPtr<IUnknown>::Share(relation->Unknown()));
    }
  }
  *relations = host::ObjectEnumerator::Create(std::move(writing)).Detach();
  return S_OK;
}
