// Convert: choose and create the two translators, give them the option file
// and their source and destination, then move the elements across. Both
// translators are released on every path out.
#include "partio/converter/part_converter.h"

#include <new>
#include <string>

#include "catalogue/class_ids.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/iz_translator_reader.h"
#include "host/partdoc/iz_translator_writer.h"
#include "host/partdoc/translator_ids.h"
#include "partio/converter/translator_option_file.h"
#include "partio/module/exchange_formats.h"
#include "partio/module/module_counts.h"
#include "platform/win32/code_pages.h"

namespace partio {
namespace {

// Carries elements from one exchange medium to another through a reader and a writer that know
// nothing of each other. Convert works in a fixed order: both classes are created, the option file
// is found and set, both ends are attached, and both capabilities are checked before Transfer
// runs. The option file has to come before the attach, because PartWriter reads its units from it
// while attaching. The converter object itself is counted by reference, and its last Release
// lowers the module count that the class factory raised.
constexpr const char* kUnit = ".\\TRNSUP";
constexpr int kReaderCreationLine = 327;
constexpr int kWriterCreationLine = 357;
// The terminator is included, so the longest path taken is 259 bytes in the ANSI code page.
constexpr int kMaxPathBytes = 260;

// A file format's medium path in the ANSI code page; false when it is
// missing or longer than a path may be (it is refused, never cut short).
bool AnsiPath(const STGMEDIUM& medium, std::string* path) {
  if (medium.lpszFileName == nullptr) return false;
  char buffer[kMaxPathBytes] = {};
  const int written = WideCharToMultiByte(CP_ACP, 0, medium.lpszFileName, -1, buffer, kMaxPathBytes, nullptr, nullptr);
  // With length -1 the count includes the terminator: "a.sat" gives 6, an empty path 1, and a
  // failed conversion, such as one that does not fit the buffer, 0.
  if (written <= 1) return false;
  *path = buffer;
  return true;
}

// The reader and writer of one conversion.
struct TranslatorPair {
  host::ComPtr<IZTranslatorReader> reader;
  host::ComPtr<IZTranslatorWriter> writer;
};

HRESULT Transfer(TranslatorPair& pair, LONG* count, LONG flag) {
  // Preset because a reader may leave it alone, as PartReader does. The writer is then told 0,
  // which does not affect the outcome.
  LONG available = 0;
  pair.reader->GetElementCount(kAcisBodyElements, &available);
  pair.writer->SetElementCount(kAcisBodyElements, available, 0);
  LONG handed = 0;
  TranslatorElement** elements = nullptr;
  const HRESULT read = pair.reader->GetElements(kAcisBodyElements, &handed, &elements);
  // Without an array there is nothing to index; a count of 0 skips both the writer and the freeing
  // loop and makes the transfer fail.
  if (elements == nullptr) handed = 0;
  // The writer's answer is later compared with 0 rather than tested with FAILED: PartWriter's 10
  // for an unknown element kind is a success code by its sign, yet it must end as E_FAIL.
  const HRESULT written = handed > 0 ? pair.writer->PutElements(kAcisBodyElements, handed, elements, 0, flag) : E_FAIL;
  // Elements are freed only once PutElements has returned, since freeing a PartReader element
  // deletes the file the writer reads.
  for (LONG i = 0; i < handed; ++i) pair.reader->FreeElements(kAcisBodyElements, 1, &elements[i]);
  if (count != nullptr) *count = handed;
  pair.reader->FreeArray(elements);
  pair.reader->Detach();
  pair.writer->Detach();
  // A transfer in which the reader failed or gave nothing, or the writer did
  // not take what it was given, did not happen, whatever else went right.
  return FAILED(read) || handed == 0 || written != 0 ? E_FAIL : S_OK;
}

}  // namespace

// The new object has no reference yet; the class factory adds the first one before it queries for
// an interface.
IUnknown* PartConverter::Make(IUnknown*) {
  auto* converter = new (std::nothrow) PartConverter;
  return converter == nullptr ? nullptr : static_cast<IZConverter*>(converter);
}

HRESULT PartConverter::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid != IUnknown::iid && riid != IZConverter::iid) return E_NOINTERFACE;
  *object = static_cast<IZConverter*>(this);
  AddRef();
  return S_OK;
}

ULONG PartConverter::AddRef() { return ++references_; }

ULONG PartConverter::Release() {
  // The count is copied first because the member is gone after the delete.
  const ULONG left = --references_;
  if (left == 0) {
    Counts().ObjectDestroyed();
    delete this;
  }
  return left;
}

HRESULT PartConverter::Convert(STGMEDIUM* sourceMedium, FORMATETC* sourceFormat, FORMATETC* destinationFormat,
                               STGMEDIUM* destinationMedium, void*, LONG* count, LONG flag) {
  if (sourceMedium == nullptr || sourceFormat == nullptr || destinationFormat == nullptr ||
      destinationMedium == nullptr) {
    return E_POINTER;
  }
  const ExchangeFormats& formats = Formats();
  const UINT source = sourceFormat->cfFormat;
  const UINT destination = destinationFormat->cfFormat;

  // Set by the side that is a file format; a destination file overrides a source file, so SAT to
  // STL looks up the STL writer's registration. From part document to part document it stays
  // empty, and the option file lookup below fails.
  std::string translatorClass;
  int kind = 0;
  CLSID readerClass;
  if (source == formats.partDocument) {
    readerClass = catalogue::CLSID_PartReader;
  } else if (source == formats.acisBodies) {
    readerClass = host::CLSID_SatFileReader;
    translatorClass = GuidToString(readerClass);
    kind = kSatTranslatorKind;
  } else {
    return E_FAIL;
  }
  TranslatorPair pair;
  HRESULT result = ZCoCreateInstance(readerClass, nullptr, CLSCTX_INPROC_SERVER, IZTranslatorReader::iid,
                                     reinterpret_cast<void**>(pair.reader.Out()));
  if (FAILED(result)) {
    RCfatalerr(readerClass, 1, result, kUnit, kReaderCreationLine);
    return result;
  }

  CLSID writerClass;
  if (destination == formats.partDocument) {
    writerClass = catalogue::CLSID_PartWriter;
  } else if (destination == formats.acisBodies || destination == formats.stl) {
    writerClass = destination == formats.stl ? host::CLSID_StlFileWriter : host::CLSID_SatFileWriter;
    translatorClass = GuidToString(writerClass);
    kind = kSatTranslatorKind;
  } else {
    return E_FAIL;
  }
  result = ZCoCreateInstance(writerClass, nullptr, CLSCTX_INPROC_SERVER, IZTranslatorWriter::iid,
                             reinterpret_cast<void**>(pair.writer.Out()));
  if (FAILED(result)) {
    RCfatalerr(writerClass, 1, result, kUnit, kWriterCreationLine);
    return result;
  }

  std::string optionFile;
  // Kind 13 names "SAT" and element type 0x4000 names "ACIS", so the file sought beside the
  // translator's library is SATACIS.INI, for STL output too.
  if (FindTranslatorOptionFile(translatorClass, kind, kAcisBodyElements, &optionFile) == 0) return E_FAIL;
  pair.reader->SetOptionFile(optionFile.c_str());
  pair.writer->SetOptionFile(optionFile.c_str());

  std::string sourcePath;
  std::string destinationPath;
  if (source != formats.partDocument && !AnsiPath(*sourceMedium, &sourcePath)) return E_FAIL;
  if (destination != formats.partDocument && !AnsiPath(*destinationMedium, &destinationPath)) return E_FAIL;
  // The format decides which member of the medium is used: the object pointer for a part document,
  // the converted path for a file. The path strings live until Convert returns, so the pointers
  // stay valid throughout the transfer.
  void* sourceArgument = source == formats.partDocument ? static_cast<void*>(sourceMedium->pUnk)
                                                        : static_cast<void*>(sourcePath.data());
  void* destinationArgument = destination == formats.partDocument ? static_cast<void*>(destinationMedium->pUnk)
                                                                  : static_cast<void*>(destinationPath.data());
  // Only 0 counts as attached; a positive success code is refused as well.
  if (pair.reader->AttachSource(sourceArgument) != 0) return E_FAIL;
  if (pair.writer->AttachDestination(destinationArgument, 0, 0) != 0) return E_FAIL;

  // Preset to 0 so that a translator that does not fill in its flags is refused by the test below.
  // The calls' own answers are not used, as this library's translators answer 1 here.
  USHORT readerFlags = 0;
  USHORT writerFlags = 0;
  pair.reader->GetCapabilities(&readerFlags);
  pair.writer->GetCapabilities(&writerFlags);
  if ((readerFlags & kAcisBodyElements) == 0 || (writerFlags & kAcisBodyElements) == 0) return E_FAIL;
  return Transfer(pair, count, flag);
}

}  // namespace partio
