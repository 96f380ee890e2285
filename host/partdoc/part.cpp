// Parts and the lifetime of their bodies.
#include "host/partdoc/part.h"

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"

namespace host {

// Returns before FromRestored when the text can't be restored, with the kernel's own message as
// the reason. Otherwise the filled list goes to FromRestored, which makes the part or discards the
// stores.
ComPtr<Part> Part::FromSatText(std::string satText, std::string* error) {
  ENTITY_LIST list;
  if (const outcome restored = RestoreSatText(std::move(satText), list); !restored.ok()) {
    *error = restored.message();
    return {};
  }
  return FromRestored(list, error);
}

ComPtr<Part> Part::FromRestored(ENTITY_LIST& restored, std::string* error) {
  // The count is tested first, so restored[0] is read only when there is exactly one entity.
  if (restored.count() != 1 || restored[0]->type_name() != "body") {
    *error = "a part holds one body, and the text holds " + std::to_string(restored.count()) + " top-level entities";
    DiscardEntityStoresOf(restored);
    return {};
  }
  // The part takes over the whole store the body lies in, and its destructor ends that store.
  return ComPtr<Part>::Adopt(new Part(&restored[0]->store(), restored[0]));
}

// Pointers handed out by GetBody end here too, as the body lies in this store. GetBody adds no
// reference, so a borrower must keep the part alive.
Part::~Part() { DiscardEntityStore(store_); }

HRESULT Part::GetBody(ENTITY** body, LONG) {
  if (body == nullptr) return E_POINTER;
  *body = body_;
  return S_OK;
}

HRESULT Part::ReturnBody(ENTITY** body) {
  if (body == nullptr) return E_POINTER;
  *body = nullptr;
  return S_OK;
}

// The part is its own data object, so the reference added here is one on the part itself, and the
// caller must release it.
HRESULT Part::GetPartData(IUnknown** data) {
  if (data == nullptr) return E_POINTER;
  AddRef();
  *data = Unknown();
  return S_OK;
}

std::string Part::SatText() const {
  ENTITY_LIST list;
  list.add(body_);
  std::string text;
  // A restored body always saves: its records were checked when read.
  SaveSatText(list, text);
  return text;
}

}  // namespace host
