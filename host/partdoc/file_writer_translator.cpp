// The shared steps of the host's writer translators.
#include "host/partdoc/file_writer_translator.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/solidkernel/sat_reader.h"
#include "platform/file_replace.h"

namespace host {
namespace {

// Reads the SAT file named by the first element, lets the format's Render turn its text into the
// output, and writes that to the attached destination. AttachDestination has to come before
// PutElements; after Detach, PutElements fails until a path is attached again. The reason for a
// failure is kept in one string shared by all these translators, so it outlives the object that
// set it.
std::string& LastError() {
  static std::string error;
  return error;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // Sized at once: a large file read in growing steps is copied over and over.
  std::error_code sizeError;
  // The size is only a hint for the reservation: when it can't be had or exceeds the limit, the
  // loop below still reads.
  if (const auto size = std::filesystem::file_size(path, sizeError); !sizeError && size <= kLargestSatFile) {
    text->reserve(static_cast<size_t>(size));
  }
  char buffer[1 << 16];
  size_t read = 0;
  // The limit is tested before each append, so a file longer than kLargestSatFile leaves text
  // above it, by at most one buffer of 65536 bytes.
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text->size() <= kLargestSatFile) {
    text->append(buffer, read);
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart,
  // and it must be asked before fclose.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// Rendering comes first, so a refused body leaves no half-written file.
void WriteWholeFile(const std::string& path, const std::string& text, std::string* error) {
  std::string reason;
  if (!platform::ReplaceFileWith(path, text, &reason)) *error = "the file '" + path + "' could not be written: " + reason;
}

}  // namespace

const std::string& LastWriterTranslatorError() { return LastError(); }

HRESULT FileWriterTranslator::SetOptionFile(const char* path) {
  // Both answers pass SUCCEEDED, so a caller has to compare the value itself.
  return path != nullptr && access(path, R_OK) == 0 ? 1 : 0;
}

HRESULT FileWriterTranslator::AttachDestination(void* destination, LONG, LONG) {
  const auto* path = static_cast<const char*>(destination);
  if (path == nullptr || path[0] == '\0') return E_FAIL;
  destination_ = path;
  return 0;
}

HRESULT FileWriterTranslator::Detach() {
  destination_.clear();
  return 1;
}

HRESULT FileWriterTranslator::GetCapabilities(USHORT* flags) {
  if (flags == nullptr) return E_POINTER;
  *flags = kAcisBodyElements;
  return 1;
}

HRESULT FileWriterTranslator::SetElementCount(LONG, LONG, LONG) { return 0; }

HRESULT FileWriterTranslator::PutElements(LONG elementType, LONG count, TranslatorElement** elements, LONG, LONG) {
  LastError().clear();
  std::string error;
  std::string text;
  // The order matters: each test guards what the next one dereferences. Only elements[0] is used,
  // whatever count says.
  if (elementType != kAcisBodyElements || count < 1 || elements == nullptr || elements[0] == nullptr) {
    error = "no ACIS bodies were handed to the writer";
  } else if (elements[0]->kind != kElementSatFile || elements[0]->path == nullptr) {
    error = "the writer takes bodies in SAT files only";
  } else if (destination_.empty()) {
    error = "the writer has no destination file";
  } else if (const std::string source = platform::BstrToUtf8(elements[0]->path); !ReadWholeFile(source, &text)) {
    error = "the SAT file '" + source + "' cannot be read";
  } else if (std::string output; Render(std::move(text), &output, &error)) {
    WriteWholeFile(destination_, output, &error);
  } else if (error.empty()) {
    // Render may refuse without a reason; a general one is filled in, because an empty error
    // counts as success below.
    error = "the bodies cannot be written in this format";
  }
  if (error.empty()) return 0;
  LastError() = error;
  return E_FAIL;
}

}  // namespace host
