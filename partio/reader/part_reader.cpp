// The part reader's translator calls.
#include "partio/reader/part_reader.h"

#include <cstdio>
#include <new>
#include <string>

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_mget_part_data.h"
#include "host/solidkernel/delta_state.h"
#include "host/solidkernel/sat_writer.h"
#include "host/zengine/iz_document.h"
#include "partio/reader/active_parts.h"
#include "partio/support/ansi_strings.h"
#include "partio/support/temp_sat_file.h"
#include "platform/win32/debug_output.h"

namespace partio {
namespace {

// The bodies of the listed parts, lent by the parts; false when an item
// does not give its part data.
bool CollectBodies(IZPartDataList& list, ENTITY_LIST& bodies) {
  for (;;) {
    // Declared inside the loop so that each item's reference is released before the next is
    // fetched.
    host::ComPtr<IUnknown> item;
    ULONG fetched = 0;
    if (list.Next(1, item.Out(), &fetched) != S_OK || fetched != 1) return true;
    const auto partData = host::QueryPtr<IZMGetPartData>(item.Get());
    if (!partData) return false;
    ENTITY* body = nullptr;
    partData->GetBody(&body, 0);
    bodies.add(body);
    partData->ReturnBody(&body);
  }
}

// Saves the bodies into a new temporary file; false when none can be made.
bool SaveToTempFile(const ENTITY_LIST& bodies, std::string* path) {
  std::FILE* file = CreateTempSatFile(path);
  if (file == nullptr) {
    OutputDebugStringA("Cannot open file for write\n");
    return false;
  }
  const bool saved = api_save_entity_list(file, true, bodies).ok();
  // The close stands first in the condition so that it runs whether or not the save succeeded.
  if (std::fclose(file) != 0 || !saved) OutputDebugStringA(" api_save_entity_list FAILED !!!!\n");
  return true;
}

}  // namespace

IUnknown* PartReader::Make(IUnknown* outer) {
  auto* reader = new (std::nothrow) PartReader(outer);
  // Hands out the inner IUnknown, which owns the object's life; the interface's own AddRef and
  // Release go to the outer object when aggregated.
  return reader == nullptr ? nullptr : reader->Inner();
}

HRESULT PartReader::SetOptionFile(const char*) { return 1; }

HRESULT PartReader::AttachSource(void* source) {
  // The source is not examined here, so a wrong kind of object is noticed only when GetElements
  // queries it for IZDocument.
  source_ = static_cast<IUnknown*>(source);
  return 0;
}

HRESULT PartReader::Detach() {
  // Nothing is released, because AttachSource took no reference.
  source_ = nullptr;
  return 1;
}

// The number of elements is known only once GetElements has made the file.
HRESULT PartReader::GetElementCount(LONG, LONG*) { return 0; }

HRESULT PartReader::GetCapabilities(USHORT* flags) {
  if (flags == nullptr) return E_POINTER;
  *flags = kAcisBodyElements;
  return 1;
}

HRESULT PartReader::GetElements(LONG, LONG* count, TranslatorElement*** elements) {
  // The failures in this method answer 0 as well; callers learn of them from a count of 0, which
  // Transfer turns into E_FAIL.
  if (count == nullptr || elements == nullptr) return 0;
  *count = 0;
  *elements = nullptr;
  ENTITY_LIST bodies;
  const auto document = host::QueryPtr<IZDocument>(source_);
  if (!document) return 0;
  host::ComPtr<IZPartDataList> list;
  const HRESULT gathered = ZMGetActiveMParts(document.Get(), list.Out());
  LONG parts = 0;
  // The null test is needed besides FAILED: for a document without parts the answer is 1, a
  // success code, and there is no list.
  if (FAILED(gathered) || !list || FAILED(list->GetCount(&parts)) || parts == 0) return 0;
  if (!CollectBodies(*list.Get(), bodies)) return 0;

  // Allocated before the file is made, so running out of memory here leaves no file to remove.
  auto** array = new (std::nothrow) TranslatorElement*[1];
  if (array == nullptr) {
    OutputDebugStringA("Error: No memory\n");
    return 0;
  }
  DELTA_STATE* state = nullptr;
  // The save runs inside a delta state of its own. The state is noted even when saving failed, so
  // that it does not stay open, and is deleted only if noting it succeeded and there is one.
  BeginDeltaState(state);
  std::string path;
  const bool saved = SaveToTempFile(bodies, &path);
  if (NoteDeltaState(state).ok() && state != nullptr) DeleteDeltaState(state);
  BSTR widePath = nullptr;
  // The path is converted only if a file was made; when just the conversion failed, the file has
  // to be removed here because no element will do it.
  if (!saved || FAILED(ConvertAnsiToBstr(path.c_str(), &widePath))) {
    if (saved) std::remove(path.c_str());
    delete[] array;
    return 0;
  }
  // The 1 marks the file as temporary, which FreeElements requires before it deletes anything from
  // disk.
  array[0] = new (std::nothrow) TranslatorElement{kElementSatFile, 1, widePath};
  if (array[0] == nullptr) {
    OutputDebugStringA("Error: No memory\n");
    SysFreeString(widePath);
    std::remove(path.c_str());
    delete[] array;
    return 0;
  }
  *count = 1;
  *elements = array;
  return 0;
}

HRESULT PartReader::FreeElements(LONG elementType, LONG count, TranslatorElement** elements) {
  // Just the low 16 bits of the type are compared, so 0x14000 passes as 0x4000. With another type
  // nothing is freed.
  if (elements == nullptr || static_cast<USHORT>(elementType) != kAcisBodyElements) return 1;
  for (LONG i = 0; i < count; ++i) {
    const TranslatorElement* element = elements[i];
    // The file is removed before the element is freed, since its path is read from the element.
    if (element != nullptr && element->kind == kElementSatFile && element->temporary != 0 && element->path != nullptr) {
      std::remove(platform::BstrToUtf8(element->path).c_str());
    }
    FreeTranslatorElement(elements[i]);
  }
  return 1;
}

HRESULT PartReader::FreeArray(TranslatorElement** elements) {
  // Releases the array alone, so its elements must have gone through FreeElements first. Null is
  // allowed, and Transfer relies on that when nothing was handed out.
  delete[] elements;
  return 1;
}

}  // namespace partio
