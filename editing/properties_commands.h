// The element properties commands: one-shot commands, one per element kind,
// that show the properties sheet with the pages that suit the kind and the
// size of the selection, then recompute the associations.
#pragma once

#include "framework/command/sk_msg_target.h"

class CPropertyPage;

class SkPropertiesCommand : public SkMsgTarget {
  DECLARE_DYNAMIC(SkPropertiesCommand)

 public:
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  // The page shown first when one element is selected; null for none.
  virtual CPropertyPage* CreateFirstPage() = 0;
  // Groups show only their first page; the others add the symbology page
  // and, for one element, the user attribute page.
  virtual bool ShowsStylePages() const { return true; }
  // Whether the attribute page formats with the document's choices.
  virtual bool GivesAttributeContainer() const { return true; }
  // Any selection opens a sheet; commands of one element ask for exactly one.
  virtual bool OpensFor(LONG selected) const { return selected > 0; }
};

#define DECLARE_PROPERTIES_COMMAND(name)               \
  class name : public SkPropertiesCommand {            \
    DECLARE_DYNCREATE(name)                            \
                                                       \
   protected:                                          \
    CPropertyPage* CreateFirstPage() override;         \
    bool ShowsStylePages() const override;             \
    bool GivesAttributeContainer() const override;     \
  };

DECLARE_PROPERTIES_COMMAND(SkPropertiesGroup)
DECLARE_PROPERTIES_COMMAND(SkPropertiesRectangle)
DECLARE_PROPERTIES_COMMAND(SkPropertiesPoint)
DECLARE_PROPERTIES_COMMAND(SkPropertiesLine)
DECLARE_PROPERTIES_COMMAND(SkPropertiesEllipse)
DECLARE_PROPERTIES_COMMAND(SkPropertiesEllipticalArc)
DECLARE_PROPERTIES_COMMAND(SkPropertiesCurve)
DECLARE_PROPERTIES_COMMAND(SkPropertiesCircle)
DECLARE_PROPERTIES_COMMAND(SkPropertiesArc)

#undef DECLARE_PROPERTIES_COMMAND
