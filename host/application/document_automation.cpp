// A document's members by name. The hole circles come from the profile
// automation library's collection, made for the document as its extension.
#include "host/application/document_automation.h"

#include <new>

#include "catalogue/class_ids.h"
#include "host/dispatchkit/automation_part.h"
#include "host/dispatchkit/member_binding.h"
#include "host/dispatchkit/type_info_registry.h"
#include "host/helper/extension_object.h"
#include "host/zengine/iz_document_automation.h"
#include "platform/trace.h"

namespace host {
namespace {

// Gives a document a part whose members scripts reach by name. AttachDocumentAutomation registers
// the host's type library on its first call, builds the part around the document's IUnknown and
// hands the aggregated part to the document. A named call finds its method through
// kDocumentMembers, which pairs each method with a name and a number.
class DocumentAutomation final : public dispatchkit::AutomationPart<IZDocumentAutomation> {
 public:
  explicit DocumentAutomation(IUnknown* document) : AutomationPart(document) {}

  HRESULT HoleCircles(IDispatch** collection) override {
    // Past this test the result is set to null before anything can fail, so a caller does not read
    // an old pointer after an error.
    if (collection == nullptr) return E_POINTER;
    *collection = nullptr;
    ComPtr<IUnknown> extension;
    const HRESULT result = GetExtensionObject(catalogue::CLSID_HoleCircleCollection, controlling(), extension.Out());
    if (FAILED(result)) return result;
    return QueryInterfaceOf(extension.Get(), collection);
  }

  HRESULT EditGroup() override {
    platform::Trace("document", "a group is opened for editing");
    return S_OK;
  }
};

constexpr dispatchkit::DispatchMember kDocumentMembers[] = {
    dispatchkit::GetMember<&IZDocumentAutomation::HoleCircles>(u"HoleCircles", 1),
    dispatchkit::MethodMember<&IZDocumentAutomation::EditGroup>(u"EditGroup", 2),
};
// Registration passes the address of the library built from this table, so both need static
// storage that lasts until UnregisterTypeInfoModule.
constexpr dispatchkit::DispatchInterface kInterfaces[] = {{&kDocumentDispatch, kDocumentMembers}};
constexpr dispatchkit::TypeInfoModule kHostTypeLibrary{kInterfaces};

// The host's dispatch interfaces are there as long as the host is.
struct HostTypeLibrary {
  HostTypeLibrary() { RegisterTypeInfoModule(&kHostTypeLibrary, 1, 0, nullptr); }
  ~HostTypeLibrary() { UnregisterTypeInfoModule(&kHostTypeLibrary); }
};

}  // namespace

void AttachDocumentAutomation(Document& document) {
  // A function-local static: the first document registers the library, later ones find it
  // registered, and the destructor takes it back at process exit.
  static const HostTypeLibrary registered;
  auto* part = new (std::nothrow) DocumentAutomation(document.Unknown());
  // Out of memory is not reported: the document just goes on without an automation part.
  if (part == nullptr) return;
  document.SetAutomation(dispatchkit::AutomationPart<IZDocumentAutomation>::Aggregate(part, kDocumentDispatch));
}

}  // namespace host
