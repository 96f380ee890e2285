// The part writer's translator calls.
#include "partio/writer/part_writer.h"

#include <unistd.h>

#include <cstdio>
#include <new>

#include "host/units/conversion.h"
#include "partio/converter/translator_option_file.h"
#include "partio/support/ansi_strings.h"
#include "partio/writer/sat_part.h"
#include "partio/writer/sat_rescale.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/profile_file.h"

namespace partio {
namespace {

// ACIS bodies (0x4000) and 0x1000, a kind no converter here asks for.
constexpr USHORT kWriterCapabilities = 0x5000;
// Positive, so FAILED does not see it as an error; Transfer does, because it accepts only 0.
constexpr HRESULT kUnknownElementKind = 10;

}  // namespace

IUnknown* PartWriter::Make(IUnknown* outer) {
  auto* writer = new (std::nothrow) PartWriter(outer);
  return writer == nullptr ? nullptr : writer->Inner();
}

PartWriter::~PartWriter() {
  // Covers a writer that is dropped without Detach, as when Convert gives up after the attach
  // because a capability is missing.
  if (destination_ != nullptr) destination_->Release();
}

HRESULT PartWriter::SetOptionFile(const char* path) {
  // A missing or unreadable file leaves any path set earlier in place.
  if (path == nullptr || access(path, R_OK) != 0) return 0;
  optionFilePath_ = path;
  return 1;
}

HRESULT PartWriter::AttachDestination(void* destination, LONG, LONG) {
  auto* held = static_cast<IUnknown*>(destination);
  // The new reference is taken before the old one is released, so attaching the same object again
  // cannot destroy it in between.
  if (held != nullptr) held->AddRef();
  if (destination_ != nullptr) destination_->Release();
  destination_ = held;
  // Read at attach time, so SetOptionFile must have been called before. Without an option file, or
  // without the key in it, the code is 0 and lengths are not scaled.
  defaultUnitCode_ = optionFilePath_.empty()
                         ? 0
                         : static_cast<int>(GetPrivateProfileIntA(kOptionsSection, kReadDefaultUnitsKey, 0,
                                                                  optionFilePath_.c_str()));
  // Reset so that a scale from an earlier attach does not carry over.
  unitScale_ = 1.0;
  double databaseLength = 0.0;
  // A code the units library does not know leaves the file's lengths as they are.
  if (defaultUnitCode_ != 0 &&
      SUCCEEDED(units::ConvertUnitToDbu(units::UnitsSettings{}, units::kDistance, 1.0, &databaseLength,
                                        defaultUnitCode_))) {
    // The length of one file unit in database units: if 1.0 converts to 0.001, every length is
    // multiplied by 0.001.
    unitScale_ = databaseLength;
  }
  return 0;
}

HRESULT PartWriter::Detach() {
  if (destination_ != nullptr) destination_->Release();
  // Cleared so that a second Detach or the destructor does not release it again.
  destination_ = nullptr;
  return 1;
}

HRESULT PartWriter::GetCapabilities(USHORT* flags) {
  if (flags == nullptr) return E_POINTER;
  *flags = kWriterCapabilities;
  return 1;
}

HRESULT PartWriter::SetElementCount(LONG, LONG, LONG) { return 0; }

HRESULT PartWriter::PutElements(LONG, LONG count, TranslatorElement** elements, LONG, LONG) {
  // Nothing to write is answered with 0, not with an error.
  if (count <= 0 || elements == nullptr || elements[0] == nullptr) return 0;
  const TranslatorElement& element = *elements[0];
  if (element.kind == kElementBodyPointer) {
    OutputDebugStringA("ERROR: Invalid to specify body pointer.\n");
    return 0;
  }
  if (element.kind != kElementSatFile) {
    OutputDebugStringA("ERROR: Unknown elment type.\n");
    return kUnknownElementKind;
  }
  // An exact comparison is enough, because 1.0 is assigned as it stands when no scaling applies;
  // the reader's file is then used directly.
  if (unitScale_ == 1.0) {
    AddSatFileAsPart(element.path, destination_);
    return 0;
  }
  // Both strings start as null, so each later step can tell whether the one before it produced
  // anything.
  BSTR ansiPath = nullptr;
  ConvertBstrToAnsi(element.path, &ansiPath);
  BSTR rescaled = nullptr;
  if (ansiPath != nullptr) RescaleSatFile(reinterpret_cast<const char*>(ansiPath), &rescaled, unitScale_);
  SysFreeString(ansiPath);
  if (rescaled != nullptr) {
    AddSatFileAsPart(rescaled, destination_);
    // The rescaled copy belongs to this method and is removed once it has been added; the
    // element's own file is left to the reader's FreeElements.
    std::remove(platform::BstrToUtf8(rescaled).c_str());
    SysFreeString(rescaled);
  }
  return 0;
}

}  // namespace partio
