// The walk from the destination object down to the models collection.
#include "partio/writer/sat_part.h"

#include "host/comkit/com_object.h"
#include "host/partdoc/ih_models.h"
#include "host/partdoc/ih_part_doc_auto_extension.h"
#include "host/zengine/iz_document.h"
#include "platform/win32/debug_output.h"

namespace partio {

// Goes from the destination to its models collection by a chain of interface queries, then has
// that collection add the file. Each step needs the object the one before it found, so a missing
// one ends the chain with its own debugger message. The ComPtr and QueryPtr results are local to
// this call.
HRESULT AddSatFileAsPart(BSTR path, IUnknown* destination) {
  const auto document = host::QueryPtr<IZDocument>(destination);
  if (!document) {
    OutputDebugStringA("Failed to query IZDocument, Open sat file\n");
    return 0;
  }
  const auto extension = host::QueryPtr<_IHPartDocAutoExtension>(document.Get());
  if (!extension) {
    OutputDebugStringA("QI failed to obtain IID__IHPartDocAutoExtension PlAcisSolid::Cmd\n");
    return 0;
  }
  host::ComPtr<IUnknown> collection;
  // A success code with a null collection counts as a failure too, because the query below needs
  // an object to ask.
  if (FAILED(extension->GetModels(collection.Out())) || !collection) {
    OutputDebugStringA("Parts Collection Dispach ..Nope...  _AddAcisBody::Cmd\n");
    return 0;
  }
  const auto models = host::QueryPtr<IHModels>(collection.Get());
  if (!models) {
    OutputDebugStringA("QI failed to obtain IID_IHModels _AddAcisBody::Cmd\n");
    return 0;
  }
  host::ComPtr<IUnknown> part;
  if (FAILED(models->AddFromSatFile(path, part.Out()))) OutputDebugStringA("Error in creating Part from Satfile\n");
  return 0;
}

}  // namespace partio
