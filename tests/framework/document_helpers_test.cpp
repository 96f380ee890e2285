// Copying elements into the select set, text boxes and repainting every
// document window.
#include "framework/document/document_helpers.h"

#include <gtest/gtest.h>

#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/object_enumerator.h"
#include "host/curves2d/line2d.h"
#include "host/elements/group_element.h"
#include "host/elements/line_element.h"
#include "host/elements/object_copier.h"
#include "platform/com/bstr.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

using host::ComPtr;

// An omitted optional argument is recognised by its type VT_ERROR. The error code inside stays
// zero, so the tests rely on the type alone.
VARIANT Absent() {
  VARIANT value{};
  value.vt = VT_ERROR;
  return value;
}

VARIANT Real(double number) {
  VARIANT value{};
  value.vt = VT_R8;
  value.dblVal = number;
  return value;
}

class DocumentHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override {
    // Cleared before the shutdown, so that a failure a test injected but did not use up can hit
    // neither the shutdown nor the next test.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  ComPtr<IUnknown> FileLine(Point2d start, Point2d end) {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    // The creation call hands over a reference the caller owns. Adopt takes it without adding
    // another, where Share would leave one too many.
    return ComPtr<IUnknown>::Adopt(element);
  }
  static ComPtr<IUnknown> EnumeratorOf(std::vector<ComPtr<IUnknown>> elements) {
    return ComPtr<IUnknown>::Share(host::ObjectEnumerator::Create(std::move(elements))->Unknown());
  }
  nlohmann::json Saved() { return host::SaveDocument(application_->document())["elements"]; }
  // The ids follow the order of filing and start at 1, so the element at saved[2] has id 3. The
  // expected lists in the tests below count that way.
  std::vector<int> SelectedIds() {
    std::vector<int> ids;
    for (const ComPtr<IUnknown>& each : application_->view().selectSet().selected()) {
      ids.push_back(host::ElementOf(each.Get())->id());
    }
    return ids;
  }

  ComPtr<host::Application> application_;
};

TEST_F(DocumentHelpersTest, CopiesWithoutOffsetsLieOnTheOriginalsAndAloneAreSelected) {
  const ComPtr<IUnknown> a = FileLine({0, 0}, {10, 0});
  const ComPtr<IUnknown> b = FileLine({0, 0}, {0, 5});
  // One original is selected beforehand, so the final check also proves that the copies replace
  // the old selection instead of joining it.
  application_->view().selectSet().Add(a.Get());
  ASSERT_EQ(CopyAndSelectElements(EnumeratorOf({a, b}).Get(), Absent(), Absent()), S_OK);
  const nlohmann::json saved = Saved();
  // Two originals and their two copies. Copies are appended in the enumerator's order, which is
  // why element 2 is compared with 0 and 3 with 1.
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[2]["geometry"], saved[0]["geometry"]);
  EXPECT_EQ(saved[3]["geometry"], saved[1]["geometry"]);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{3, 4}));
}

TEST_F(DocumentHelpersTest, OffsetsOfAnyNumberTypeMoveTheCopies) {
  struct Case {
    const char* what;
    VARIANT dx;
    VARIANT dy;
    nlohmann::json start;
  };
  VARIANT whole{};
  whole.vt = VT_I4;
  whole.lVal = 3;
  const Case cases[] = {
      {"doubles", Real(2.5), Real(-1.0), {2.5, -1.0}},
      {"a whole number and an absent one", whole, Absent(), {3.0, 0.0}},
      {"negative zeros", Real(-0.0), Real(-0.0), {0.0, 0.0}},
  };
  for (const Case& each : cases) {
    const ComPtr<IUnknown> line = FileLine({0, 0}, {10, 0});
    ASSERT_EQ(CopyAndSelectElements(EnumeratorOf({line}).Get(), each.dx, each.dy), S_OK) << each.what;
    // Each pass files another line and copies it, so the last saved element is the copy made in
    // this pass. Its start is the offset itself, because the original starts at (0, 0).
    EXPECT_EQ(Saved().back()["geometry"]["start"], each.start) << each.what;
  }
}

TEST_F(DocumentHelpersTest, AnOffsetThatIsNoNumberCopiesNothing) {
  const ComPtr<IUnknown> line = FileLine({0, 0}, {10, 0});
  VARIANT text{};
  text.vt = VT_BSTR;
  text.bstrVal = platform::BstrFromUtf8("far");
  EXPECT_TRUE(FAILED(CopyAndSelectElements(EnumeratorOf({line}).Get(), text, Absent())));
  // The variant owns the string, and the test frees it whether or not the call failed as expected.
  VariantClear(&text);
  EXPECT_EQ(Saved().size(), 1u);
}

TEST_F(DocumentHelpersTest, AGroupIsCopiedWithItsMembers) {
  const ComPtr<IUnknown> a = FileLine({0, 0}, {10, 0});
  const ComPtr<IUnknown> b = FileLine({10, 0}, {10, 5});
  auto group = host::GroupElement::Create();
  // The group is filed after both lines and so is the third element. Its copy follows at index 3,
  // id 4, and the copied members at 4 and 5.
  ASSERT_EQ(application_->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(group->AddMember(a.Get(), nullptr), S_OK);
  ASSERT_EQ(group->AddMember(b.Get(), nullptr), S_OK);
  ASSERT_EQ(CopyAndSelectElements(EnumeratorOf({ComPtr<IUnknown>::Share(group->Unknown())}).Get(), Real(0),
                                  Real(20)),
            S_OK);
  const nlohmann::json saved = Saved();
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved[3]["kind"], "group");
  EXPECT_EQ(saved[4]["owner"], saved[3]["id"]);
  EXPECT_EQ(saved[5]["owner"], saved[3]["id"]);
  EXPECT_EQ(saved[5]["geometry"]["end"], nlohmann::json::array({10.0, 25.0}));  // moved with its group
  // The group's copy alone is selected; the copied members, ids 5 and 6, come along through their
  // owner.
  EXPECT_EQ(SelectedIds(), (std::vector<int>{4}));
}

TEST_F(DocumentHelpersTest, TheFirstFailingCopyStopsWithTheCopiesSoFarSelected) {
  const ComPtr<IUnknown> a = FileLine({0, 0}, {10, 0});
  // This line is created but never added to the document, which makes it the element that cannot
  // be copied. It does not count among the saved ones either.
  auto unfiled = host::LineElement::Create();
  const ComPtr<IUnknown> c = FileLine({0, 0}, {0, 5});
  EXPECT_EQ(CopyAndSelectElements(EnumeratorOf({a, ComPtr<IUnknown>::Share(unfiled->Unknown()), c}).Get(), Absent(),
                                  Absent()),
            E_INVALIDARG);
  // The lines a and c plus the copy of a. The copying stopped at the second element, so c was not
  // reached, and the copy already made was kept and selected as id 3.
  EXPECT_EQ(Saved().size(), 3u);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{3}));
}

TEST_F(DocumentHelpersTest, AFailingCopierCreationIsReturned) {
  const ComPtr<IUnknown> a = FileLine({0, 0}, {10, 0});
  // The class id is part of the name of the failing call, so the failure is aimed at creating the
  // copier and not at other objects.
  host::FailCall("ZCoCreateInstance " + GuidToString(host::ObjectCopier::kClassId), E_OUTOFMEMORY);
  EXPECT_EQ(CopyAndSelectElements(EnumeratorOf({a}).Get(), Absent(), Absent()), E_OUTOFMEMORY);
  EXPECT_EQ(Saved().size(), 1u);
}

TEST_F(DocumentHelpersTest, ATextBoxSpansItsCornersInTheDocument) {
  IUnknown* document = application_->document().Unknown();
  const Point3d corner{30, 20, 0};
  const Point3d opposite{10, 25, 0};
  IUnknown* box = nullptr;
  EXPECT_EQ(CreateTextBox(nullptr, &corner, &opposite, &box), E_POINTER);
  EXPECT_EQ(CreateTextBox(document, nullptr, &opposite, &box), E_POINTER);
  EXPECT_EQ(CreateTextBox(document, &corner, &opposite, nullptr), E_POINTER);
  // Equal corners span no area and are refused as a bad argument, not as a bad pointer.
  EXPECT_EQ(CreateTextBox(document, &corner, &corner, &box), E_INVALIDARG);

  ASSERT_EQ(CreateTextBox(document, &corner, &opposite, &box), S_OK);
  const ComPtr<IUnknown> held = ComPtr<IUnknown>::Adopt(box);
  const nlohmann::json saved = Saved();
  // One element in all shows that the four refused calls above left nothing behind in the
  // document.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["kind"], "text-box");
  // The corners come in mixed order, and the box takes the smaller coordinates as origin: x from
  // 10 to 30 gives the width 20, y from 20 to 25 the height 5.
  EXPECT_EQ(saved[0]["geometry"],
            (nlohmann::json{{"origin", {10.0, 20.0}},
                            {"width", 20.0},
                            {"height", 5.0},
                            {"angle", 0.0},
                            {"justification", 0},
                            {"styleFlags", 0},
                            {"text", ""}}));
}

TEST_F(DocumentHelpersTest, ATextBoxIsMadeThroughAnElementOfTheDocumentToo) {
  const ComPtr<IUnknown> line = FileLine({0, 0}, {10, 0});
  const Point3d corner{0, 0, 0};
  const Point3d opposite{4, 2, 0};
  IUnknown* box = nullptr;
  ASSERT_EQ(CreateTextBox(line.Get(), &corner, &opposite, &box), S_OK);
  // The document keeps the box on its own, so the test can let go at once and still find it among
  // the saved elements.
  box->Release();
  auto unfiled = host::LineElement::Create();
  EXPECT_EQ(CreateTextBox(unfiled->Unknown(), &corner, &opposite, &box), E_FAIL);
  // The line and one box: the element that belongs to no document led to none, and nothing was
  // added.
  EXPECT_EQ(Saved().size(), 2u);
}

// A window procedure is a plain function with no object passed to it, so the count and the
// replaced procedure are kept in globals.
int g_paints = 0;
WNDPROC g_viewProcedure = nullptr;

LRESULT CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++g_paints;
  // The message goes on to the view's own procedure, which does the painting. Swallowing WM_PAINT
  // here would leave the window's update region pending.
  return CallWindowProc(g_viewProcedure, window, message, wParam, lParam);
}

TEST_F(DocumentHelpersTest, EveryViewWindowIsRepainted) {
  HWND window = application_->view().window();
  g_paints = 0;
  g_viewProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountPaints)));
  EXPECT_EQ(RefreshAllDocumentWindows(), S_OK);
  // No messages are pumped between the call and this check, so the paint must have happened inside
  // the call.
  EXPECT_EQ(g_paints, 1);
  EXPECT_FALSE(platform::IsPaintPending(window));

  host::FailCall("IZApplication::GetDocuments", E_FAIL);
  EXPECT_EQ(RefreshAllDocumentWindows(), E_FAIL);
  // The second failure lies one step further on than the first. Getting E_ACCESSDENIED below means
  // that GetDocuments succeeded again, so the first injected failure was used up by one call.
  host::FailCall("IZDocuments::Item", E_ACCESSDENIED);
  EXPECT_EQ(RefreshAllDocumentWindows(), E_ACCESSDENIED);
  EXPECT_EQ(g_paints, 1);
  // The view gets its own procedure back before the fixture shuts the application down.
  SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_viewProcedure));
}

// A plain TEST without the fixture, so no application is started here. Having none counts as
// success, not as an error.
TEST(DocumentHelpersWithoutApplication, RepaintingIsNothingToDo) { EXPECT_EQ(RefreshAllDocumentWindows(), S_OK); }

}  // namespace
