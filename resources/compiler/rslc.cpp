// The locale resource compiler: checks resource sources with the platform's
// own parser and writes them, merged, as one locale resource file. The loader
// reads that file with the same parser, so what builds is what loads.
//
//   rslc -o OUTPUT SOURCE...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/resource_script.h"

namespace {

int Usage() {
  std::cerr << "usage: rslc -o OUTPUT SOURCE...\n";
  return 2;
}

bool ReadSource(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  text = std::move(contents).str();
  return static_cast<bool>(file);
}

// Written beside the output and renamed over it, so a failed run never leaves
// a half-written file for the build to take as up to date.
bool WriteOutput(const std::filesystem::path& output, const std::string& text) {
  const std::filesystem::path partial = output.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) return false;
  }
  std::error_code failure;
  std::filesystem::rename(partial, output, failure);
  return !failure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() < 3 || arguments[0] != "-o") return Usage();
  const std::filesystem::path output = arguments[1];

  platform::ResourceSet resources;
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    std::string text;
    if (!ReadSource(arguments[i], text)) {
      std::cerr << arguments[i] << ": cannot be read\n";
      return 1;
    }
    platform::ScriptError error;
    if (!platform::ParseResourceScript(text, arguments[i], resources, &error)) {
      std::cerr << error.Text() << "\n";
      return 1;
    }
  }
  std::string compiled = "# Locale resources compiled by rslc from:\n";
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    compiled += "#   " + std::filesystem::path(arguments[i]).filename().string() + "\n";
  }
  compiled += platform::WriteResourceScript(resources);
  if (!WriteOutput(output, compiled)) {
    std::cerr << output.string() << ": cannot be written\n";
    return 1;
  }
  return 0;
}
