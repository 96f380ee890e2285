// Headless pop-up menus: submenus by position, the trace of a tracked menu,
// the queued choice reaching the owner or the caller, and handles that are
// refused once their menu is destroyed.
#include <gtest/gtest.h>

#include "platform/trace.h"
#include "platform/win32/errors.h"
#include "platform/win32/menus.h"
#include "platform/win32/messages.h"
#include "platform/win32/module.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"
#include "tests/platform/temp_folder.h"

namespace {

// Loads menus from a resource text written to a temporary file, opens their submenus and checks
// the answer, the trace or the posted command. Nobody is there to click, so a test queues a choice
// before it calls TrackPopupMenu. Positions count the entries of one level from 0: "Arc" is 0,
// "Plain" 1 and "Line" 2. Each test destroys the menus it loads, because TearDown expects none
// alive.
constexpr std::string_view kSource = R"(menu 8002
  popup "Arc"
    item 57635 "Cut"
    item 57634 "Copy" CHECKED
    separator
    item 57632 "Delete" GRAYED
  end
  item 40 "Plain"
  popup "Line"
    item 57632 "Delete"
  end
end
)";

std::vector<WPARAM> g_commands;

LRESULT CommandWatcher(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_commands.push_back(wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

class PopupMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryEx(folder_.Write("MENU.RSL", kSource).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << platform::LastModuleError();
  }
  void TearDown() override {
    // A choice left in the queue could otherwise answer a menu of the next test.
    platform::ClearPopupMenuChoices();
    FreeLibrary(module_);
    EXPECT_EQ(platform::LiveMenuCount(), 0) << "every loaded menu is destroyed";
  }

  // Declared first and so destroyed last, after TearDown has freed the module loaded from its
  // file.
  TempFolder folder_;
  HMODULE module_ = nullptr;
  platform::TraceRecorder trace_;
};

TEST_F(PopupMenus, SubmenusAreFoundOnlyAtPopupPositions) {
  HMENU menu = LoadMenu(module_, MAKEINTRESOURCE(8002));
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(GetSubMenu(menu, 0), nullptr);
  EXPECT_EQ(GetSubMenu(menu, 1), nullptr) << "a plain item opens nothing";
  EXPECT_NE(GetSubMenu(menu, 2), nullptr);
  // The three entries have positions 0 to 2, so -1 and 3 fall just outside.
  EXPECT_EQ(GetSubMenu(menu, -1), nullptr);
  EXPECT_EQ(GetSubMenu(menu, 3), nullptr);
  EXPECT_EQ(LoadMenu(module_, MAKEINTRESOURCE(8003)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_TRUE(DestroyMenu(menu));
}

TEST_F(PopupMenus, ATrackedMenuIsLoggedWithItsItemsAndClosesWithNothingChosen) {
  HMENU menu = LoadMenu(module_, MAKEINTRESOURCE(8002));
  // With no choice queued the menu closes at once, and TPM_RETURNCMD makes the answer 0.
  EXPECT_EQ(TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON | TPM_RETURNCMD, 5, 5, 0, nullptr, nullptr), 0);
  // The menu's id, then the position of the submenu that was opened.
  EXPECT_EQ(trace_.TextsOf("menu"), std::vector<std::string>{"8002/0"});
  // The separator leaves no entry, and an item's states follow its id.
  EXPECT_EQ(trace_.TextsOf("popup"), (std::vector<std::string>{"57635", "57634 checked", "57632 grayed"}));
  DestroyMenu(menu);
}

TEST_F(PopupMenus, AQueuedChoiceIsAnsweredOnlyWhenTheMenuOffersItEnabled) {
  struct Case {
    const char* name;
    UINT queued;
    BOOL answer;
  };
  // The checked item can be chosen, since a check mark does not disable it. Item 40 stands on the
  // top level, outside the submenu that is opened.
  const Case cases[] = {
      {"an enabled item", 57634, 57634},
      {"a grayed item", 57632, FALSE},
      {"an item of another submenu", 40, FALSE},
  };
  for (const Case& c : cases) {
    HMENU menu = LoadMenu(module_, MAKEINTRESOURCE(8002));
    platform::QueuePopupMenuChoice(c.queued);
    EXPECT_EQ(TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), c.answer) << c.name;
    DestroyMenu(menu);
  }
}

TEST_F(PopupMenus, AChoiceWithoutReturnCommandIsPostedToTheOwnerAsACommand) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &CommandWatcher;
  windowClass.lpszClassName = "MenuOwner";
  RegisterClass(&windowClass);  // the class stays registered for later runs
  const HWND owner = CreateWindowEx(0, "MenuOwner", "", 0, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
  g_commands.clear();
  HMENU menu = LoadMenu(module_, MAKEINTRESOURCE(8002));
  // The same id is grayed under "Arc" but enabled under "Line", which is the submenu opened here:
  // the state belongs to the entry, not to the id.
  platform::QueuePopupMenuChoice(57632);
  // Without TPM_RETURNCMD the answer only tells success, and the chosen id travels in the wParam
  // of WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(GetSubMenu(menu, 2), TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr));
  DestroyMenu(menu);
  EXPECT_TRUE(g_commands.empty()) << "posted, not sent";
  // Must run before the owner is destroyed, as the waiting message is addressed to it.
  platform::DispatchPostedMessages();
  EXPECT_EQ(g_commands, std::vector<WPARAM>{57632});
  DestroyWindow(owner);
}

TEST_F(PopupMenus, OnlyALoadedMenuIsDestroyedAndItsSubmenusGoWithIt) {
  HMENU menu = LoadMenu(module_, MAKEINTRESOURCE(8002));
  HMENU submenu = GetSubMenu(menu, 0);
  EXPECT_FALSE(DestroyMenu(submenu)) << "a submenu belongs to its menu";
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(DestroyMenu(menu));
  // The submenu handle was taken while the menu lived; it is now refused by both calls.
  EXPECT_FALSE(TrackPopupMenu(submenu, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(GetSubMenu(submenu, 0), nullptr);
}

}  // namespace

namespace {

TEST_F(PopupMenus, ChecksAndGreyingChangeOnlyTheMenuTheyAreMadeOn) {
  HMENU menu = LoadMenu(module_, MAKEINTRESOURCE(8002));
  HMENU other = LoadMenu(module_, MAKEINTRESOURCE(8002));
  ASSERT_NE(menu, nullptr);
  // Both calls answer the state before the change. The top menu is passed although the item lies
  // in "Arc", so a search by command goes down into submenus.
  EXPECT_EQ(CheckMenuItem(menu, 57635, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 57634, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  // Id 57632 occurs twice; the old state MF_GRAYED shows that the entry under "Arc" was found, not
  // the enabled one under "Line".
  EXPECT_EQ(EnableMenuItem(menu, 57632, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  // The submenu's own handle works as well, and the change shows when that submenu is opened
  // below.
  EXPECT_EQ(EnableMenuItem(GetSubMenu(menu, 0), 57635, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1)) << "no such item";
  platform::QueuePopupMenuChoice(57635);
  EXPECT_EQ(TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0)
      << "a greyed item is not chosen";
  EXPECT_EQ(trace_.TextsOf("popup"), (std::vector<std::string>{"57635 checked grayed", "57634", "57632"}));
  platform::QueuePopupMenuChoice(57635);
  // The same choice that was just refused is accepted here, since other keeps "Cut" enabled.
  EXPECT_EQ(TrackPopupMenu(GetSubMenu(other, 0), TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 57635)
      << "the resource's own states stay for the next menu loaded";
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_TRUE(DestroyMenu(other));
}

}  // namespace
