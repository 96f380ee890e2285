// The environment's strategy library as the select tool loads it: the
// registry names it at start-up, lines get their handle object, every
// handle object shows handles, and each selection gets its modify command.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "catalogue/class_ids.h"
#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/element_class_ids.h"
#include "host/zengine/iz_command.h"
#include "host/zengine/select_set.h"
#include "platform/win32/module.h"
#include "platform/win32/registry.h"
#include "tests/fixtures/registered_application.h"

namespace {

using HandleObjectOf = HRESULT (*)(IUnknown*, const CLSID*, CLSID*);
using StrategyOf = LONG (*)(IUnknown*, const CLSID*);
using ModifyCommandOf = HRESULT (*)(IUnknown*, IUnknown*, CLSID*, IZCommand**);

// Loads the strategy library by the path in the registry and calls its three exported functions
// directly, with a running application behind them. SetUp starts the application first, because
// the registry entry is read after that, and then looks up the functions by name. The tests ask
// for the handle object of an element kind, or fill the view's select set and ask for the modify
// command. Elements made for a selection stay referenced in the fixture until TearDown.
class EnvStrategiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    application_ = StartRegisteredApplication(&error);
    ASSERT_TRUE(application_) << error;
    module_ = LoadLibrary(RegisteredLibrary().c_str());
    ASSERT_NE(module_, nullptr);
    // Nothing checks these casts: the function types declared above must match the library's
    // exports by hand, or the calls go wrong at run time.
    handleObjectOf_ = reinterpret_cast<HandleObjectOf>(GetProcAddress(module_, "DetermineHandleServiceObject"));
    strategyOf_ = reinterpret_cast<StrategyOf>(GetProcAddress(module_, "DetermineHandleStrategy"));
    modifyCommandOf_ = reinterpret_cast<ModifyCommandOf>(GetProcAddress(module_, "DetermineModifyCommand"));
    ASSERT_TRUE(handleObjectOf_ != nullptr && strategyOf_ != nullptr && modifyCommandOf_ != nullptr);
  }
  void TearDown() override {
    // The elements are released first, while the library and the application are still there.
    elements_.clear();
    if (module_ != nullptr) FreeLibrary(module_);
    application_->Shutdown();
  }

  static std::string RegisteredLibrary() {
    const std::string key = "SOFTWARE\\Vantrel\\Applications\\SketchHost.Application\\Environments\\Draft"
                            "\\DefaultCommand\\EnvStrategies";
    HKEY opened = nullptr;
    // A missing key gives an empty path, so the failure shows up in SetUp when the library does
    // not load.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return {};
    char path[512] = {};
    // The size goes in as the room in the buffer and comes back as the length of the value.
    DWORD size = sizeof(path);
    const LONG read = RegQueryValueEx(opened, "", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
    // Closed before the result is looked at, so a failed read does not leave the key open.
    RegCloseKey(opened);
    return read == ERROR_SUCCESS ? std::string(path) : std::string();
  }
  void Select(IUnknown* element) {
    // Takes over the caller's reference, so a caller must not release the element itself.
    elements_.push_back(host::ComPtr<IUnknown>::Adopt(element));
    ASSERT_EQ(application_->view().selectSet().Add(element), S_OK);
  }
  void SelectLine() {
    Line2d line{};
    ASSERT_EQ(CreateLine2dFromPoints(&line, {0, 0}, {10, 0}), 0);
    IUnknown* element = nullptr;
    // Each call makes a new element, so selecting many lines with the same ends still gives many
    // entries.
    ASSERT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    Select(element);
  }
  void SelectCircle() {
    Ellipse2d circle{};
    ASSERT_EQ(CreateEllipse2d(&circle, {50, 50}, 5, 5, 0), 0);
    IUnknown* element = nullptr;
    ASSERT_EQ(HCreateCircle2d(nullptr, &circle, nullptr, &element, 0), S_OK);
    Select(element);
  }
  HRESULT ModifyCommand(CLSID* clsid, IZCommand** command) {
    // The select set decides the answer; the class id and the command both come back through
    // pointers.
    return modifyCommandOf_(application_->view().selectSet().Unknown(), application_->view().Unknown(), clsid,
                            command);
  }

  host::ComPtr<host::Application> application_;
  HMODULE module_ = nullptr;
  HandleObjectOf handleObjectOf_ = nullptr;
  StrategyOf strategyOf_ = nullptr;
  ModifyCommandOf modifyCommandOf_ = nullptr;
  std::vector<host::ComPtr<IUnknown>> elements_;
};

TEST_F(EnvStrategiesTest, TheRegistryNamesTheLibraryInTheHostsFolder) {
  // The whole path is compared as text, so the separator before the file name matters too.
  EXPECT_EQ(RegisteredLibrary(), host::LibraryFolder() + "/envstrategies.so");
}

TEST_F(EnvStrategiesTest, LinesHaveTheLineHandleObjectAndOtherKindsNone) {
  CLSID handles = GUID_NULL;
  ASSERT_EQ(handleObjectOf_(application_->view().Unknown(), &host::CLSID_LineElement, &handles), S_OK);
  EXPECT_EQ(handles, catalogue::CLSID_HdlSvcObjectLine2D);
  // The variable still holds the line's class id from the call above, so reading GUID_NULL
  // afterwards proves that an unknown kind overwrites it and still returns S_OK.
  ASSERT_EQ(handleObjectOf_(application_->view().Unknown(), &GUID_NULL, &handles), S_OK);
  EXPECT_EQ(handles, GUID_NULL);
  EXPECT_EQ(strategyOf_(nullptr, &catalogue::CLSID_HdlSvcObjectLine2D), 1);
}

TEST_F(EnvStrategiesTest, EachKindWithAHandleObjectHasIt) {
  const std::pair<CLSID, CLSID> rows[] = {
      {host::CLSID_ArcElement, catalogue::CLSID_HdlSvcObjectArc2D},
      {host::CLSID_CircleElement, catalogue::CLSID_HdlSvcObjectCircle2D},
      {host::CLSID_PointElement, catalogue::CLSID_HdlSvcObjectPoint2D},
      {host::CLSID_RectangleElement, catalogue::CLSID_HdlSvcObjectRect2D},
      {host::CLSID_GroupElement, catalogue::CLSID_HdlSvcObjectGroup},
      {host::CLSID_BoundaryElement, catalogue::CLSID_HdlSvcObjectBoundary2D},
      {host::CLSID_EllipseElement, catalogue::CLSID_HdlSvcObjectEllipse2D},
      {host::CLSID_EllipticalArcElement, catalogue::CLSID_HdlSvcObjectEllipArc2D},
      {host::CLSID_SmartFrameElement, catalogue::CLSID_HSOSmartFrame2D},
      {host::CLSID_BsplineElement, catalogue::CLSID_HdlSvcObjectBspCurve2D},
      {host::CLSID_TextBoxElement, catalogue::CLSID_HdlSvcObjectText2D},
      {host::CLSID_FilletElement, catalogue::CLSID_HdlSvcObjectFillet2D},
      {host::CLSID_ChamferElement, catalogue::CLSID_HdlSvcObjectChamfer2D},
  };
  for (const auto& [element, expected] : rows) {
    // Reset for each row, so a call that writes nothing cannot pass with the previous row's value.
    CLSID handles = GUID_NULL;
    ASSERT_EQ(handleObjectOf_(application_->view().Unknown(), &element, &handles), S_OK);
    EXPECT_EQ(handles, expected);
  }
}

TEST_F(EnvStrategiesTest, AnEmptySelectionHasNoModifyCommand) {
  // Both outputs start with values other than null, so the test shows that the call clears them.
  // The made-up pointer is only compared and never followed.
  CLSID clsid = catalogue::CLSID_HdlSvcObjectLine2D;
  IZCommand* command = reinterpret_cast<IZCommand*>(&clsid);
  EXPECT_EQ(ModifyCommand(&clsid, &command), S_OK);
  EXPECT_EQ(clsid, GUID_NULL);
  EXPECT_EQ(command, nullptr);
}

TEST_F(EnvStrategiesTest, AKindHasItsOwnModifyCommandAndMixedKindsTheDefaultOne) {
  // More lines than one fetch of the walk holds, so a kind seen late counts too.
  constexpr int kManyLines = 130;
  struct Case {
    int linesFirst;
    bool circle;
    int linesAfter;
    CLSID expected;
  };
  // The circle comes last, first and in the middle, because one element of another kind must
  // switch to the default command wherever it stands. With 130 lines before it, the circle is the
  // 131st element and falls outside the first fetch.
  const Case cases[] = {
      {1, false, 0, catalogue::CLSID_SkModLineCmd},
      {1, true, 0, catalogue::CLSID_SkModDefaultCmd},
      {kManyLines, false, 0, catalogue::CLSID_SkModLineCmd},
      {kManyLines, true, 0, catalogue::CLSID_SkModDefaultCmd},
      {0, true, kManyLines, catalogue::CLSID_SkModDefaultCmd},
      {2, true, 2, catalogue::CLSID_SkModDefaultCmd},
      {0, true, 0, catalogue::CLSID_SkModCircleCmd},
  };
  for (const Case& selection : cases) {
    // The order of these three steps is the order of the selection, which is what the cases vary.
    for (int line = 0; line < selection.linesFirst; ++line) SelectLine();
    if (selection.circle) SelectCircle();
    for (int line = 0; line < selection.linesAfter; ++line) SelectLine();
    CLSID clsid = GUID_NULL;
    IZCommand* command = nullptr;
    EXPECT_EQ(ModifyCommand(&clsid, &command), S_OK);
    EXPECT_EQ(clsid, selection.expected) << selection.linesFirst << " " << selection.circle << " "
                                         << selection.linesAfter;
    ASSERT_NE(command, nullptr);
    // The command comes back with a reference that the caller owns.
    command->Release();
    // The next case needs an empty selection, or this case's kinds would mix into it.
    application_->view().selectSet().RemoveAll();
  }
}

}  // namespace
