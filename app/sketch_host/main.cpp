// sketch-host: the host application as a command-line program. It loads the
// component libraries, runs a script of user input against a new document and
// writes what resulted.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sketch_host/document_io.h"
#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/framekit/ribbon_bar.h"
#include "host/prefs/preferences_file.h"
#include "host/render/png_writer.h"
#include "host/render/svg_document.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "platform/win32/registry.h"

namespace {

constexpr const char* kUsage =
    "usage: sketch-host [--load DOC.json] [--save DOC.json] [--svg OUT.svg] [--png OUT.png] [--log OUT.txt] SCRIPT\n"
    "  runs SCRIPT (one statement a line) against a new or loaded document\n";

struct Options {
  std::string script;
  std::string log;
  std::string load;
  std::string save;
  std::string svg;
  std::string png;
};

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::string* value = argument == "--log" ? &options->log
                         : argument == "--load" ? &options->load
                         : argument == "--save" ? &options->save
                         : argument == "--svg"  ? &options->svg
                         : argument == "--png"  ? &options->png
                                                : nullptr;
    if (value != nullptr) {
      if (i + 1 >= argc) {
        *error = argument + " needs a file name";
        return false;
      }
      *value = argv[++i];
    } else if (argument.starts_with("--")) {
      *error = "unknown option " + argument;
      return false;
    } else if (options->script.empty()) {
      options->script = argument;
    } else {
      *error = "only one script can be run";
      return false;
    }
  }
  if (options->script.empty()) *error = "no script given";
  return error->empty();
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  *text = content.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Large files pass through memory several times (a part file is read,
  // restored, saved, restored again): blocks freed by one step are kept for
  // the next instead of going back to the system and faulting in anew.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::cerr << "sketch-host: " << error << "\n" << kUsage;
    return 2;
  }
  std::string scriptText;
  if (!ReadFile(options.script, &scriptText)) {
    std::cerr << "sketch-host: cannot read the script " << options.script << "\n";
    return 2;
  }
  const std::string registryFile = host::LibraryFolder() + "/registry.json";
  if (!platform::LoadRegistryFile(registryFile, &error)) {
    std::cerr << "sketch-host: " << error << "\n";
    return 2;
  }

  std::vector<std::string> log;
  const int sink = platform::AddTraceSink(
      [&log](const platform::TraceEvent& event) { log.push_back(event.kind + ": " + event.text); });

  int status = 0;
  {
    auto application = host::Application::Start();
    if (!options.load.empty() && !sketch_host::LoadDocumentFile(options.load, application->document(), &error)) {
      std::cerr << "sketch-host: " << error << "\n";
      application->Shutdown();
      return 2;
    }
    // Options are kept between runs; a damaged file is replaced by defaults.
    const std::string preferences = host::PreferencesFilePath();
    if (!preferences.empty() && !host::LoadPreferencesFile(preferences, application->preferences(), &error)) {
      std::cerr << "sketch-host: warning: " << error << "; starting from default preferences\n";
    }
    // The main frame holds the ribbon bar; the user works in the view, which has the keyboard focus.
    OpenMainFrame();
    SetFocus(application->view().window());
    sketch_host::ScriptRunner runner(*application.Get());
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(scriptText)) {
      const std::string reason = runner.Execute(statement);
      if (!reason.empty()) {
        std::cerr << options.script << ":" << statement.line << ": " << reason << "\n";
        status = 1;
        break;
      }
    }
    // The pictures show the view as the script left it, temporary graphics included.
    const std::string svg =
        options.svg.empty() ? std::string() : host::DrawDocumentSvg(application->document(), application->view());
    const std::string png = options.png.empty() ? std::string() : host::DrawViewPng(application->view());
    runner.Finish();
    // A bad line stops the script; what the document holds by then is still saved.
    if (!options.save.empty() && !sketch_host::SaveDocumentFile(options.save, application->document(), &error)) {
      std::cerr << "sketch-host: " << error << "\n";
      status = 2;
    }
    if (!options.svg.empty() && !sketch_host::SavePicture(options.svg, svg, &error)) {
      std::cerr << "sketch-host: " << error << "\n";
      status = 2;
    }
    if (!options.png.empty() && !sketch_host::SavePicture(options.png, png, &error)) {
      std::cerr << "sketch-host: " << error << "\n";
      status = 2;
    }
    if (!preferences.empty() && !host::SavePreferencesFile(preferences, application->preferences(), &error)) {
      std::cerr << "sketch-host: warning: " << error << "\n";
    }
    application->Shutdown();
    CloseMainFrame();
  }
  CoFreeUnusedLibraries();
  platform::RemoveTraceSink(sink);

  if (!options.log.empty()) {
    std::string text;
    for (const std::string& line : log) text += line + "\n";
    if (!sketch_host::SaveTextFile(options.log, text, "log", &error)) {
      std::cerr << "sketch-host: " << error << "\n";
      return 2;
    }
  }
  return status;
}
