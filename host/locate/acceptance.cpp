// The acceptability test of located objects.
#include "host/locate/acceptance.h"

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"

namespace {

// Both entry points run the same template and differ only in how they get the element: one looks
// it up from the object, the other is handed it.
constexpr LONG kAccepted = 0;
constexpr LONG kRejected = 1;

// elementOf is asked only in the filed mode, for an object that answers.
template <class ElementOf>
LONG Acceptability(LONG interfaceCount, const IID* const* interfaces, LONG acceptMode, IUnknown* object,
                   ElementOf elementOf) {
  if (object == nullptr || interfaces == nullptr || interfaceCount <= 0) return kRejected;
  bool answers = false;
  for (LONG i = 0; i < interfaceCount && !answers; ++i) {
    // Null entries are skipped, so a list holding nothing else ends in rejection.
    if (interfaces[i] == nullptr) continue;
    IUnknown* found = nullptr;
    if (SUCCEEDED(object->QueryInterface(*interfaces[i], reinterpret_cast<void**>(&found)))) {
      // A successful QueryInterface returns a counted reference; only the answer matters here, so
      // it is given back at once.
      found->Release();
      answers = true;
    }
  }
  if (!answers) return kRejected;
  // Any other mode value, not just kAcceptAnswering, stops at the interface test.
  if (acceptMode == kAcceptFiled) {
    const host::ElementBase* filed = elementOf();
    if (filed == nullptr || filed->document() == nullptr) return kRejected;
  }
  return kAccepted;
}

}  // namespace

LONG ZIsObjectAcceptable(LONG interfaceCount, const IID* const* interfaces, LONG acceptMode, IUnknown* element,
                         LONG, LONG) {
  return Acceptability(interfaceCount, interfaces, acceptMode, element, [&] { return host::ElementOf(element); });
}

namespace host {

LONG IsElementAcceptable(LONG interfaceCount, const IID* const* interfaces, LONG acceptMode, IUnknown* identity,
                         const ElementBase& element) {
  // This address is never null, so in filed mode only a missing document can still reject.
  return Acceptability(interfaceCount, interfaces, acceptMode, identity, [&] { return &element; });
}

}  // namespace host
