// Using a line style from the style manager on a selection: every selected
// element and the active style take it, and what depends on them is brought
// up to date by one recompute, not one an element.
#include <gtest/gtest.h>

#include "host/zassoc/engine.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

json Line(int id, double y) {
  return {{"id", id},
          {"kind", "line"},
          {"owner", 0},
          {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
          {"geometry", {{"start", {0.0, y}}, {"end", {10.0, y}}}}};
}

class StyleManagerUseTest : public PlacementScriptTest {};

TEST_F(StyleManagerUseTest, UseRestylesTheSelectionAfterOneRecompute) {
  const json normal = {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}};
  const json hidden = {{"name", "Hidden"}, {"color", 255},          {"width", 0.5},
                       {"dash", 1},        {"dashes", {3.0, 1.5}}, {"basedOn", "Normal"}};
  const json document = {{"format", "sketch-document/1"},
                         {"elements", {Line(1, 0), Line(2, 10), Line(3, 20)}},
                         {"nextId", 4},
                         {"styles", {{"line", {normal, hidden}}, {"active", normal}}}};
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), document, &error)) << error;
  ASSERT_EQ(Run("view 800 600 0.5 0 0\nselect 1 2 3\n"), "");

  const int passes = host::AssocCounts().recomputesRun;
  ASSERT_EQ(Run("dialog set 1053 1\ndialog press 1058\ndialog press CANCEL\nrun StyleManager_command\n"), "");
  EXPECT_EQ(host::AssocCounts().recomputesRun, passes + 1);

  const json saved = host::SaveDocument(application_->document());
  for (const json& element : saved["elements"]) EXPECT_EQ(element["style"]["name"], "Hidden") << element["id"];
  EXPECT_EQ(saved["styles"]["active"]["name"], "Hidden");
}

}  // namespace
