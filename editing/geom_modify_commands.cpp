// The class factories of the geometry modify commands and the row each
// one runs on.
#include "editing/geom_modify_commands.h"

#include "framework/command/catalogue_factory.h"

#define SK_IMPLEMENT_GEOM_MODIFY_COMMAND(Name)                                         \
  IMPLEMENT_DYNCREATE(Name, SkGeomModify)                                              \
  Name::Name() : SkGeomModify(ModifyRowOf(catalogue::CLSID_##Name)) {}                 \
  namespace {                                                                          \
  const CatalogueFactory g_factory##Name{catalogue::CLSID_##Name, RUNTIME_CLASS(Name)}; \
  }

SK_GEOM_MODIFY_COMMANDS(SK_IMPLEMENT_GEOM_MODIFY_COMMAND)
