// The relationship commands as the user drives them, on a document made of
// a few elements: host-program statements run in this process, then the
// saved relationships, the geometry and what the user was told read back.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "host/relations/document_relationships.h"
#include "host/zengine/document.h"
#include "tests/placement/placement_script_fixture.h"

class RelationshipScriptTest : public PlacementScriptTest {
 protected:
  // Elements given as "line X1 Y1 X2 Y2" or "circle X Y R", ids from 1 in order.
  void LoadElements(const std::vector<std::string>& shapes, nlohmann::json relations = nlohmann::json::array()) {
    nlohmann::json elements = nlohmann::json::array();
    for (const std::string& shape : shapes) {
      std::istringstream words(shape);
      std::string kind;
      std::vector<double> v;
      words >> kind;
      for (double value = 0.0; words >> value;) v.push_back(value);
      const nlohmann::json geometry =
          kind == "line"
              ? nlohmann::json{{"start", {v[0], v[1]}}, {"end", {v[2], v[3]}}}
              : nlohmann::json{
                    {"center", {v[0], v[1]}}, {"radius", v[2]}, {"orientation", 0.0}, {"sense", "counterclockwise"}};
      elements.push_back({{"id", elements.size() + 1},
                          {"kind", kind},
                          {"owner", 0},
                          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
                          {"geometry", geometry}});
    }
    nlohmann::json file = {{"format", "sketch-document/1"}, {"elements", elements}};
    if (!relations.empty()) file["relations"] = relations;
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  }

  // Kind and operand element ids of each saved relationship, as "kind 1 2".
  std::vector<std::string> Relations() {
    std::vector<std::string> found;
    const nlohmann::json saved = host::SaveDocument(application_->document());
    if (!saved.contains("relations")) return found;
    for (const nlohmann::json& relation : saved["relations"]) {
      std::string text = relation["kind"].get<std::string>();
      for (const nlohmann::json& operand : relation["operands"]) {
        text += " " + std::to_string(operand["element"].get<int>());
        if (operand["keyPoint"].get<int>() >= 0) text += ":" + std::to_string(operand["keyPoint"].get<int>());
      }
      found.push_back(text);
    }
    return found;
  }

  std::string LastPrompt() const {
    const std::vector<std::string> prompts = trace_.TextsOf("prompt");
    for (auto at = prompts.rbegin(); at != prompts.rend(); ++at) {
      if (*at != " ") return *at;
    }
    return {};
  }
};

inline constexpr const char* kRelationView = "view 400 300 0.25 -10 -10\n";
