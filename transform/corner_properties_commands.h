// The properties commands of fillets and chamfers: the properties sheet of
// one selected fillet or chamfer, its general page showing the radius, or
// the angle and two setbacks; any other selection opens nothing.
#pragma once

#include "editing/properties_commands.h"

class SkPropertiesCorner : public SkPropertiesCommand {
  DECLARE_DYNAMIC(SkPropertiesCorner)

 protected:
  explicit SkPropertiesCorner(UINT generalTemplate) : generalTemplate_(generalTemplate) {}
  CPropertyPage* CreateFirstPage() override;
  bool OpensFor(LONG selected) const override { return selected == 1; }

 private:
  UINT generalTemplate_;
};

class SkPropertiesFillet : public SkPropertiesCorner {
  DECLARE_DYNCREATE(SkPropertiesFillet)

 public:
  SkPropertiesFillet();
};

class SkPropertiesChamfer : public SkPropertiesCorner {
  DECLARE_DYNCREATE(SkPropertiesChamfer)

 public:
  SkPropertiesChamfer();
};
