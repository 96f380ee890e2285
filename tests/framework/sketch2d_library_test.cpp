// The sketch2d library as the host loads it: start-up needs its locale
// resources, its factories create its classes, and it answers the unload and
// command-state questions.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/zengine/iz_command.h"
#include "platform/win32/errors.h"
#include "platform/win32/module.h"

namespace {

namespace fs = std::filesystem;

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT (*)();
using CommandActiveFunction = int (*)(std::intptr_t, std::intptr_t, std::intptr_t, const GUID*, const char*,
                                      std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

// The classes of the library built so far; grows with the library.
const std::set<std::string> kBuiltClasses = {
    "CSetDimPar",
    "CalloutCmd",
    "CirMatrixCmd",
    "CustomizeCommand",
    "EditLineStyle",
    "FormatPainterCmd",
    "HSOSmartFrame2D",
    "HdlSvcObjectArc2D",
    "HdlSvcObjectBoundary2D",
    "HdlSvcObjectBspCurve2D",
    "HdlSvcObjectChamfer2D",
    "HdlSvcObjectCircle2D",
    "HdlSvcObjectDefault2D",
    "HdlSvcObjectDim2D",
    "HdlSvcObjectEllipArc2D",
    "HdlSvcObjectEllipse2D",
    "HdlSvcObjectFillet2D",
    "HdlSvcObjectGroup",
    "HdlSvcObjectLine2D",
    "HdlSvcObjectPoint2D",
    "HdlSvcObjectRect2D",
    "HdlSvcObjectText2D",
    "KestrovaDlg",
    "KestrovaMenuToggle",
    "MasterServiceCommand",
    "NWArrowCmd2d",
    "PinPointAcceleratorHandler",
    "Print1d",
    "PropertyCmd",
    "RecMatrixCmd",
    "ShSetupCmd",
    "SheetViewMenuToggle",
    "ShtDeleteCmd",
    "ShtInsertCmd",
    "ShtRenameCmd",
    "SkArcCenterCmd",
    "SkArcCmd",
    "SkBspCurveCmd",
    "SkChamferCmd",
    "SkCharMapCmd",
    "SkCirCmd",
    "SkColCmd",
    "SkConCmd",
    "SkCornerTrimCmd",
    "SkDeleteCmd",
    "SkDeleteNodeOnCurveCmd",
    "SkDimAngCmd",
    "SkDimDstCmd",
    "SkDimPropCmd",
    "SkDimSmtCmd",
    "SkEllipseCmd",
    "SkEquCmd",
    "SkExtendToNextCmd",
    "SkFillCmd",
    "SkFilletCmd",
    "SkFreeFormCmd",
    "SkFrzCmd",
    "SkHrzCmd",
    "SkInsertNodeOnCurveCmd",
    "SkLineArcCmd",
    "SkLineCmd",
    "SkMeasDistCmd",
    "SkMirrorCmd",
    "SkModArcCmd",
    "SkModBoundaryCmd",
    "SkModChamferCmd",
    "SkModCircleCmd",
    "SkModCurveCmd",
    "SkModDefaultCmd",
    "SkModDimCmd",
    "SkModEllipArcCmd",
    "SkModEllipseCmd",
    "SkModFilletCmd",
    "SkModGroupCmd",
    "SkModLineCmd",
    "SkModPointCmd",
    "SkModRectCmd",
    "SkModTxtCmd",
    "SkMoveCmd",
    "SkPntCmd",
    "SkPrlCmd",
    "SkPropertiesArc",
    "SkPropertiesChamfer",
    "SkPropertiesCircle",
    "SkPropertiesCurve",
    "SkPropertiesEllipse",
    "SkPropertiesEllipticalArc",
    "SkPropertiesFillet",
    "SkPropertiesGroup",
    "SkPropertiesLine",
    "SkPropertiesPoint",
    "SkPropertiesRectangle",
    "SkPrpCmd",
    "SkPtoCmd",
    "SkRectCmd",
    "SkRotateCmd",
    "SkScaleCmd",
    "SkShakeCmd",
    "SkSyaCmd",
    "SkSymCmd",
    "SkTextCmd",
    "SkTgtCmd",
    "SkTrimCmd",
    "StyleManagerUI",
    "ZPinPointCmd",
    "ZTargetCmd",
};

// Used both to load the library in place and as the source of the copy that is loaded without its
// resources.
std::string LibraryPath() { return host::LibraryFolder() + "/sketch2d.so"; }

class Sketch2dLibrary : public ::testing::Test {
 protected:
  // The order matters: the exports can be looked up only in a loaded module, so a failed load ends
  // the set-up at once with the loader's own message. A missing export also stops the test before
  // a null function pointer could be called.
  void SetUp() override {
    module_ = LoadLibrary(LibraryPath().c_str());
    ASSERT_NE(module_, nullptr) << platform::LastModuleError();
    getClassObject_ = reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<CanUnloadNowFunction>(GetProcAddress(module_, "DllCanUnloadNow"));
    commandActive_ = reinterpret_cast<CommandActiveFunction>(GetProcAddress(module_, "ZDllCommandActive"));
    ASSERT_TRUE(getClassObject_ && canUnloadNow_ && commandActive_);
  }
  // Code and exports of the library go with it. Each test must have released its objects and
  // factories by now, since their methods live in the unloaded module.
  void TearDown() override { FreeLibrary(module_); }

  // Passes on the three arguments the tests vary, the third, fourth and fifth of the export, and
  // zero for the rest.
  int CommandActive(std::intptr_t queryState, const GUID* commandSet, const char* name) {
    return commandActive_(0, 0, queryState, commandSet, name, 0, 0, 0, 0);
  }

  HMODULE module_ = nullptr;
  // The three function pointers point into the module and are valid only while it stays loaded.
  GetClassObjectFunction getClassObject_ = nullptr;
  CanUnloadNowFunction canUnloadNow_ = nullptr;
  CommandActiveFunction commandActive_ = nullptr;
};

// Stands outside the fixture, whose set-up demands a successful load.
TEST(Sketch2dLoad, RefusesToLoadWithoutItsLocaleResources) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("sketch2d-no-rsl-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Only the library itself is copied. Its locale resources stay behind, and that is the condition
  // under test. Overwriting lets a folder left by an earlier run with the same process id be used
  // again.
  fs::copy_file(LibraryPath(), folder / "sketch2d.so", fs::copy_options::overwrite_existing);
  HMODULE module = LoadLibrary((folder / "sketch2d.so").c_str());
  EXPECT_EQ(module, nullptr);
  // Read before the folder is removed, because later system calls may replace the last error.
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  fs::remove_all(folder);
}

// Walks the whole catalogue instead of the expected list, so the comparison at the end works both
// ways: a listed class without a factory is missing from created, and a class that has gained a
// factory but is not listed appears as extra.
TEST_F(Sketch2dLibrary, CreatesEveryBuiltClassThroughItsFactory) {
  std::set<std::string> created;
  for (const catalogue::CatalogueEntry& entry : catalogue::kCatalogue) {
    if (std::string(entry.library) != "sketch2d") continue;
    IClassFactory* factory = nullptr;
    // A catalogue entry the library does not build yet has no factory. It is passed over here
    // without a failure and left to the final comparison.
    if (FAILED(getClassObject_(entry.clsid, IClassFactory::iid, reinterpret_cast<void**>(&factory)))) continue;
    IUnknown* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&object)), S_OK);
    IZCommand* command = nullptr;
    // Every class, toggles and dialogs included, must answer the command interface. The query adds
    // a reference of its own, so object and command are released separately, and the factory after
    // them.
    EXPECT_EQ(QueryInterfaceOf(object, &command), S_OK) << entry.className;
    ReleaseInterface(command);
    ReleaseInterface(object);
    factory->Release();
    created.insert(entry.className);
  }
  EXPECT_EQ(created, kBuiltClasses);
  IClassFactory* factory = nullptr;
  // A class identifier nobody owns must get the standard COM refusal, not some general failure.
  EXPECT_EQ(getClassObject_(GUID_NULL, IClassFactory::iid, reinterpret_cast<void**>(&factory)),
            CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(Sketch2dLibrary, CanUnloadOnlyWithoutObjectsAndLocks) {
  // The starting point: nothing created by earlier tests may still be alive in the library.
  EXPECT_EQ(canUnloadNow_(), S_OK);
  IClassFactory* factory = nullptr;
  ASSERT_EQ(getClassObject_(catalogue::CLSID_SheetViewMenuToggle, IClassFactory::iid,
                            reinterpret_cast<void**>(&factory)),
            S_OK);
  IUnknown* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(canUnloadNow_(), S_FALSE) << "an object lives";
  // The lock is taken while the object still lives, so there is no moment between the two checks
  // at which neither holds the library. The second S_FALSE is then asked after the object is gone.
  factory->LockServer(TRUE);
  ReleaseInterface(object);
  EXPECT_EQ(canUnloadNow_(), S_FALSE) << "a lock remains";
  factory->LockServer(FALSE);
  factory->Release();
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

TEST_F(Sketch2dLibrary, AnswersTheStateOfItsToggles) {
  const GUID* sheets = &catalogue::CLSID_SheetViewMenuToggle;
  const GUID unknown = MakeGuid("{11111111-2222-3333-4444-555555555555}");
  struct Case {
    const char* meaning;
    std::intptr_t queryState;
    const GUID* commandSet;
    const char* name;
    // In this table 0 stands for a set or name that does not belong together or is missing, 1 for
    // a known item that is not shown or whose state was not asked, and 3 for a known item that is
    // shown.
    int answer;
  };
  // In order: the first state query of the sheet toggle shows the working sheets.
  const Case cases[] = {
      {"unknown toggle", 1, &unknown, "VIEW_WKG_SHTS", 0},
      {"no command set", 1, nullptr, "VIEW_WKG_SHTS", 0},
      {"state not asked", 0, sheets, "VIEW_WKG_SHTS", 1},
      {"state not asked", 0, sheets, "VIEW_BKGRD_SHTS", 1},
      {"working sheets shown at first", 1, sheets, "VIEW_WKG_SHTS", 3},
      {"background sheets hidden at first", 1, sheets, "VIEW_BKGRD_SHTS", 1},
      {"names are case-sensitive", 1, sheets, "view_wkg_shts", 0},
      {"another toggle's name", 1, sheets, "VIEW_DISPLAY_CNSTR", 0},
      {"no name", 1, sheets, nullptr, 0},
  };
  // The cases share one loaded library, so they must run in the order listed. Asking with
  // queryState 0 answers 1 for both names, even for the working sheets that later answer 3.
  for (const Case& each : cases) {
    EXPECT_EQ(CommandActive(each.queryState, each.commandSet, each.name), each.answer) << each.meaning;
  }
}

}  // namespace
