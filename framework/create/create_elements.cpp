// The creation table: one row per element kind the commands create.
#include "framework/create/create_elements.h"

#include "framework/create/element_creator.h"
#include "host/elements/line_element.h"

namespace {
const CreationRow kLineRow{host::LineElement::kClassId, host::LineElement::kAutomationClassId, 245};
}  // namespace

HRESULT HCreateLine2d(IUnknown* owner, const Line2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZLineGeometry2d>(kLineRow, owner, geometry, style, element, notify);
}
