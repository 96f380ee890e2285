// Feeds arbitrary bytes as a host script, run against a small document, then
// the running command ended and the document saved and read back: no script
// may crash, hang or leak, and what is saved must load. Part import and
// export reach the file system and the part library, which the fuzzer does
// not load: they are refused here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "platform/win32/input.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"

namespace sketch_host {
std::string ScriptRunner::Import(const Statement&) { return "no part exchange in the fuzzer"; }
std::string ScriptRunner::Export(const Statement&) { return "no part exchange in the fuzzer"; }
}  // namespace sketch_host

namespace {

// A few elements of the common kinds, for the statements to find and move.
constexpr const char* kDocument = R"({"elements": [
  {"geometry": {"end": [60.0, 10.0], "start": [10.0, 10.0]}, "id": 1, "kind": "line", "owner": 0,
   "style": {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}},
  {"geometry": {"center": [150.0, 30.0], "orientation": 0.0, "radius": 12.5, "sense": "counterclockwise"}, "id": 2,
   "kind": "circle", "owner": 0, "style": {"color": 255, "dash": 1, "name": "Hidden", "width": 0.35}},
  {"geometry": {"angle": 0.25, "height": 15.0, "origin": [130.0, 90.0], "width": 30.0}, "id": 3,
   "kind": "rectangle", "owner": 0, "style": {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}}],
  "format": "sketch-document/1", "nextId": 4})";

// Long enough for any gesture, short enough that each input stays quick.
constexpr std::size_t kMostStatements = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto application = host::Application::Start();
  std::string error;
  if (!application || !host::LoadDocument(application->document(), nlohmann::json::parse(kDocument), &error)) {
    __builtin_trap();
  }
  {
    sketch_host::ScriptRunner runner(*application.Get());
    std::size_t run = 0;
    for (const sketch_host::Statement& statement :
         sketch_host::ParseScript(std::string(reinterpret_cast<const char*>(data), size))) {
      // A refused line does not stop the run here: every statement must be safe after any other.
      if (++run > kMostStatements) break;
      runner.Execute(statement);
    }
    runner.Finish();
  }
  const nlohmann::json saved = host::SaveDocument(application->document());
  application->Shutdown();
  auto again = host::Application::Start();
  if (!host::LoadDocument(again->document(), saved, &error)) __builtin_trap();
  again->Shutdown();
  platform::ResetInputState();
  platform::ClearMessageBoxAnswers();
  platform::ClearRegistry();
  return 0;
}
