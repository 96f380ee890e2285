// The modify commands of fillets and chamfers: the selection's radius, or
// its angle and two setbacks, on a ribbon; a keyed value goes to every
// selected element, and an element the value would make invalid keeps what
// it had. A right click offers menu 8003.
#pragma once

#include "editing/geom_modify.h"

class SkModFilletCmd : public SkGeomModify {
  DECLARE_DYNCREATE(SkModFilletCmd)

 public:
  SkModFilletCmd();
};

class SkModChamferCmd : public SkGeomModify {
  DECLARE_DYNCREATE(SkModChamferCmd)

 public:
  SkModChamferCmd();
};
