// An owner-drawn combo box: its parent measures its items once and draws the
// selected one into its own picture where the box stands, again whenever the
// selection or the focus changes.
#include <gtest/gtest.h>

#include <vector>

#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "platform/win32/gdi.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/owner_draw.h"
#include "platform/win32/window.h"

namespace {

// Plays the part of the parent window and records what a combo box asks of it. The window
// procedure answers the measuring message with a fixed height, keeps a copy of each drawing
// request and paints the item; the tests then compare the recorded requests and read pixels back
// from the parent. What the procedure saw reaches the tests through two variables outside the
// fixture, which TearDown resets for the next test.
constexpr int kBoxId = 1458;
constexpr UINT kItemHeight = 18;

// Kept outside the fixture because a window procedure is a plain function and has no fixture
// object to write to.
std::vector<DRAWITEMSTRUCT> drawn;
int measured = 0;

// Fills the item's rectangle with the colour its data holds.
LRESULT DrawingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    ++measured;
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // A copy outlives the message, but its hDC is meant for use during the message only; the tests
    // read just the numbers and the rectangle.
    drawn.push_back(item);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(item.itemData));
    FillRect(item.hDC, &item.rcItem, brush);
    // The brush belongs to this procedure, and a new one is made for each drawing.
    DeleteObject(brush);
    return TRUE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class OwnerDrawnComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandardControlClasses();
    WNDCLASS parentClass{};
    parentClass.lpfnWndProc = &DrawingParent;
    parentClass.lpszClassName = "OwnerDrawnComboParent";
    RegisterClass(&parentClass);
    parent_ = CreateWindowEx(0, "OwnerDrawnComboParent", "", 0, 0, 0, 200, 100, nullptr, 0, nullptr, nullptr);
    // For a child window the menu argument carries its id, which comes back as CtlID in the
    // drawing request. The box asks for the item height during this call, before it has any item.
    box_ = CreateWindowEx(0, "ComboBox", "", WS_CHILD | CBS_OWNERDRAWFIXED, 20, 10, 120, 80, parent_, kBoxId,
                          nullptr, nullptr);
    ASSERT_NE(box_, nullptr);
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
      // CB_ADDSTRING answers the new item's index, which ties the colour to that item: 0 is red, 1
      // is blue. Nothing is selected yet, so adding items causes no drawing.
      const auto index = static_cast<WPARAM>(SendMessage(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Colour")));
      SendMessage(box_, CB_SETITEMDATA, index, static_cast<LPARAM>(colour));
    }
  }
  void TearDown() override {
    // Destroying the parent destroys its child boxes too. It comes before UnregisterClass, which
    // fails while a window of the class exists.
    DestroyWindow(parent_);
    UnregisterClass("OwnerDrawnComboParent", nullptr);
    drawn.clear();
    measured = 0;
  }
  COLORREF ParentPixel(int x, int y) {
    HDC dc = GetDC(parent_);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(parent_, dc);
    return colour;
  }

  HWND parent_ = nullptr;
  HWND box_ = nullptr;
};

TEST_F(OwnerDrawnComboTest, TheParentDrawsTheSelectedItemWhereTheBoxStands) {
  EXPECT_EQ(measured, 1);
  SendMessage(box_, CB_SETCURSEL, 1, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].CtlID, static_cast<UINT>(kBoxId));
  EXPECT_EQ(drawn[0].itemID, 1u);
  EXPECT_EQ(drawn[0].rcItem.bottom - drawn[0].rcItem.top, static_cast<LONG>(kItemHeight)) << "the measured height";
  // The box stands at (20, 10), so (30, 15) is 10 right of and 5 below its corner, inside the 18
  // high field; item 1 is blue.
  EXPECT_EQ(ParentPixel(30, 15), RGB(0, 0, 255));
  // Here y is 10 + 18 + 2 = 30: within the 80 the box was created with, but under the field.
  EXPECT_EQ(ParentPixel(30, 10 + kItemHeight + 2), RGB(255, 255, 255)) << "below the field the list is closed";

  SetFocus(box_);
  ASSERT_EQ(drawn.size(), 2u);
  // Only the focus bit is tested, as other state bits may be set beside it.
  EXPECT_NE(drawn[1].itemState & ODS_FOCUS, 0u);
  SendMessage(box_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(drawn.back().itemID, static_cast<UINT>(-1)) << "no item: the parent draws the empty field";
}

TEST_F(OwnerDrawnComboTest, APlainBoxAsksItsParentNothing) {
  HWND plain = CreateWindowEx(0, "ComboBox", "", WS_CHILD, 20, 40, 120, 80, parent_, 1459, nullptr, nullptr);
  SendMessage(plain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("One"));
  SendMessage(plain, CB_SETCURSEL, 0, 0);
  // The 1 comes from the box made in SetUp; the plain box must not raise it.
  EXPECT_EQ(measured, 1) << "only the owner-drawn box measured";
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
