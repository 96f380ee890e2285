// The acceptability test of located objects.
#include "host/locate/acceptance.h"

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"

LONG ZIsObjectAcceptable(LONG interfaceCount, const IID* const* interfaces, LONG acceptMode, IUnknown* element,
                         LONG, LONG) {
  constexpr LONG kAccepted = 0;
  constexpr LONG kRejected = 1;
  if (element == nullptr || interfaces == nullptr || interfaceCount <= 0) return kRejected;
  bool answers = false;
  for (LONG i = 0; i < interfaceCount && !answers; ++i) {
    if (interfaces[i] == nullptr) continue;
    IUnknown* found = nullptr;
    if (SUCCEEDED(element->QueryInterface(*interfaces[i], reinterpret_cast<void**>(&found)))) {
      found->Release();
      answers = true;
    }
  }
  if (!answers) return kRejected;
  if (acceptMode == kAcceptFiled) {
    const host::ElementBase* filed = host::ElementOf(element);
    if (filed == nullptr || filed->document() == nullptr) return kRejected;
  }
  return kAccepted;
}
