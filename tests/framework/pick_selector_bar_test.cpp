// The candidate bar: a pause of the pointer counts the candidates, a click
// with more of them than the command takes puts up the "Selection" bar, and
// the bar's reports of the button pointed at and chosen reach the command.
#include <gtest/gtest.h>

#include "host/control/select_cntl.h"
#include "pick_selector_fixture.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"

namespace {

using Elements = std::vector<IUnknown*>;

// The command's timer and the tests' clock steps share this value, so changing it keeps them in
// agreement.
constexpr UINT kPauseMs = 700;

// A command that picks as the system's commands do: hover on a move, count
// after a pause, pick on a click, and follow the bar's reports.
class PickingCommand final : public host::ComObject<IZCommand> {
 public:
  // Holds a plain reference, so the selector has to outlive the command; the fixture's TearDown
  // keeps that order.
  explicit PickingCommand(SkPickSelector& selector) : selector_(selector) {}

  HRESULT Initialize(IUnknown*, IUnknown*, const char*) override { return S_OK; }
  HRESULT Deactivate(LONG) override { return S_OK; }
  HRESULT Activate(LONG) override { return S_OK; }
  HRESULT Idle(LONG) override { return S_OK; }
  HRESULT ViewChanged(LONG, LONG, LONG) override { return S_OK; }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int, UINT) override { return S_FALSE; }
  HRESULT GetInfo(LONG* kind, LONG* other) override {
    *kind = 3;
    *other = 0;
    return S_OK;
  }
  // Pointer messages, the timer and the bar's reports all arrive here. For the first kind lParam
  // packs the position; for the bar's two reports wParam is the button number, counted from 1, and
  // x and y are not used.
  HRESULT WindowMessage(IZDocument*, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT*) override {
    HWND window = nullptr;
    view->GetWindow(&window);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
      case WM_MOUSEMOVE:
        selector_.HighlightAtPoint(view, x, y);
        // WM_TIMER brings no pointer position, so the count after the pause has to work from the
        // point remembered here.
        last_ = POINT{x, y};
        // Setting a timer again under the same window and id replaces it, so each move restarts
        // the full wait and a pointer that keeps moving gets no count.
        SetTimer(window, kPickPauseTimer, kPauseMs, nullptr);
        break;
      case WM_TIMER:
        // A Win32 timer repeats until it is killed; killing it first gives one count per pause.
        KillTimer(window, kPickPauseTimer);
        selector_.CountCandidatesAtPoint(view, last_.x, last_.y, &counted);
        break;
      case WM_LBUTTONDOWN: {
        IUnknown** elements = nullptr;
        int count = 0;
        selector_.PickAtPoint(view, x, y, &listShown, &elements, &count);
        // Each element handed out carries a reference and the array itself comes from new[], so
        // both have to be given back. The count is all the tests need, and the initial null and
        // zero make this harmless when nothing is returned.
        for (int i = 0; i < count; ++i) elements[i]->Release();
        picked = count;
        delete[] elements;
        break;
      }
      case kSelectCntlButtonPointed:
        // The result is stored so that a test can tell a refused button from one that was not
        // reported at all.
        pointedResult = selector_.HighlightListItem(static_cast<int>(wParam));
        break;
      case kSelectCntlButtonChosen:
        // Lets go of an element from an earlier choice before the out parameter is written.
        chosen.Reset();
        selector_.AcceptListItem(static_cast<int>(wParam), chosen.Out());
        break;
      default:
        break;
    }
    return S_OK;
  }

  unsigned counted = 0;
  int listShown = 0;
  int picked = 0;
  HRESULT pointedResult = S_OK;
  host::ComPtr<IUnknown> chosen;

 private:
  SkPickSelector& selector_;
  POINT last_{0, 0};
};

class PickSelectorBarTest : public PickSelectorFixture {
 protected:
  void SetUp() override {
    PickSelectorFixture::SetUp();
    // A limit of one element makes the three crossing lines too many for the command, which is
    // what calls for the bar.
    ASSERT_EQ(SetUpSelector(1), S_OK);
    // Adopt takes over the reference the new object starts with, so resetting command_ later
    // balances it.
    command_ = host::ComPtr<PickingCommand>::Adopt(new PickingCommand(*selector_));
    ASSERT_EQ(application_->StartCommand(command_.Get(), nullptr, 0), S_OK);
  }
  void TearDown() override {
    // The order matters: the command is stopped and released before the base fixture destroys the
    // selector it refers to.
    application_->StopCommand();
    command_.Reset();
    PickSelectorFixture::TearDown();
  }
  void Send(UINT message, int x, int y) {
    // SendMessage returns after the message has been handled, so the tests can look at the
    // command's fields straight away.
    SendMessage(application_->view().window(), message, 0,
                MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  // Moves the pointer there, waits the pause and clicks.
  void PauseAndClick(int x, int y) {
    Send(WM_MOUSEMOVE, x, y);
    // Reaching the full pause fires the timer, so the candidates are already counted when the
    // click arrives.
    platform::AdvanceClock(kPauseMs);
    Send(WM_LBUTTONDOWN, x, y);
  }

  host::ComPtr<PickingCommand> command_;
};

TEST_F(PickSelectorBarTest, APauseBeforeTheClickPutsUpTheBarWithTheHoveredOneChosen) {
  Send(WM_MOUSEMOVE, 50, 50);
  // Stops one millisecond short: at 699 nothing is counted, and the next step reaches 700 and
  // fires the timer.
  platform::AdvanceClock(kPauseMs - 1);
  EXPECT_EQ(command_->counted, 0u);
  platform::AdvanceClock(1);
  EXPECT_EQ(command_->counted, 3u);
  Send(WM_LBUTTONDOWN, 50, 50);
  // Three counted candidates exceed the limit of one, so the click shows the list and hands out no
  // element.
  EXPECT_EQ(command_->listShown, 1);
  EXPECT_EQ(command_->picked, 0);

  ZSelectCntl& bar = selector_->bar();
  EXPECT_TRUE(bar.IsShown());
  EXPECT_EQ(bar.GetButtonCount(), 3);
  EXPECT_EQ(bar.GetCurSel(), 0);  // the hovered element, the most recent
  EXPECT_EQ(bar.GetAlignment(), kBarAlignTop);
  RECT place{};
  GetWindowRect(application_->view().window(), &place);
  // The bar's place is in screen coordinates, so the window's corner is added to the click: a
  // window at left 100 would give 150.
  EXPECT_EQ(bar.GetFloatingPoint().x, place.left + 50);
  EXPECT_EQ(bar.GetFloatingPoint().y, place.top + 50);
  char title[32] = {};
  GetWindowText(bar.GetSafeHwnd(), title, sizeof title);
  EXPECT_STREQ(title, "Selection");
  EXPECT_EQ(bar.GetDockingSides(), 0xA000u);
}

// Without a count the selector does not know of the other two lines, so the click falls back on
// the highlighted one and no bar appears.
TEST_F(PickSelectorBarTest, AClickWithoutThePauseTakesTheHoveredElement) {
  Send(WM_MOUSEMOVE, 50, 50);
  Send(WM_LBUTTONDOWN, 50, 50);
  EXPECT_EQ(command_->listShown, 0);
  EXPECT_EQ(command_->picked, 1);
  EXPECT_FALSE(selector_->bar().IsShown());
}

TEST_F(PickSelectorBarTest, TheBarReportsTheButtonsPointedAtAndChosen) {
  PauseAndClick(50, 50);
  ASSERT_TRUE(selector_->bar().IsShown());
  selector_->bar().PointAtButton(2);
  EXPECT_EQ(command_->pointedResult, S_OK);
  EXPECT_EQ(selector_->highlightedCount(), 1);
  // Pointing at a button also moves its element to the front of the recent list. Buttons count
  // from 1 and here follow the filing order, so button 2 is the second line.
  EXPECT_EQ(Recent(1), (Elements{second()}));
  selector_->bar().PointAtButton(3);
  EXPECT_EQ(selector_->highlightedCount(), 1);  // only the button under the pointer

  selector_->bar().ChooseButton(3);
  // One object can be reached through different interface pointers, so the comparison is made on
  // the COM identity.
  EXPECT_EQ(host::IdentityOf(command_->chosen.Get()).Get(), third());
  EXPECT_FALSE(selector_->bar().IsShown());
  EXPECT_FALSE(selector_->listShown());
  // The choice is preferred at the next pick there.
  Send(WM_MOUSEMOVE, 51, 50);
  // The first line runs exactly through (51, 50), yet the third comes out in front, because the
  // choice made it the most recent.
  EXPECT_EQ(Recent(1), (Elements{third()}));
}

TEST_F(PickSelectorBarTest, WhileTheBarIsUpTheSelectorWaitsForTheChoice) {
  PauseAndClick(50, 50);
  ASSERT_TRUE(selector_->listShown());
  const int highlighted = selector_->highlightedCount();
  // Locate is set to fail from here on, so the S_OK answers below show that none of these calls
  // locates again while the list is up.
  host::FailCall("IZViewGraphics::Locate", E_UNEXPECTED, -1);
  EXPECT_EQ(selector_->HighlightAtPoint(view(), 20, 50), S_OK);
  EXPECT_EQ(selector_->highlightedCount(), highlighted);
  unsigned count = 0;
  EXPECT_EQ(selector_->CountCandidatesAtPoint(view(), 20, 50, &count), S_OK);
  // Of the three lines just the first passes through (20, 50), so the three reported here is the
  // count kept from the pause.
  EXPECT_EQ(count, 3u);
  int listShown = 0;
  EXPECT_TRUE(Pick(20, 50, &listShown).empty());
  EXPECT_EQ(listShown, 1);
}

TEST_F(PickSelectorBarTest, ButtonsOutsideTheBarAreRefused) {
  PauseAndClick(50, 50);
  // Three buttons make 1 to 3 the valid numbers; 0 and 4 are the nearest values on either side.
  EXPECT_EQ(selector_->HighlightListItem(0), E_INVALIDARG);
  EXPECT_EQ(selector_->HighlightListItem(4), E_INVALIDARG);
  // The bar itself does not report them.
  command_->pointedResult = S_FALSE;
  selector_->bar().PointAtButton(4);
  // HighlightListItem would have answered E_INVALIDARG for button 4, so the S_FALSE still standing
  // means no report reached the command.
  EXPECT_EQ(command_->pointedResult, S_FALSE);
  // Starts as a non-null address so that the check below can see the refused call clear it.
  IUnknown* element = reinterpret_cast<IUnknown*>(&element);
  EXPECT_EQ(selector_->AcceptListItem(4, &element), E_INVALIDARG);
  EXPECT_EQ(element, nullptr);
  // A refused choice still ends the bar.
  EXPECT_FALSE(selector_->listShown());
  // Button 1 was valid while the bar was up; with the list ended by the refusal, even that number
  // is turned down.
  EXPECT_EQ(selector_->AcceptListItem(1, &element), E_INVALIDARG);
}

TEST_F(PickSelectorBarTest, SetupFailsWithoutAWindowForTheBar) {
  SkPickSelector selector;
  // The view supplies the window for the bar, so a null one fails the setup. The same selector can
  // be set up again afterwards with a real view.
  EXPECT_EQ(selector.Setup(5, 0, 3, nullptr, nullptr, nullptr, 1, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(selector.Setup(5, 0, 3, view(), nullptr, nullptr, 1, nullptr, nullptr), S_OK);
}

}  // namespace
