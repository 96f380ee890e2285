// The command driver with scripted placement children made by class
// identifier: creating and switching children, the host's calls passed on to
// the current one, its own ribbon's messages kept for itself, the children's
// reports, the association step only the child holds, and a driver and its
// children that all go when released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/class_ids.h"
#include "framework/place/sk_cmd_driver.h"
#include "host/comkit/create_instance.h"
#include "host/zassoc/engine.h"
#include "platform/com/guid.h"
#include "platform/win32/registry.h"
#include "tests/framework/command_class_factory.h"
#include "tests/framework/place_fixture.h"

namespace {

// Runs a command driver with two scripted children and follows, mostly through one shared call
// log, which of them gets each call. The children are created by class identifier from factories
// registered for the test, then initialised in the driver's document and view and given the
// driver's site as listener. Calls go from the host through the driver to the current child, and
// reports come back from the child through the listener. Tests usually prepare the children,
// activate the driver, start a child, end it and deactivate the driver. Live object counts checked
// in the teardown show whether anything was kept too long.
constexpr CLSID kFirstChild = MakeGuid("{6F1D2B7A-3C4E-4A59-9B1D-0E2F3A4B5C61}");
constexpr CLSID kSecondChild = MakeGuid("{6F1D2B7A-3C4E-4A59-9B1D-0E2F3A4B5C62}");
constexpr CLSID kPlainCommand = MakeGuid("{6F1D2B7A-3C4E-4A59-9B1D-0E2F3A4B5C63}");
constexpr UINT kRibbonValueEntered = 0x1026;

// The factory makes a child with no arguments, so the log has to reach it this way. It must be set
// before the first child is created and stay set until the last has gone.
CallLog* g_log = nullptr;

// A placement child that notes the host's calls under its own name.
template <int Number>
class Child : public ScriptedPlace {
 public:
  // Static members of a template exist once per instantiation, so the first and second child are
  // counted apart.
  static inline int alive = 0;
  // Lets a test reach the object behind the interfaces. It holds no reference and is null when the
  // latest child has gone.
  static inline Child* latest = nullptr;
  // Outlives a single test because it is static, so the teardown sets it back for the first child.
  static inline HRESULT deactivateAnswer = S_OK;
  Child() : ScriptedPlace(g_log) {
    ++alive;
    latest = this;
  }
  ~Child() override {
    --alive;
    // An older child that dies must not wipe out the pointer to a newer one.
    if (latest == this) latest = nullptr;
  }

  HRESULT Activate(LONG flags) override {
    Note("Activate " + std::to_string(flags));
    return ScriptedPlace::Activate(flags);
  }
  HRESULT Deactivate(LONG flags) override {
    Note("Deactivate " + std::to_string(flags));
    // On a scripted refusal the base class isn't called, so the placement is not ended and the
    // child stays as it was.
    return FAILED(deactivateAnswer) ? deactivateAnswer : ScriptedPlace::Deactivate(flags);
  }
  HRESULT OnIdle(LONG count) override {
    Note("Idle " + std::to_string(count));
    // This answer, like the 7 and S_FALSE below, is fixed so that a test can see the child's own
    // result come back through the driver.
    return 1;
  }
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override {
    // The three arguments are folded into one number: 1, 2 and 3 are logged as 6.
    Note("ViewChanged " + std::to_string(first + second + third));
    return 7;
  }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int hitTest, UINT) override {
    Note("SetCursor " + std::to_string(hitTest));
    return S_FALSE;
  }
  // Answers with the child's number and logs nothing, so this call is checked by its output alone.
  HRESULT GetInfo(LONG* kind, LONG* other) override {
    *kind = 3;
    *other = Number;
    return S_OK;
  }
  HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT* result) override {
    Note("WindowMessage " + std::to_string(message));
    return ScriptedPlace::WindowMessage(document, view, message, wParam, lParam, result);
  }

 private:
  void Note(const std::string& what) { g_log->push_back("child " + std::to_string(Number) + ": " + what); }
};

using FirstChild = Child<1>;
using SecondChild = Child<2>;

// A driver that writes each report from a child into the log it was given. Since the children
// write to the same log, the order between the two sides can be checked.
class ScriptedDriver : public SkCmdDriver {
 public:
  static inline int alive = 0;
  explicit ScriptedDriver(CallLog* log) : log_(log) { ++alive; }
  ~ScriptedDriver() override { --alive; }

  void GetResourceInstance(HINSTANCE* instance) override { GetLocaleResourceInstance(instance); }
  HRESULT OnChildElementPlaced(IUnknown* element) override {
    // A null element is logged under other words, so a report without an element can't pass for a
    // placement.
    return Note(element != nullptr ? "driver: placed" : "driver: placed nothing");
  }
  HRESULT OnChildRestart() override { return Note("driver: restart"); }
  HRESULT OnChildNotify(int controlId, double) override { return Note("driver: notify " + std::to_string(controlId)); }

  // As a driving command prepares a child: created, started in the driver's
  // document and view, reporting to the driver.
  HRESULT Prepare(const CLSID& childClass, IZCommand** command, IZPlaceControl** control) {
    // The outputs are filled as soon as the creation succeeds. If a later step fails they still
    // hold references, which the caller has to release.
    HRESULT result = CreateChild(&childClass, command, control);
    if (FAILED(result)) return result;
    result = (*command)->Initialize(document_, view_, "Child");
    if (FAILED(result)) return result;
    // The child gets the driver's site as its listener, not the command interface. The last test
    // checks that this link doesn't keep the driver alive.
    return (*control)->SetListener(SiteInterface());
  }
  IZCommand* currentChild() const { return childCommand_; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT OnRibbonValue(WPARAM controlId, LPARAM) {
    Note("driver: ribbon value " + std::to_string(controlId));
    // A value of its own, so that a test can recognise this handler's answer in the message
    // result.
    return 42;
  }
  HRESULT Note(const std::string& what) {
    log_->push_back(what);
    return S_OK;
  }
  CallLog* log_;
};

// Adds one message to those of SkCmdDriver, which is named as the base map.
BEGIN_MESSAGE_MAP(ScriptedDriver, SkCmdDriver)
  MapMessage<&ScriptedDriver::OnRibbonValue>(kRibbonValueEntered),
END_MESSAGE_MAP()

int StepsOpen() { return host::AssocCounts().stepsOpen; }

class CmdDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    // Comes before any factory can be asked for a child.
    g_log = &log_;
    Register(kFirstChild, CommandClassFactory<FirstChild>::Create());
    Register(kSecondChild, CommandClassFactory<SecondChild>::Create());
    // A command without a place control, for the test where creating a child must fail.
    Register(kPlainCommand, CommandClassFactory<SkMsgTarget>::Create());
    driver_ = new ScriptedDriver(&log_);
    ASSERT_EQ(driver()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Driver"),
              S_OK);
  }
  void TearDown() override {
    first_.Release();
    firstControl_.Release();
    second_.Release();
    secondControl_.Release();
    // Null when a test has already released the driver itself.
    if (driver_ != nullptr) driver()->Release();
    // The counts mean something only here, after the test's holders and the driver have let go of
    // their references.
    EXPECT_EQ(ScriptedDriver::alive, 0);
    EXPECT_EQ(FirstChild::alive, 0) << "a child was left behind";
    EXPECT_EQ(SecondChild::alive, 0) << "a child was left behind";
    FirstChild::deactivateAnswer = S_OK;
    // The factories are withdrawn before the application they were registered under shuts down.
    for (const DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    application_->Shutdown();
    host::ClearInjectedFailures();
    platform::ResetInputState();
    g_log = nullptr;
  }

  template <class Factory>
  void Register(const CLSID& clsid, const host::ComPtr<Factory>& factory) {
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(clsid, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie), S_OK);
    // Kept because the class can only be revoked by its cookie.
    cookies_.push_back(cookie);
  }
  IZCommand* driver() { return driver_->CommandInterface(); }
  // Both children prepared, the driver active, the log empty.
  void StartWithBothChildren() {
    ASSERT_EQ(driver_->Prepare(kFirstChild, first_.Out(), firstControl_.Out()), S_OK);
    ASSERT_EQ(driver_->Prepare(kSecondChild, second_.Out(), secondControl_.Out()), S_OK);
    driver()->Activate(3);
    // Drops what preparing and activating wrote, so a test's expected log starts with its own
    // first call.
    log_.clear();
  }

  host::ComPtr<host::Application> application_;
  // Holds the reference from the creation, which is given back through the command interface and
  // not by delete.
  ScriptedDriver* driver_ = nullptr;
  InterfaceHolder<IZCommand> first_;
  InterfaceHolder<IZPlaceControl> firstControl_;
  InterfaceHolder<IZCommand> second_;
  InterfaceHolder<IZPlaceControl> secondControl_;
  std::vector<DWORD> cookies_;
  CallLog log_;
};

TEST_F(CmdDriverTest, ChildrenAreCreatedByClassIdentifierWithTheirPlaceControl) {
  ASSERT_EQ(driver_->CreateChild(&kFirstChild, first_.Out(), firstControl_.Out()), S_OK);
  ASSERT_TRUE(first_);
  // Asking the command for its place control gives the same pointer, so both outputs belong to one
  // object.
  EXPECT_EQ(host::QueryPtr<IZPlaceControl>(first_.Get()).Get(), firstControl_.Get());
}

TEST_F(CmdDriverTest, AFailedCreationLeavesTheOutputsAsTheyWere) {
  // Marker addresses that are only compared, never followed. They would change if a failed
  // creation wrote to its outputs, even if it wrote null.
  IZCommand* command = reinterpret_cast<IZCommand*>(0x1);
  IZPlaceControl* control = reinterpret_cast<IZPlaceControl*>(0x2);
  // The failure is tied to this class identifier, so the plain command below is really created and
  // fails for its own reason, the absent interface.
  host::FailCall("ZCoCreateInstance " + GuidToString(kFirstChild), E_OUTOFMEMORY);
  EXPECT_EQ(driver_->CreateChild(&kFirstChild, &command, &control), E_OUTOFMEMORY);
  EXPECT_EQ(driver_->CreateChild(&kPlainCommand, &command, &control), E_NOINTERFACE)
      << "a command that places nothing is no child";
  EXPECT_EQ(command, reinterpret_cast<IZCommand*>(0x1));
  EXPECT_EQ(control, reinterpret_cast<IZPlaceControl*>(0x2));
}

TEST_F(CmdDriverTest, StartingAChildEndsTheCurrentOneFirstEvenWhenItIsTheSame) {
  StartWithBothChildren();
  EXPECT_EQ(driver_->StartChild(first_.Get(), firstControl_.Get(), 3), S_OK);
  EXPECT_EQ(driver_->StartChild(second_.Get(), secondControl_.Get(), 3), S_OK);
  // The child is already the current one, yet it is ended with flags 1 and then activated anew
  // with flags 2.
  EXPECT_EQ(driver_->StartChild(second_.Get(), secondControl_.Get(), 2), S_OK);
  EXPECT_EQ(driver_->EndChild(1), S_OK);
  // Each switch ends the placement under way (flags 1).
  const CallLog ending{"ResetDisplay", "ReleaseTemporaryElement"};
  // The two entries after each Deactivate carry no child number because they come from the
  // scripted base class, which the child calls after noting the call.
  EXPECT_EQ(log_, (CallLog{"child 1: Activate 3", "child 1: Deactivate 1", ending[0], ending[1], "child 2: Activate 3",
                           "child 2: Deactivate 1", ending[0], ending[1], "child 2: Activate 2", "child 2: Deactivate 1",
                           ending[0], ending[1]}));
  EXPECT_EQ(driver_->currentChild(), nullptr);
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, AChildThatRefusesToEndStaysTheCurrentOne) {
  StartWithBothChildren();
  driver_->StartChild(first_.Get(), firstControl_.Get(), 3);
  FirstChild::deactivateAnswer = E_ACCESSDENIED;
  // The refusal is passed on as the result of the start, and the second child doesn't take over.
  EXPECT_EQ(driver_->StartChild(second_.Get(), secondControl_.Get(), 3), E_ACCESSDENIED);
  EXPECT_EQ(driver_->currentChild(), first_.Get());
  // Withdrawn before the driver is deactivated, since the first child is still current and would
  // refuse again.
  FirstChild::deactivateAnswer = S_OK;
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, TheHostsCallsReachTheCurrentChild) {
  StartWithBothChildren();
  driver_->StartChild(second_.Get(), secondControl_.Get(), 3);
  log_.clear();
  // The child's scripted answers, 1 here and 7 below, must come back unchanged.
  EXPECT_EQ(driver()->Idle(4), 1);
  EXPECT_EQ(driver()->ViewChanged(1, 2, 3), 7);
  HWND window = application_->view().window();
  EXPECT_EQ(driver()->SetCursor(&application_->document(), &application_->view(), window, HTCLIENT, WM_MOUSEMOVE),
            S_FALSE);
  LONG kind = 0;
  LONG other = 0;
  EXPECT_EQ(driver()->GetInfo(&kind, &other), S_OK);
  EXPECT_EQ(other, 2) << "the child's answer";
  LRESULT result = 0;
  EXPECT_EQ(driver()->WindowMessage(&application_->document(), &application_->view(), WM_MOUSEMOVE, 0, 0, &result),
            S_OK);
  // GetInfo is absent because the child doesn't log it. HTCLIENT has the value 1, hence SetCursor
  // 1.
  EXPECT_EQ(log_, (CallLog{"child 2: Idle 4", "child 2: ViewChanged 6", "child 2: SetCursor 1",
                           "child 2: WindowMessage " + std::to_string(WM_MOUSEMOVE)}));
  driver_->EndChild(1);
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, WithoutAChildTheCallsAnswerZeroAndWriteNothing) {
  driver()->Activate(3);
  // The outputs start at -1, so a driver that wrote even a zero into them would be noticed.
  LONG kind = -1;
  LONG other = -1;
  EXPECT_EQ(driver()->GetInfo(&kind, &other), S_OK);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(other, -1);
  HWND window = application_->view().window();
  EXPECT_EQ(driver()->SetCursor(&application_->document(), &application_->view(), window, HTCLIENT, WM_MOUSEMOVE),
            S_OK);
  LRESULT result = -1;
  EXPECT_EQ(driver()->WindowMessage(&application_->document(), &application_->view(), WM_MOUSEMOVE, 0, 0, &result),
            S_OK);
  EXPECT_EQ(result, -1);
  // Idle is the one call here that answers 1 and not zero when there is no child.
  EXPECT_EQ(driver()->Idle(0), 1);
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, MessagesOfTheDriversOwnRibbonStayWithTheDriver) {
  StartWithBothChildren();
  driver_->StartChild(first_.Get(), firstControl_.Get(), 3);
  log_.clear();
  LRESULT result = 0;
  // The handler uses only the two message parameters, so no document or view is needed. The 1570
  // arrives as its control id.
  EXPECT_EQ(driver()->WindowMessage(nullptr, nullptr, kRibbonValueEntered, 1570, 0, &result), S_OK);
  EXPECT_EQ(result, 42);
  // Comparing the whole log also shows that the child didn't get the message, since it would have
  // noted it.
  EXPECT_EQ(log_, CallLog{"driver: ribbon value 1570"}) << "not the child's";
  driver_->EndChild(1);
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, OnlyTheChildHoldsAnAssociationStepWhileTheDriverRuns) {
  ASSERT_EQ(driver_->Prepare(kFirstChild, first_.Out(), firstControl_.Out()), S_OK);
  // The second round uses the same child again and shows that ending and deactivating leave
  // nothing open that would disturb a new start.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(StepsOpen(), 0);
    driver()->Activate(3);
    EXPECT_EQ(StepsOpen(), 0) << "the driver keeps none of its own";
    driver_->StartChild(first_.Get(), firstControl_.Get(), 3);
    EXPECT_EQ(StepsOpen(), 1);
    driver_->EndChild(1);
    EXPECT_EQ(StepsOpen(), 0);
    driver()->Deactivate(3);
    EXPECT_EQ(StepsOpen(), 0) << "round " << round;
  }
}

TEST_F(CmdDriverTest, TheChildsReportsReachTheDriversSite) {
  StartWithBothChildren();
  driver_->StartChild(first_.Get(), firstControl_.Get(), 3);
  log_.clear();
  LRESULT result = 0;
  driver()->WindowMessage(&application_->document(), &application_->view(), WM_RBUTTONUP, 0, 0, &result);
  // The message itself must come first: the restart is reported while the child handles it, after
  // it has noted the call.
  EXPECT_EQ(log_.front(), "child 1: WindowMessage " + std::to_string(WM_RBUTTONUP));
  EXPECT_NE(std::ranges::find(log_, "driver: restart"), log_.end()) << "the right button restarts the child";
  log_.clear();
  // Clicks straight on the child, bypassing the driver's message handling, so the report can only
  // reach the driver through the listener.
  FirstChild::latest->Click();
  FirstChild::latest->Click();
  EXPECT_NE(std::ranges::find(log_, "driver: placed"), log_.end());
  driver_->EndChild(1);
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, ACircleCommandRunAsAChildReportsEachCircleToTheDriver) {
  // The classes of the libraries beside this program, as the host program has them.
  std::string error;
  // The circle command isn't among the factories registered in SetUp, so its class has to come
  // from the registry file.
  ASSERT_TRUE(platform::LoadRegistryFile(host::LibraryFolder() + "/registry.json", &error)) << error;
  InterfaceHolder<IZCommand> circle;
  InterfaceHolder<IZPlaceControl> control;
  ASSERT_EQ(driver_->CreateChild(&catalogue::CLSID_SkCirCmd, circle.Out(), control.Out()), S_OK);
  control->SetRibbonOptions(0, 0);
  control->EnableStroke(0);
  // Does by hand what Prepare does, because the options must be set between creation and
  // initialisation and the command is initialised under another name.
  control->SetListener(driver_->SiteInterface());
  ASSERT_EQ(circle->Initialize(application_->document().Unknown(), application_->view().Unknown(), "CENTER"), S_OK);
  driver()->Activate(3);
  ASSERT_EQ(driver_->StartChild(circle.Get(), control.Get(), 3), S_OK);
  // The count is taken before drawing and compared as a difference, so it doesn't matter what the
  // document already holds.
  LONG before = 0;
  application_->document().GetCount(&before);
  log_.clear();
  LRESULT result = 0;
  // Two points 40 pixels apart, each given as a move, a press and a release, the order in which a
  // mouse sends them.
  for (const LPARAM at : {MAKELPARAM(100, 100), MAKELPARAM(140, 100)}) {
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
      driver()->WindowMessage(&application_->document(), &application_->view(), message, 0, at, &result);
    }
  }
  // The circle command doesn't write to this log, so a single entry means exactly one report for
  // the one circle.
  EXPECT_EQ(log_, CallLog{"driver: placed"});
  LONG after = 0;
  application_->document().GetCount(&after);
  EXPECT_EQ(after, before + 1);
  driver_->EndChild(1);
  driver()->Deactivate(3);
}

TEST_F(CmdDriverTest, ADriverAndItsChildrenAllGoAndAChildThatStaysForgetsTheDriver) {
  StartWithBothChildren();
  driver_->StartChild(first_.Get(), firstControl_.Get(), 3);
  first_.Release();
  firstControl_.Release();
  second_.Release();
  // Someone else still holds the second child when the driver goes.
  IZPlaceControl* kept = secondControl_.Get();
  // Taken before the holder lets go, otherwise the second child could lose its last reference
  // there.
  kept->AddRef();
  secondControl_.Release();
  // The first child is still the current one and the driver is still active: nothing was ended
  // beforehand.
  driver()->Release();
  // Keeps the teardown from releasing the driver a second time.
  driver_ = nullptr;
  EXPECT_EQ(ScriptedDriver::alive, 0) << "no child keeps its driver";
  // The test gave up its own references to this child above, so the driver must have let go of its
  // reference too.
  EXPECT_EQ(FirstChild::alive, 0);
  ASSERT_EQ(SecondChild::alive, 1);
  EXPECT_EQ(SecondChild::latest->listener(), nullptr) << "the driver that went is forgotten";
  // Gives back the last reference, so that the teardown finds no second child alive.
  kept->Release();
}

}  // namespace
