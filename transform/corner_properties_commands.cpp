// The fillet's and the chamfer's properties commands: the general page of
// their own template before the symbology and user attribute pages.
#include "transform/corner_properties_commands.h"

#include "catalogue/class_ids.h"
#include "editing/general_properties_page.h"
#include "framework/command/catalogue_factory.h"

IMPLEMENT_DYNAMIC(SkPropertiesCorner, SkPropertiesCommand)
IMPLEMENT_DYNCREATE(SkPropertiesFillet, SkPropertiesCorner)
IMPLEMENT_DYNCREATE(SkPropertiesChamfer, SkPropertiesCorner)

namespace {

constexpr UINT kFilletGeneralPage = 6061;
constexpr UINT kChamferGeneralPage = 6060;

const CatalogueFactory g_filletFactory{catalogue::CLSID_SkPropertiesFillet, RUNTIME_CLASS(SkPropertiesFillet)};
const CatalogueFactory g_chamferFactory{catalogue::CLSID_SkPropertiesChamfer, RUNTIME_CLASS(SkPropertiesChamfer)};

}  // namespace

CPropertyPage* SkPropertiesCorner::CreateFirstPage() {
  auto* page = new CSkGeneralPage(generalTemplate_);
  page->SetSelectSet(selectSet_);
  return page;
}

SkPropertiesFillet::SkPropertiesFillet() : SkPropertiesCorner(kFilletGeneralPage) {}

SkPropertiesChamfer::SkPropertiesChamfer() : SkPropertiesCorner(kChamferGeneralPage) {}
