// Feeds arbitrary bytes to the document loader as a document file, and what
// it accepts to a save, a second load and a second save: a hostile file must
// be refused with a reason, never crash, hang or leak, and what is loaded
// must save again as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  const nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
  if (file.is_discarded()) return 0;
  host::Document& document = g_application->document();
  std::string error;
  if (host::LoadDocument(document, file, &error)) {
    const std::string first = host::SaveDocument(document).dump();
    // What the saver writes, the loader reads, and saves again unchanged.
    if (!host::LoadDocument(document, nlohmann::json::parse(first), &error)) __builtin_trap();
    if (host::SaveDocument(document).dump() != first) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  document.Close();
  return 0;
}
