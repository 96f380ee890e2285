// IZAssocRelation: the handle a caller of CreateAssocRelation gets back for
// the relation it made; the engine keeps the relation itself.
#pragma once

#include "platform/com/unknown.h"

struct IZAssocRelation : IUnknown {
  static constexpr IID iid = MakeGuid("{2876C02E-B14C-4BA9-8D81-C0A01C37B276}");
  // Nonzero while the relation is part of the engine; a relation whose
  // objects were removed stays a valid handle but answers 0.
  virtual BOOL IsLive() = 0;

 protected:
  ~IZAssocRelation() = default;
};
