// A part of a part document: one solid body, restored into a kernel store of
// its own so that the part alone decides when the body ends.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/solidkernel/entity_list.h"
#include "host/partdoc/iz_mget_part_data.h"
#include "host/partdoc/iz_mmpart_owner.h"

class EntityStore;

namespace host {

class Part final : public ComObject<IZMMpartOwner, IZMGetPartData> {
 public:
  // The part of the one body that satText holds; null with the reason when
  // the text is not a SAT file of exactly one body.
  static ComPtr<Part> FromSatText(std::string satText, std::string* error);
  // The part of the one body that restored lists, which was just restored
  // into a store of its own; null with the reason (and the store ended) else.
  static ComPtr<Part> FromRestored(ENTITY_LIST& restored, std::string* error);

  HRESULT GetBody(ENTITY** body, LONG reserved) override;
  HRESULT ReturnBody(ENTITY** body) override;
  HRESULT GetPartData(IUnknown** data) override;

  // The body as SAT text, for the document file.
  std::string SatText() const;

 private:
  Part(const EntityStore* store, ENTITY* body) : store_(store), body_(body) {}
  ~Part() override;

  const EntityStore* store_;
  ENTITY* body_;
};

}  // namespace host
