// The nine modify commands of geometry: each is its row of the modify
// command table on the shared protocol of SkGeomModify.
#pragma once

#include "editing/geom_modify.h"

// Every geometry modify command class, for the declarations here and the
// class factories beside them.
#define SK_GEOM_MODIFY_COMMANDS(X) \
  X(SkModLineCmd)                  \
  X(SkModArcCmd)                   \
  X(SkModCircleCmd)                \
  X(SkModEllipseCmd)               \
  X(SkModEllipArcCmd)              \
  X(SkModRectCmd)                  \
  X(SkModPointCmd)                 \
  X(SkModGroupCmd)                 \
  X(SkModBoundaryCmd)

#define SK_DECLARE_GEOM_MODIFY_COMMAND(Name) \
  class Name : public SkGeomModify {         \
    DECLARE_DYNCREATE(Name)                  \
                                             \
   public:                                   \
    Name();                                  \
  };

SK_GEOM_MODIFY_COMMANDS(SK_DECLARE_GEOM_MODIFY_COMMAND)

#undef SK_DECLARE_GEOM_MODIFY_COMMAND
