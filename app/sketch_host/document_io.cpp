// Reading and writing document files, refusing what is not a document, and
// writing pictures of them.
#include "app/sketch_host/document_io.h"

#include <filesystem>
#include <fstream>

#include "host/application/document_file.h"
#include "platform/file_replace.h"

namespace sketch_host {
namespace {
// Far above any drawing; a larger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;
}  // namespace

bool LoadDocumentFile(const std::string& path, host::Document& document, std::string* error) {
  std::error_code failure;
  // Passing an error code keeps a missing or unreadable path from throwing, so it becomes an
  // ordinary message and a false result.
  const auto size = std::filesystem::file_size(path, failure);
  if (failure) {
    *error = "cannot read the document " + path + ": " + failure.message();
    return false;
  }
  // Exactly 1 GiB, 1073741824 bytes, still passes; one byte more is refused before the file is
  // opened.
  if (size > kMaxFileBytes) {
    *error = "the document " + path + " is larger than 1 GiB";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read the document " + path;
    return false;
  }
  std::string reason;
  // The document is parsed straight from the stream, so a read that breaks off midway also
  // surfaces here and not at the open check above.
  switch (host::LoadDocumentText(document, file, &reason)) {
    case host::TextLoad::kLoaded:
      return true;
    // A failed read can look like broken JSON, so the stream's bad flag decides which of the two
    // the message blames.
    case host::TextLoad::kNotJson:
      *error = file.bad() ? "cannot read the document " + path : "the document " + path + " is not valid JSON";
      return false;
    // Leaves the switch for the message below, the one outcome that passes on the loader's own
    // reason.
    case host::TextLoad::kRefused:
      break;
  }
  *error = "the document " + path + " was refused: " + reason;
  return false;
}

bool SaveTextFile(const std::string& path, const std::string& text, const char* what, std::string* error) {
  std::string reason;
  // The replacement either takes effect as a whole or reports a reason, which is what lets the
  // message promise that the earlier file is kept.
  if (platform::ReplaceFileWith(path, text, &reason)) return true;
  *error = std::string("cannot write the ") + what + " " + path + ": " + reason + " (any earlier file is kept)";
  return false;
}

bool SaveDocumentFile(const std::string& path, const host::Document& document, std::string* error) {
  return SaveTextFile(path, host::SaveDocumentText(document), "document", error);
}

// The string is written as it stands, so it carries PNG bytes as well as SVG text; the main
// program passes both through here.
bool SavePicture(const std::string& path, const std::string& picture, std::string* error) {
  return SaveTextFile(path, picture, "picture", error);
}

}  // namespace sketch_host
