// Reads every source file's quoted includes and checks them against the
// layers written in README.md (top folders) and host/README.md (host
// folders): a folder may include its own headers and those of the layers
// below it, never those of its own layer's other folders or of a layer above.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SOURCE_ROOT;

// Folder name -> its layer, lowest 0, read from the indented block that
// follows the "Layers" heading of a README.
std::map<std::string, int> ReadLayers(const fs::path& readme) {
  std::ifstream in(readme);
  std::map<std::string, int> layers;
  std::string line;
  bool inBlock = false;
  int layer = 0;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) {
      if (inBlock && !layers.empty()) break;
      inBlock = line.find("Layers") != std::string::npos;
      continue;
    }
    if (!inBlock || line.rfind("    ", 0) != 0) continue;
    std::istringstream folders(line);
    std::string folder;
    while (folders >> folder) layers.emplace(folder, layer);
    ++layer;
  }
  return layers;
}

struct Include {
  fs::path file;
  int line;
  std::string target;
};

// The file a line's `#include "..."` names, or empty.
std::string QuotedInclude(std::string_view line) {
  const auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(std::string_view("include").size());
  skipBlanks();
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  const std::size_t end = line.find('"');
  return end == std::string_view::npos ? std::string() : std::string(line.substr(0, end));
}

std::vector<Include> QuotedIncludes(const fs::path& folder) {
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      if (std::string target = QuotedInclude(text); !target.empty()) {
        includes.push_back({entry.path(), number, std::move(target)});
      }
    }
  }
  return includes;
}

// The folder an include names below `prefix` ("host/zengine/view.h" ->
// "zengine" for prefix "host/"), or empty.
std::string FolderNamed(const std::string& include, const std::string& prefix) {
  if (include.rfind(prefix, 0) != 0) return {};
  const std::string rest = include.substr(prefix.size());
  const std::size_t slash = rest.find('/');
  return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

// Every back-up or sideways include under `base`, one line each.
std::vector<std::string> Violations(const std::map<std::string, int>& layers, const fs::path& base,
                                    const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& [folder, layer] : layers) {
    if (!fs::is_directory(base / folder)) continue;
    for (const Include& include : QuotedIncludes(base / folder)) {
      const std::string target = FolderNamed(include.target, prefix);
      if (target.empty() || target == folder) continue;
      const auto named = layers.find(target);
      if (named == layers.end() || named->second < layer) continue;
      found.push_back(fs::relative(include.file, kRoot).string() + ":" + std::to_string(include.line) + ": " +
                      folder + " includes " + include.target);
    }
  }
  return found;
}

// The folders under `base` that hold sources; each must have a layer.
std::set<std::string> SourceFolders(const fs::path& base, const std::set<std::string>& skipped) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(base)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.front() == '.' || skipped.contains(name) || name.rfind("build", 0) == 0) {
      continue;
    }
    for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
      const std::string extension = file.path().extension().string();
      if (extension == ".cpp" || extension == ".h") {
        folders.insert(name);
        break;
      }
    }
  }
  return folders;
}

struct Tree {
  const char* name;
  const char* readme;
  const char* base;
  const char* prefix;
  std::set<std::string> skipped;
};

void PrintTo(const Tree& tree, std::ostream* out) { *out << tree.name; }

const Tree kTrees[] = {
    {"TopFolders", "README.md", "", "", {"tests"}},
    {"HostFolders", "host/README.md", "host", "host/", {}},
};

class IncludeOrderTest : public ::testing::TestWithParam<Tree> {};

TEST_P(IncludeOrderTest, EveryFolderHasALayer) {
  const Tree& tree = GetParam();
  const std::map<std::string, int> layers = ReadLayers(kRoot / tree.readme);
  ASSERT_FALSE(layers.empty()) << tree.readme << " has no Layers block";
  for (const std::string& folder : SourceFolders(kRoot / tree.base, tree.skipped)) {
    EXPECT_TRUE(layers.contains(folder)) << folder << " is not in the Layers of " << tree.readme;
  }
}

TEST_P(IncludeOrderTest, IncludesGoOnlyDown) {
  const Tree& tree = GetParam();
  const std::vector<std::string> found = Violations(ReadLayers(kRoot / tree.readme), kRoot / tree.base, tree.prefix);
  std::string listed;
  for (const std::string& violation : found) listed += violation + "\n";
  EXPECT_TRUE(found.empty()) << listed;
}

std::string TreeName(const ::testing::TestParamInfo<Tree>& tree) { return tree.param.name; }

INSTANTIATE_TEST_SUITE_P(Trees, IncludeOrderTest, ::testing::ValuesIn(kTrees), TreeName);

// The checker itself, on a small tree: an include upward or sideways is
// found, one downward or into the own folder is not.
TEST(IncludeOrderChecker, FindsTheIncludesAgainstTheLayers) {
  const fs::path tree = fs::temp_directory_path() / ("include_order_" + std::to_string(::getpid()));
  fs::create_directories(tree / "low");
  fs::create_directories(tree / "high");
  fs::create_directories(tree / "peer");
  std::ofstream(tree / "README.md") << "# Tree\n\n## Layers\n\n    low\n    high peer\n\n## After\n\n    other\n";
  std::ofstream(tree / "low" / "a.h") << "#include \"low/b.h\"\n#include \"high/c.h\"\n";
  std::ofstream(tree / "high" / "c.cpp") << "#include \"low/a.h\"\n  #  include \"peer/d.h\"\n#include <vector>\n";
  const std::map<std::string, int> layers = ReadLayers(tree / "README.md");
  EXPECT_EQ(layers, (std::map<std::string, int>{{"low", 0}, {"high", 1}, {"peer", 1}}));
  std::vector<std::string> found;
  for (const std::string& violation : Violations(layers, tree, "")) {
    found.push_back(violation.substr(violation.find(": ") + 2));
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"high includes peer/d.h", "low includes high/c.h"}));
  fs::remove_all(tree);
}

}  // namespace
