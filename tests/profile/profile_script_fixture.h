// The profile commands as the user drives them in a feature's profile
// window: script statements run in this process, then the part's features
// as the document saves them, and what the user was told, read back.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/application/document_file.h"
#include "tests/placement/placement_script_fixture.h"

class ProfileScriptTest : public PlacementScriptTest {
 protected:
  // The saved features of the part, in the order they were made.
  nlohmann::json Features() { return host::SaveDocument(application_->document())["features"]; }
  // The profiles of the last feature's first profile set.
  nlohmann::json Profiles() { return Features().back()["profileSets"][0]["profiles"]; }
  bool Done() { return Features().back()["done"].get<bool>(); }
  // The element kinds of each profile, profile by profile.
  std::vector<std::vector<std::string>> ProfileKinds() {
    std::vector<std::vector<std::string>> kinds;
    for (const nlohmann::json& profile : Profiles()) {
      kinds.emplace_back();
      for (const nlohmann::json& element : profile["elements"]) kinds.back().push_back(element["kind"]);
    }
    return kinds;
  }
  std::vector<std::string> Messages() { return trace_.TextsOf("messagebox"); }
};

// A window of 80 by 60 millimetres from (-10, -10), and the names of the
// part's top plane and of the profiles of the feature the script makes.
inline constexpr const char* kProfileView = "view 800 600 0.1 -10 -10\n";
inline constexpr const char* kFeatureProfiles =
    "invoke feature ProfileSets as sets\n"
    "invoke sets Item 1 as set\n"
    "invoke set Profiles as ps\n"
    "invoke part RefPlanes as planes\n"
    "invoke planes Item 1 as top\n";
