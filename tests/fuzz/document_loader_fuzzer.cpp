// Feeds arbitrary bytes to the document loader as a document file, and what
// it accepts to a save, a second load and a second save: a hostile file must
// be refused with a reason, never crash, hang or leak, and what is loaded
// must save again as the same bytes. The streamed reader the host program
// uses must agree with the reader of a whole parsed file on every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/zengine/document.h"

namespace {

host::ComPtr<host::Application> g_application;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One application for the whole run, shut down before the leak check at
  // exit; each input starts from a closed document.
  g_application = host::Application::Start();
  std::atexit([] {
    g_application->Shutdown();
    g_application.Reset();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
  host::Document& document = g_application->document();
  std::istringstream stream(text);
  std::string error;
  const host::TextLoad loaded = host::LoadDocumentText(document, stream, &error);
  if ((loaded == host::TextLoad::kNotJson) != file.is_discarded()) __builtin_trap();
  if (loaded == host::TextLoad::kRefused) {
    std::string whole;
    // A refusal always says why, the same whichever way the file is read.
    if (error.empty() || host::LoadDocument(document, file, &whole) || whole != error) __builtin_trap();
  } else if (loaded == host::TextLoad::kLoaded) {
    const std::string first = host::SaveDocumentText(document);
    if (first != host::SaveDocument(document).dump(2) + "\n") __builtin_trap();
    // What the saver writes, the loader reads, and saves again unchanged.
    std::istringstream saved(first);
    if (host::LoadDocumentText(document, saved, &error) != host::TextLoad::kLoaded) __builtin_trap();
    if (host::SaveDocumentText(document) != first) __builtin_trap();
  }
  document.Close();
  return 0;
}
