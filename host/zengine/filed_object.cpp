// The filing record found behind any interface of an element.
#include "host/zengine/filed_object.h"

#include "host/comkit/com_object.h"

namespace host {

namespace {

std::uint64_t filingGeneration = 0;

}  // namespace

std::uint64_t FilingGeneration() { return filingGeneration; }
void NextFilingGeneration() { ++filingGeneration; }

DocumentFiling* FilingOf(IUnknown* object) {
  const ComPtr<IZFiledObject> filed = QueryPtr<IZFiledObject>(object);
  return filed ? filed->Filing() : nullptr;
}

}  // namespace host
