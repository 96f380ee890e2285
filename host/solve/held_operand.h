// An operand as relations and relationships keep it: the element's COM
// identity and one of its key points, or the whole element.
#pragma once

#include "host/comkit/com_object.h"

namespace host {

struct HeldOperand {
  ComPtr<IUnknown> element;  // COM identity
  LONG keyPoint;             // -1: the whole element
};

}  // namespace host
