// The master service command under the select tool's calls: one handle
// object per class shared by its elements, holders that never double, the
// suspend and release of the selection, the modify command kept for the
// selection, and drags through the handle objects.
#include "editing/master_service_command.h"

#include <gtest/gtest.h>

#include <utility>

#include "catalogue/class_ids.h"
#include "editing/line_hso.h"
#include "framework/create/create_elements.h"
#include "framework/document/document_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/modify/sk_modify.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/line2d.h"
#include "host/elements/hole_circle_element.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relationship.h"
#include "platform/win32/input.h"
#include "tests/editing/filed_line.h"
#include "tests/fixtures/registered_application.h"
#include "tests/framework/command_class_factory.h"

namespace {

// What the fakes below were asked, shared by every instance of a test.
struct FakeRecord {
  std::vector<UINT> messages;
  int initialized = 0;
  int activated = 0;
  int deactivated = 0;
  int destroyed = 0;
  // The answers are S_OK unless a test sets them before the call it wants to turn.
  // initializeAnswer and activateAnswer replace the whole result, while beginAnswer and dropAnswer
  // are given only after the real handle object has succeeded, so a real failure is not hidden.
  HRESULT initializeAnswer = S_OK;
  HRESULT activateAnswer = S_OK;
  HRESULT dropAnswer = S_OK;
  HRESULT beginAnswer = S_OK;
  int steps = 0;
  int drops = 0;
  int locates = 0;
};
// It is global because the fakes are created through a class factory, so a test has no pointer to
// them. SetUp assigns a new record, which clears the counts and answers left by the test before.
FakeRecord g_record;

// Stands for the line's modify command.
class FakeModifyCommand : public ZMsgTarget {
 public:
  ~FakeModifyCommand() override { ++g_record.destroyed; }
  HRESULT Initialize(IUnknown*, IUnknown*, const char*) override {
    ++g_record.initialized;
    return g_record.initializeAnswer;
  }
  HRESULT Activate(LONG) override {
    ++g_record.activated;
    return g_record.activateAnswer;
  }
  HRESULT Deactivate(LONG) override {
    ++g_record.deactivated;
    return S_OK;
  }
  HRESULT WindowMessage(IZDocument*, IZView*, UINT message, WPARAM, LPARAM, LRESULT*) override {
    g_record.messages.push_back(message);
    return S_OK;
  }
};

// The line's handle object with its drag answers and calls recorded.
class FakeLineHandles : public HdlSvcObjectLine2D {
 public:
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override {
    const HRESULT result = HdlSvcObjectLine2D::BeginDrag(grab, flags, reserved, x, y);
    return FAILED(result) ? result : g_record.beginAnswer;
  }
  HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override {
    ++g_record.steps;
    return HdlSvcObjectLine2D::DragStep(grab, flags, reserved, x, y);
  }
  HRESULT LocateAtGrab(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override {
    ++g_record.locates;
    return HdlSvcObjectLine2D::LocateAtGrab(grab, flags, reserved, x, y);
  }
  // The real drop runs before dropAnswer is given, so E_FAIL from here stands for a drop that
  // reports failure after its work, not for one that was skipped.
  HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override {
    ++g_record.drops;
    const HRESULT result = HdlSvcObjectLine2D::Drop(grab, flags, reserved, x, y);
    return FAILED(result) ? result : g_record.dropAnswer;
  }
};

// Release returns the count left after it, so the added reference cancels out: an object with 3
// references goes to 4 and back, and 3 is returned. Another reference must exist already, or the
// Release would destroy the object.
ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

class MasterServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_record = FakeRecord{};
    std::string error;
    application_ = StartRegisteredApplication(&error);
    ASSERT_TRUE(application_) << error;
    master_ = new MasterServiceCommand;
    ASSERT_EQ(master_->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Select"),
              S_OK);
  }
  // The order runs against SetUp: the command goes first, while the elements, document and view it
  // was given still exist, then the test's own element references, then the class registrations,
  // then the application.
  void TearDown() override {
    master_->CommandInterface()->Release();
    elements_.clear();
    for (const DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    application_->Shutdown();
    platform::ResetInputState();
  }

  // Registers a factory for the class id within the process, so that a later creation by that id
  // yields the fake. It must be called before the selection that makes the service create the
  // object, since one created already is not exchanged.
  template <class Fake>
  void Serve(const CLSID& clsid) {
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(clsid, CommandClassFactory<Fake>::Create()->Unknown(), CLSCTX_INPROC_SERVER, 0,
                                    &cookie),
              S_OK);
    cookies_.push_back(cookie);
  }

  IUnknown* FileLine(Point2d start, Point2d end) { return FileLineKept(&elements_, start, end); }
  // A kind no handle object serves yet: B-spline curves get theirs later.
  IUnknown* FileCurve() {
    const Point2d through[] = {{40, 40}, {45, 55}, {55, 45}, {60, 60}};
    BspCurve2d spline{};
    EXPECT_EQ(CreateBspCurve2dFromPoints(&spline, through, 4, 4), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateBspCurve2d(nullptr, &spline, nullptr, &element, 0), S_OK);
    // The element exists by now, so the data held by the spline can go. The pointer returned below
    // is borrowed: elements_ adopts the reference from the creation and keeps it until TearDown.
    FreeBspCurve2dData(&spline);
    elements_.push_back(host::ComPtr<IUnknown>::Adopt(element));
    return element;
  }
  // Selected as the select tool selects: the select set, the service, the announcement.
  HRESULT Select(IUnknown* element) {
    application_->view().selectSet().Add(element);
    const HRESULT result = master_->AddElement(element, nullptr);
    Announce();
    return result;
  }
  void Announce() { Send(kSelectionReplacedNotification); }
  HRESULT Send(UINT message, WPARAM wParam = 0) {
    LRESULT answer = 0;
    return master_->WindowMessage(&application_->document(), &application_->view(), message, wParam, 0, &answer);
  }
  ViewPoint Pixel(Point2d world) {
    ViewPoint point{};
    EXPECT_EQ(ConvertWorldToViewQI(application_->view().Unknown(), &world, &point), S_OK);
    return point;
  }
  static Point2d EndOf(IUnknown* element) {
    Point2d at{};
    EXPECT_EQ(host::QueryPtr<IZLine2d>(element)->GetEndPoint(&at.x, &at.y), S_OK);
    return at;
  }

  host::ComPtr<host::Application> application_;
  MasterServiceCommand* master_ = nullptr;
  std::vector<host::ComPtr<IUnknown>> elements_;
  std::vector<DWORD> cookies_;
};

// The third Select puts the first line in again: the service answers S_FALSE and still counts 2
// elements and 2 displays. One handle object serves both lines, so its count goes by class and not
// by element.
TEST_F(MasterServiceTest, ElementsOfOneClassShareOneHandleObjectAndAHeldElementIsNotAddedTwice) {
  IUnknown* first = FileLine({0, 0}, {100, 0});
  IUnknown* second = FileLine({0, 50}, {100, 50});
  EXPECT_EQ(Select(first), S_OK);
  EXPECT_EQ(Select(second), S_OK);
  EXPECT_EQ(Select(first), S_FALSE);
  EXPECT_EQ(master_->CountElements(), 2);
  EXPECT_EQ(master_->handleObjectCount(), 1);
  EXPECT_EQ(master_->selectionDisplayCount(), 2);
}

TEST_F(MasterServiceTest, AnElementNoHandleObjectServesIsSelectedWithoutHandles) {
  const host::ComPtr<host::HoleCircleElement> hole = host::HoleCircleElement::Create();
  const HoleCircleData data{50.0, 50.0, 10.0, -1.0, -1.0};
  ASSERT_EQ(hole->SetGeometry(&data), S_OK);
  ASSERT_EQ(AddObjectToDocument(nullptr, hole->Unknown(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(Select(hole->Unknown()), S_OK);
  EXPECT_EQ(master_->CountElements(), 1);
  EXPECT_EQ(master_->handleObjectCount(), 0);
  EXPECT_EQ(master_->selectionDisplayCount(), 1);
  IUnknown* hit = nullptr;
  // -7 is no key point of the elements here, so finding it again after the call proves that a miss
  // writes nothing. The return is still S_OK, so a caller must look at the hit and not at the
  // result.
  LONG keyPoint = -7;
  const ViewPoint centre = Pixel({50, 50});
  EXPECT_EQ(master_->HitTestHandles(centre.x, centre.y, &hit, &keyPoint), S_OK);
  EXPECT_EQ(hit, nullptr);
  EXPECT_EQ(keyPoint, -7) << "no hit leaves the outputs alone";
}

// A fence adds all its elements before the one announcement.
TEST_F(MasterServiceTest, ElementsAddedTogetherGetTheHandleObjectOfTheirOwnKind) {
  IUnknown* first = FileLine({0, 0}, {100, 0});
  const host::ComPtr<host::HoleCircleElement> hole = host::HoleCircleElement::Create();
  const HoleCircleData data{50.0, 50.0, 10.0, -1.0, -1.0};
  ASSERT_EQ(hole->SetGeometry(&data), S_OK);
  ASSERT_EQ(AddObjectToDocument(nullptr, hole->Unknown(), nullptr, nullptr, nullptr), S_OK);
  IUnknown* second = FileLine({0, 80}, {100, 80});
  for (IUnknown* element : {first, hole->Unknown(), second}) {
    application_->view().selectSet().Add(element);
    EXPECT_EQ(master_->AddElement(element, nullptr), S_OK);
  }
  Announce();
  EXPECT_EQ(master_->CountElements(), 3);
  EXPECT_EQ(master_->handleObjectCount(), 1);
  EXPECT_EQ(master_->selectionDisplayCount(), 3);
  // One place is tried for each element: the lines' ends at (100, 0) and (100, 80) and the hole's
  // centre at (50, 50). The lines must each report themselves through their shared handle object,
  // while the hole, added between them, reports nothing.
  for (const auto& [element, end] : {std::pair{first, Point2d{100, 0}}, std::pair{second, Point2d{100, 80}},
                                     std::pair{hole->Unknown(), Point2d{50, 50}}}) {
    IUnknown* hit = nullptr;
    LONG keyPoint = -7;
    const ViewPoint at = Pixel(end);
    EXPECT_EQ(master_->HitTestHandles(at.x, at.y, &hit, &keyPoint), S_OK);
    const bool served = element != hole->Unknown();
    // Two interface pointers to one COM object may differ, so both sides are reduced to their
    // identity before they are compared.
    EXPECT_EQ(hit != nullptr && host::IdentityOf(hit).Get() == host::IdentityOf(element).Get(), served);
    if (hit != nullptr) hit->Release();
  }
}

TEST_F(MasterServiceTest, AHandleObjectStaysUntilItsLastOperandLeaves) {
  IUnknown* first = FileLine({0, 0}, {100, 0});
  IUnknown* second = FileLine({0, 50}, {100, 50});
  Select(first);
  Select(second);
  ASSERT_EQ(master_->SelectCurrentElement(first), S_OK);
  EXPECT_EQ(master_->RemoveElement(first), S_OK);
  IUnknown* current = first;
  EXPECT_EQ(master_->GetCurrentElement(&current), S_OK);
  EXPECT_EQ(current, nullptr) << "the removed holder was the current one";
  EXPECT_EQ(master_->handleObjectCount(), 1);
  // The other line is still hit through it.
  const ViewPoint end = Pixel({100, 50});
  IUnknown* hit = nullptr;
  LONG keyPoint = -1;
  Announce();
  ASSERT_EQ(master_->HitTestHandles(end.x, end.y, &hit, &keyPoint), S_OK);
  ASSERT_EQ(hit, host::IdentityOf(second).Get());
  EXPECT_EQ(keyPoint, 1);
  hit->Release();
  EXPECT_EQ(master_->RemoveElement(first), S_OK) << "an element not held changes nothing";
  EXPECT_EQ(master_->CountElements(), 1);
  // With its last line removed the handle object goes as well, unlike after ClearElements, which
  // keeps it.
  EXPECT_EQ(master_->RemoveElement(second), S_OK);
  EXPECT_EQ(master_->handleObjectCount(), 0);
  EXPECT_EQ(master_->selectionDisplayCount(), 0);
  // The next line of the class gets a fresh handle object.
  EXPECT_EQ(Select(first), S_OK);
  EXPECT_EQ(master_->handleObjectCount(), 1);
}

TEST_F(MasterServiceTest, ASuspendKeepsTheSelectionAndAReleasingDeactivationLetsEveryReferenceGo) {
  IUnknown* line = FileLine({0, 0}, {100, 0});
  application_->view().selectSet().Add(line);
  // The count is taken with the line already in the select set, so the set's reference is on both
  // sides of the later comparison. Select adds the line to the set again, which must leave the
  // count alone for the two to match at the end.
  const ULONG unheld = References(line);
  Select(line);
  EXPECT_GT(References(line), unheld);
  // The argument decides how the service stops: 0 keeps the elements for a later Activate, while
  // the 1 passed below lets go of elements, handle objects and displays.
  ASSERT_EQ(master_->Deactivate(0), S_OK);
  EXPECT_EQ(master_->CountElements(), 1);
  ASSERT_EQ(master_->Activate(0), S_OK);
  // Re-synchronising gives the service what it holds already.
  EXPECT_EQ(master_->AddElement(line, nullptr), S_FALSE);
  EXPECT_EQ(master_->CountElements(), 1);
  ASSERT_EQ(master_->Deactivate(1), S_OK);
  EXPECT_EQ(master_->CountElements(), 0);
  EXPECT_EQ(master_->handleObjectCount(), 0);
  EXPECT_EQ(master_->selectionDisplayCount(), 0);
  EXPECT_EQ(References(line), unheld);
  EXPECT_EQ(master_->AddElement(line, nullptr), S_OK);
  EXPECT_EQ(master_->handleObjectCount(), 1) << "created afresh";
}

TEST_F(MasterServiceTest, ClearingLetsGoOfEveryHolderAndKeepsTheHandleObjectForLater) {
  IUnknown* first = FileLine({0, 0}, {100, 0});
  IUnknown* second = FileLine({0, 50}, {100, 50});
  application_->view().selectSet().Add(first);
  const ULONG unheld = References(first);
  Select(first);
  Select(second);
  ASSERT_EQ(master_->ClearElements(), S_OK);
  // The select set still holds both lines here, yet the service stays at 0 elements after the
  // announcement: the message does not refill the service from the set. That is why Select adds an
  // element to both.
  Announce();
  EXPECT_EQ(master_->CountElements(), 0);
  EXPECT_EQ(master_->selectionDisplayCount(), 0);
  EXPECT_EQ(master_->handleObjectCount(), 1);
  EXPECT_EQ(References(first), unheld);
  EXPECT_EQ(Select(second), S_OK);
  EXPECT_EQ(master_->CountElements(), 1);
}

class MasterModifyCommandTest : public MasterServiceTest {
 protected:
  void SetUp() override {
    MasterServiceTest::SetUp();
    Serve<FakeModifyCommand>(catalogue::CLSID_SkModLineCmd);
  }
};

TEST_F(MasterModifyCommandTest, TheSelectionsModifyCommandStartsOnceAndHearsLaterChanges) {
  Select(FileLine({0, 0}, {100, 0}));
  EXPECT_EQ(master_->HasModifyCommand(), 1);
  EXPECT_EQ(master_->modifyCommandClass(), catalogue::CLSID_SkModLineCmd);
  EXPECT_EQ(g_record.initialized, 1);
  EXPECT_EQ(g_record.activated, 1);
  Select(FileLine({0, 50}, {100, 50}));
  EXPECT_EQ(g_record.initialized, 1) << "the same class goes on";
  // One message for two selections: the first announcement started the command and was not passed
  // on to it, and the second reached it running.
  EXPECT_EQ(g_record.messages, std::vector<UINT>{kSelectionReplacedNotification});
  ASSERT_EQ(master_->UpdateModifyCommand(), S_OK);
  EXPECT_EQ(g_record.messages.back(), kSameModifyCommandNotification);
  // Mixed kinds want the default command: the line's stops.
  Select(FileCurve());
  EXPECT_EQ(master_->HasModifyCommand(), 1);
  EXPECT_EQ(master_->modifyCommandClass(), catalogue::CLSID_SkModDefaultCmd);
  // The 3 are the command that ran and two others, which fits one object created at the second
  // line's selection and one by UpdateModifyCommand, each dropped because the running command had
  // the same class.
  EXPECT_EQ(g_record.destroyed, 3) << "the extra objects asked for, and the stopped command";
}

TEST_F(MasterModifyCommandTest, ACommandThatFailsToStartIsLetGo) {
  // Each round makes a different step of the start fail. Clearing the service and the select set
  // and announcing it brings the selection back to empty, so the second round has to start a
  // command anew.
  for (const bool failInitialize : {true, false}) {
    g_record = FakeRecord{};
    (failInitialize ? g_record.initializeAnswer : g_record.activateAnswer) = E_FAIL;
    master_->ClearElements();
    application_->view().selectSet().RemoveAll();
    Announce();
    Select(FileLine({0, 0}, {100, 0}));
    EXPECT_EQ(master_->HasModifyCommand(), 0) << failInitialize;
    EXPECT_EQ(master_->modifyCommandClass(), GUID_NULL);
    EXPECT_EQ(g_record.destroyed, 1) << failInitialize;
  }
}

TEST_F(MasterModifyCommandTest, OtherMessagesGoToTheModifyCommandAndHandleNoticesAreTakenByTheService) {
  Select(FileLine({0, 0}, {100, 0}));
  g_record.messages.clear();
  EXPECT_EQ(Send(WM_MOUSEMOVE), S_OK);
  // The two handle notices are answered S_OK by the service itself. The fake would answer S_OK
  // too, so the recorded list, which holds the mouse move alone, is what tells who took them.
  EXPECT_EQ(Send(kIgnoreHandlesNotification, 1), S_OK);
  EXPECT_EQ(Send(kSelectionHandlesNotification, 0), S_OK);
  EXPECT_EQ(g_record.messages, std::vector<UINT>{WM_MOUSEMOVE});
  ASSERT_EQ(master_->Deactivate(1), S_OK);
  EXPECT_EQ(g_record.deactivated, 1);
  EXPECT_EQ(Send(WM_MOUSEMOVE), S_FALSE) << "without a modify command";
}

class MasterDragTest : public MasterServiceTest {
 protected:
  // The fake must be served before Select, as the handle object is created when the first element
  // of its class is added. Served later, the real object would be in use and the counters would
  // stay at 0.
  void SetUp() override {
    MasterServiceTest::SetUp();
    Serve<FakeLineHandles>(catalogue::CLSID_HdlSvcObjectLine2D);
    line_ = FileLine({0, 0}, {100, 50});
    Select(line_);
  }
  HRESULT DragEnd(Point2d from, Point2d to) {
    const ViewPoint start = Pixel(from);
    const ViewPoint end = Pixel(to);
    IUnknown* hit = nullptr;
    LONG keyPoint = -1;
    EXPECT_EQ(master_->HitTestHandles(start.x, start.y, &hit, &keyPoint), S_OK);
    EXPECT_NE(hit, nullptr);
    if (hit == nullptr) return E_FAIL;
    const HRESULT begun = master_->BeginHandleDrag(hit, keyPoint, start.x, start.y);
    hit->Release();
    EXPECT_EQ(begun, S_OK);
    EXPECT_EQ(master_->DragHandles(end.x, end.y), S_OK);
    return master_->EndHandleDrag(end.x, end.y);
  }
  IUnknown* line_ = nullptr;
};

TEST_F(MasterDragTest, AHandleDragMovesTheEndAndShowsTheSelectionAgain) {
  const ULONG held = References(line_);
  EXPECT_EQ(DragEnd({100, 50}, {130, 80}), S_OK);
  EXPECT_NEAR(EndOf(line_).x, 130, 1e-9);
  EXPECT_NEAR(EndOf(line_).y, 80, 1e-9);
  EXPECT_EQ(g_record.steps, 1);
  EXPECT_EQ(g_record.locates, 1);
  EXPECT_EQ(g_record.drops, 1);
  EXPECT_EQ(master_->selectionDisplayCount(), 1);
  EXPECT_EQ(References(line_), held) << "the grab is let go";
}

TEST_F(MasterDragTest, AHandleObjectOutOfTheDragGetsNoStepLocateOrDrop) {
  // S_FALSE is a success code, so the drag still begins and ends with S_OK, but it marks the
  // handle object as taking no part. Counts cannot be negative, so a sum of 0 means that each of
  // the three is 0.
  g_record.beginAnswer = S_FALSE;
  EXPECT_EQ(DragEnd({100, 50}, {130, 80}), S_OK);
  EXPECT_EQ(g_record.steps + g_record.locates + g_record.drops, 0);
}

TEST_F(MasterDragTest, AFailedDropStillEndsTheBandAndShowsTheSelection) {
  g_record.dropAnswer = E_FAIL;
  EXPECT_EQ(DragEnd({100, 50}, {130, 80}), E_FAIL);
  EXPECT_EQ(master_->selectionDisplayCount(), 1);
  EXPECT_EQ(master_->EndHandleDrag(0, 0), S_FALSE) << "the drag is over";
}

TEST_F(MasterDragTest, ABodyDragStepsAtOnceAndDropsOnce) {
  // The press is at the line's middle, and kWholeElement stands in place of a key point, so the
  // whole line moves. From (50, 25) to (60, 35) is 10 each way, which takes the end from (100, 50)
  // to (110, 60).
  const ViewPoint press = Pixel({50, 25});
  const ViewPoint moved = Pixel({60, 35});
  ASSERT_EQ(master_->BeginDragAndStep(line_, kWholeElement, press.x, press.y, moved.x, moved.y), S_OK);
  EXPECT_EQ(g_record.steps, 1);
  EXPECT_EQ(g_record.locates, 1);
  EXPECT_EQ(master_->selectionDisplayCount(), 0) << "the band shows the elements while they move";
  ASSERT_EQ(master_->EndBodyDrag(moved.x, moved.y), S_OK);
  EXPECT_EQ(g_record.drops, 1);
  EXPECT_NEAR(EndOf(line_).x, 110, 1e-9);
  EXPECT_NEAR(EndOf(line_).y, 60, 1e-9);
  EXPECT_EQ(master_->EndBodyDrag(moved.x, moved.y), S_FALSE) << "no drag left to drop";
  EXPECT_EQ(master_->BeginHandleDrag(nullptr, 0, 0, 0), E_FAIL);
}

TEST_F(MasterDragTest, AnEndDroppedNearAnotherEndIsConnectedToIt) {
  // This line starts at (300, 300), so the drop at (301, 300) lies 1 unit from its start. It is
  // filed but not selected, so it is there to be connected to and is not dragged along.
  FileLine({300, 300}, {400, 320});
  EXPECT_EQ(DragEnd({100, 50}, {301, 300}), S_OK);
  int connections = 0;
  for (const host::Relationship* relationship : host::RelationshipsIn(application_->document())) {
    connections += relationship->kind().kind == host::RelationshipKind::kKeyPointConnection ? 1 : 0;
  }
  EXPECT_EQ(connections, 1);
}

}  // namespace
