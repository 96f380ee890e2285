// The placement base's step machine under a scripted command: the hooks in
// their order as points come, the failures that stop a step, the element's
// life across finishing, dropping it on the right button and at the end, and
// the owner a finished element gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "framework/preferences/precision_prefs.h"
#include "host/zassoc/engine.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/view.h"
#include "tests/framework/place_fixture.h"

namespace {

// A site that also notes the owner of the element it hears of.
class OwnerNotingSite final : public host::ComObject<IZCmdDriverSite> {
 public:
  // The owner has to be read during this call, because the command lets the finished element go
  // afterwards. Adopt takes over the reference GetOwner handed out, and a null owner replaces the
  // one noted for an earlier element.
  HRESULT OnChildElementPlaced(IUnknown* element) override {
    IUnknown* found = nullptr;
    const HRESULT result = host::QueryPtr<IZOwnedObject>(element)->GetOwner(&found);
    owner = host::ComPtr<IUnknown>::Adopt(found);
    return result;
  }
  HRESULT OnChildRibbon(const CLSID*, ZRibbon*) override { return S_OK; }
  HRESULT OnChildRestart() override { return S_OK; }
  HRESULT OnChildNotify(int, double) override { return S_OK; }
  host::ComPtr<IUnknown> owner;
};

class PlaceStepTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    command_->SetListener(site_.Get());
  }
  // A new command for the next case of a table.
  void Renew() {
    // Ending a command that holds an element writes to the shared log, which is why the tables
    // clear the log before the click they compare. The new command still needs Start before it
    // takes clicks.
    command()->Deactivate(1);
    command()->Release();
    command_ = new ScriptedPlace(&log_);
    command_->SetListener(site_.Get());
  }
  // The log belongs to the base fixture and is therefore constructed before this initializer takes
  // its address. Hooks and listener calls go into the same log, so a test can compare their order
  // with one another.
  host::ComPtr<StandInSite> site_ = host::ComPtr<StandInSite>::Adopt(new StandInSite(&log_));
};

// The host's own count shows whether a command closed the step it opened, without asking the
// command.
int StepsOpen() { return host::AssocCounts().stepsOpen; }

// One click stands for one point. CreateElement appears only while no element is held: with two
// points needed, the first click creates and the second goes straight from IsGeometryValid to
// UpdateElement. FinishElement follows in the same step once the clicks reach pointsNeeded, and
// the step then still goes on to UpdateDynamics and ShowStepPrompt for the next element.
TEST_F(PlaceStepTest, EachPointRunsTheHooksInTheStepMachinesOrder) {
  struct Case {
    const char* meaning;
    int pointsNeeded;
    int clicks;
    CallLog lastClick;
  };
  const Case cases[] = {
      {"a first point makes the element its own rubber band", 2, 1,
       {"IsComplete", "IsGeometryValid", "CreateElement", "UpdateElement", "UpdateDynamics", "ShowStepPrompt"}},
      {"the last point updates and finishes the element it has", 2, 2,
       {"IsComplete", "IsGeometryValid", "UpdateElement", "FinishElement", "Restart", "ResetDisplay",
        "site: placed", "UpdateDynamics", "ShowStepPrompt"}},
      {"a point that is enough at once creates and finishes", 1, 1,
       {"IsComplete", "IsGeometryValid", "CreateElement", "UpdateElement", "FinishElement", "Restart",
        "ResetDisplay", "site: placed", "UpdateDynamics", "ShowStepPrompt"}},
  };
  for (const Case& each : cases) {
    Start();
    command_->pointsNeeded = each.pointsNeeded;
    for (int click = 0; click < each.clicks; ++click) {
      // Clearing before each click leaves just the last click's calls to compare.
      log_.clear();
      command_->Click();
    }
    EXPECT_EQ(log_, each.lastClick) << each.meaning;
    EXPECT_EQ(command_->lastStep, S_OK) << each.meaning;
    Renew();
  }
}

// The failing hook is itself the last entry in the log when its result counts, and lastStep
// carries that result. A failed CreateElement leaves no element, while a failed UpdateElement or
// FinishElement keeps the one already made.
TEST_F(PlaceStepTest, AFailingHookStopsTheStepWithItsResult) {
  struct Case {
    const char* failing;
    int clicks;
    HRESULT expected;
    CallLog lastClick;
    bool elementHeld;
  };
  const Case cases[] = {
      {"CreateElement", 1, E_OUTOFMEMORY, {"IsComplete", "IsGeometryValid", "CreateElement"}, false},
      {"UpdateElement", 1, E_OUTOFMEMORY,
       {"IsComplete", "IsGeometryValid", "CreateElement", "UpdateElement"}, true},
      {"FinishElement", 2, E_OUTOFMEMORY, {"IsComplete", "IsGeometryValid", "UpdateElement", "FinishElement"}, true},
      // Their own answers are not looked at.
      {"UpdateDynamics", 1, S_OK,
       {"IsComplete", "IsGeometryValid", "CreateElement", "UpdateElement", "UpdateDynamics", "ShowStepPrompt"}, true},
      {"ShowStepPrompt", 1, S_OK,
       {"IsComplete", "IsGeometryValid", "CreateElement", "UpdateElement", "UpdateDynamics", "ShowStepPrompt"}, true},
  };
  for (const Case& each : cases) {
    Start();
    // The failure is keyed by hook name and set before the first click. The FinishElement case
    // still gets through its first click, because that hook is not reached until the second.
    command_->failures = {{each.failing, E_OUTOFMEMORY}};
    for (int click = 0; click < each.clicks; ++click) {
      if (click + 1 == each.clicks) log_.clear();
      command_->Click();
    }
    EXPECT_EQ(log_, each.lastClick) << each.failing;
    EXPECT_EQ(command_->lastStep, each.expected) << each.failing;
    EXPECT_EQ(command_->heldElement() != nullptr, each.elementHeld) << each.failing;
    // The failures go first so that the deactivation in Renew runs its hooks without them.
    command_->failures.clear();
    Renew();
  }
}

TEST_F(PlaceStepTest, AFinishedElementGoesOnceTheListenerHeardOfIt) {
  Start();
  command_->Click();
  command_->Click();
  // The finishing click ends with the listener's entry, UpdateDynamics and ShowStepPrompt, so the
  // listener's entry is third from the end.
  EXPECT_EQ(log_.end()[-3], "site: placed") << "the step holds the element across FinishElement";
  EXPECT_EQ(command_->heldElement(), nullptr);
  EXPECT_EQ(StandInElement::alive, 0);
  command()->Deactivate(1);
}

// A driver that switches to another child as it hears of an element or of
// a restart ends this one: nothing of the ended child may be drawn or
// prompted after.
TEST_F(PlaceStepTest, AStepEndsWhereTheListenerDeactivatedTheCommand) {
  // This listener calls back into the command while the command is still inside its own
  // notification. Both the finished element and the restart lead to the same switch, so one class
  // serves both ways of ending.
  class SwitchingSite final : public host::ComObject<IZCmdDriverSite> {
   public:
    SwitchingSite(IZCommand* child, CallLog* log) : child_(child), log_(log) {}
    HRESULT OnChildElementPlaced(IUnknown*) override { return SwitchAway(); }
    HRESULT OnChildRibbon(const CLSID*, ZRibbon*) override { return S_OK; }
    HRESULT OnChildRestart() override { return SwitchAway(); }
    HRESULT OnChildNotify(int, double) override { return S_OK; }

   private:
    HRESULT SwitchAway() {
      // The mark goes in before the deactivation, so whatever follows it in the log comes from the
      // deactivation or from the interrupted step running on.
      log_->push_back("site: switched");
      return child_->Deactivate(1);
    }
    IZCommand* child_;
    CallLog* log_;
  };
  const auto site = host::ComPtr<SwitchingSite>::Adopt(new SwitchingSite(command(), &log_));
  command_->SetListener(site.Get());
  // The second click finishes the element and reaches OnChildElementPlaced; the right button drops
  // it and reaches OnChildRestart.
  const std::function<void()> finishing[] = {[this] { command_->Click(); },
                                             [this] { Send(WM_RBUTTONUP); }};
  for (const auto& finish : finishing) {
    // The same command is started again for the second way, after the first one ended in a
    // deactivation.
    Start();
    command_->Click();
    log_.clear();
    finish();
    const auto switched = std::ranges::find(log_, "site: switched");
    ASSERT_NE(switched, log_.end());
    // An interrupted step that ran on would add UpdateDynamics and ShowStepPrompt after these two
    // entries. The comparison covers the whole rest of the log, so one extra call fails it.
    EXPECT_EQ(CallLog(switched + 1, log_.end()), (CallLog{"ResetDisplay", "ReleaseTemporaryElement"}))
        << "only what the deactivation itself does";
  }
  // The site is local to this test, so the command is detached from it before it goes out of
  // scope.
  command_->SetListener(nullptr);
}

TEST_F(PlaceStepTest, AFinishedElementBelongsToTheDocumentUnlessRelationshipsAreOff) {
  auto site = host::ComPtr<OwnerNotingSite>::Adopt(new OwnerNotingSite);
  command_->SetListener(site.Get());
  // The expected owner is the document's group interface, compared by pointer with what GetOwner
  // returned.
  auto group = host::QueryPtr<IZGroup>(application_->document().Unknown());
  Start();
  command_->Click();
  command_->Click();
  EXPECT_EQ(site->owner.Get(), static_cast<IUnknown*>(group.Get()));

  command_->PlaceControlInterface()->EnableRelationships(0);
  // Finishing restarted the command, so two more clicks make a second element without another
  // Start.
  command_->Click();
  command_->Click();
  // The site overwrites its owner for each element, so null here is the second element's answer
  // and not a leftover.
  EXPECT_EQ(site->owner.Get(), nullptr);
  command()->Deactivate(1);
}

TEST_F(PlaceStepTest, TheRightButtonDropsTheElementRestartsAndTellsTheListener) {
  Start();
  command_->Click();
  ASSERT_NE(command_->heldElement(), nullptr);
  log_.clear();
  EXPECT_EQ(Send(WM_RBUTTONUP), S_OK);
  // The log shows three stages. The element is dropped by the first two hooks, the command
  // restarts and tells the listener, and then a new step runs to prompt again. That step calls
  // UpdateElement with no CreateElement before it, so an UpdateElement hook must cope with having
  // no element.
  EXPECT_EQ(log_, (CallLog{"ResetDisplay", "ReleaseTemporaryElement", "Restart", "ResetDisplay", "site: restart",
                           "IsComplete", "IsGeometryValid", "UpdateElement", "UpdateDynamics", "ShowStepPrompt"}))
      << "the first step's prompt shows again";
  EXPECT_EQ(StandInElement::alive, 0);

  // This time the listener refuses. Its result becomes the answer to the message, and the step
  // that would show the prompt does not run.
  site_->restartAnswer = E_ABORT;
  log_.clear();
  EXPECT_EQ(Send(WM_RBUTTONUP), E_ABORT);
  EXPECT_EQ(log_.back(), "site: restart") << "a listener's refusal ends the handling";
  command()->Deactivate(1);
}

TEST_F(PlaceStepTest, OnlyAnEndingDeactivationDropsTheUnfinishedElement) {
  Start();
  command_->Click();
  log_.clear();
  // Deactivate(2) suspends: it runs no hook and keeps the element, and Activate(2) resumes.
  // Deactivate(1) ends the command, which resets the display and releases the element in that
  // order.
  EXPECT_EQ(command()->Deactivate(2), S_OK);
  EXPECT_TRUE(log_.empty());
  EXPECT_NE(command_->heldElement(), nullptr) << "suspended, the element waits for the command";
  command()->Activate(2);
  EXPECT_EQ(command()->Deactivate(1), S_OK);
  EXPECT_EQ(log_, (CallLog{"ResetDisplay", "ReleaseTemporaryElement"}));
  EXPECT_EQ(StandInElement::alive, 0);
}

TEST_F(PlaceStepTest, ADeactivationThatCannotDropTheElementStillClosesTheStep) {
  Start();
  ASSERT_EQ(StepsOpen(), 1);
  // No point has been given, yet the ending deactivation still runs ResetDisplay, so its failure
  // is enough to make Deactivate return E_FAIL.
  command_->failures = {{"ResetDisplay", E_FAIL}};
  EXPECT_EQ(command()->Deactivate(1), E_FAIL);
  // The step must be closed even on the failing path, or the host would go on counting a step that
  // no command is running.
  EXPECT_EQ(StepsOpen(), 0) << "no step is left open for a suspended command";
}

TEST_F(PlaceStepTest, CancelPlacementResetsThenDropsAndStopsAtTheFirstFailure) {
  Start();
  command_->Click();
  log_.clear();
  command_->failures = {{"ResetDisplay", E_FAIL}};
  EXPECT_EQ(command_->PlaceControlInterface()->CancelPlacement(), E_FAIL);
  // A failed reset ends the cancel before ReleaseTemporaryElement is called.
  EXPECT_EQ(log_, CallLog{"ResetDisplay"});
  command_->failures = {{"ReleaseTemporaryElement", E_ABORT}};
  log_.clear();
  EXPECT_EQ(command_->PlaceControlInterface()->CancelPlacement(), E_ABORT);
  EXPECT_EQ(log_, (CallLog{"ResetDisplay", "ReleaseTemporaryElement"}));
  // The element is gone although the release hook reported E_ABORT: the failure is passed on but
  // does not keep the element alive.
  EXPECT_EQ(StandInElement::alive, 0);
  command_->failures.clear();
  command()->Deactivate(1);
}

TEST_F(PlaceStepTest, TheMiddleButtonMovesThePinpointTargetToTheLastPoint) {
  Start();
  Point2d point{12.5, -3.0};
  // The last point is put straight into the helper, so the middle button has a known point to
  // take.
  ASSERT_EQ(command_->helper().UpdateAtPoint(application_->view().Unknown(), nullptr, &point, nullptr, -1), S_OK);
  EXPECT_EQ(Send(WM_MBUTTONUP), S_OK);
  Point2d target{};
  // The target is read through a new preferences object, which shows that the command stored it
  // and did not merely remember it.
  ASSERT_EQ(SkPrecisionPrefs().GetTarget(&target), S_OK);
  EXPECT_DOUBLE_EQ(target.x, point.x);
  EXPECT_DOUBLE_EQ(target.y, point.y);
  command()->Deactivate(1);
}

TEST_F(PlaceStepTest, StartingEmptiesTheSelection) {
  auto* selection = &application_->view().selectSet();
  auto element = host::ComPtr<StandInElement>::Adopt(StandInElement::Create());
  ASSERT_EQ(selection->Add(element->Unknown()), S_OK);
  Start();
  // Starting from -1 keeps a GetCount that writes nothing from passing as an empty selection.
  LONG count = -1;
  selection->GetCount(&count);
  EXPECT_EQ(count, 0);
  command()->Deactivate(1);
}

TEST_F(PlaceStepTest, ADestroyedCommandLetsItsUnfinishedElementGo) {
  Start();
  command_->Click();
  // Suspending keeps the element, so it is the Release below, and not a deactivation, that has to
  // let it go.
  command()->Deactivate(2);
  command()->Release();
  // The test's reference is given up by now, so the pointer is cleared rather than left dangling.
  command_ = nullptr;
  EXPECT_EQ(StandInElement::alive, 0);
}

}  // namespace
