// The line-picking commands: the associative copy binds a collinear copy and
// stays; the reference axis makes the line the profile's axis, hands the axis
// to the feature and ends; both show the zone's candidates cursor on a pause,
// and what they made reads back from the saved file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "host/basekit/failure_injection.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_key_points.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/document.h"
#include "tests/profile/profile_script_fixture.h"

namespace {

// Helpers for reading what a line pick left behind, in the saved profile, in the command trace and
// among the named members of the shown document.
class LinePickTest : public ProfileScriptTest {
 protected:
  // The drawn line's saved elements of the window's profile.
  nlohmann::json Elements() { return Profiles()[0]["elements"]; }
  // The last entry tells whether a command is still on: "start X" means that X is running, and
  // "stop X" that it has ended.
  std::vector<std::string> CommandLog() { return trace_.TextsOf("command"); }
  // The window's content member of that name, or null.
  host::ComPtr<IUnknown> ContentMember(const char16_t* name) {
    host::ComPtr<IUnknown> member;
    const ZMemberRoadmap path{std::u16string_view(name)};
    // The result is not checked: a name the document does not know leaves the pointer null, and
    // the tests use that as their answer.
    application_->view().ShownDocument()->GetMember(&path, IUnknown::iid, reinterpret_cast<void**>(member.Out()));
    return member;
  }
};

// The middle of this line is (15, 5), the point at which the tests pick it, well away from both
// ends.
constexpr const char* kSlantedLine = "run Line_Command\nclick 0 0\nclick 30 10\nkey ESCAPE\n";
constexpr const char* kUprightLine = "run Line_Command\nclick 0 0\nclick 0 30\nkey ESCAPE\n";

TEST_F(LinePickTest, AnAssociativeCopyIsBoundCollinearAndTheCommandStays) {
  // The click at (15, 5) picks the line. The one at (20, -8) is inside the window but on no line,
  // so it must neither copy anything nor end the command.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\n" + kSlantedLine +
                "run AssocCopy_Command\nmove 15 5\nclick 15 5\nmove 20 -8\nclick 20 -8\n"),
            "");
  const nlohmann::json elements = Elements();
  ASSERT_EQ(elements.size(), 2u);
  // The copy lies exactly on its original, so the count of elements and the relationship are what
  // tell the two apart.
  EXPECT_EQ(elements[0]["geometry"], elements[1]["geometry"]);
  const nlohmann::json relations = Profiles()[0]["relations"];
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0]["kind"], "collinear");
  // The picked line is the first operand and the copy the second, which matches the order in which
  // they were made.
  EXPECT_EQ(relations[0]["operands"][0]["element"], elements[0]["id"]);
  EXPECT_EQ(relations[0]["operands"][1]["element"], elements[1]["id"]);
  EXPECT_EQ(CommandLog().back(), "start AssocCopy_Command");
}

TEST_F(LinePickTest, TheCopyIsMadeKnownToTheAssociationsOnceAfterItIsBound) {
  // A second announcement would be made while the copy is created, before
  // any relationship: the one failing announcement leaves it bound.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\n" + kSlantedLine + "run AssocCopy_Command\nmove 15 5\n"),
            "");
  // The failure is set up after the drawing run, so that the line itself is announced as usual and
  // the copy's announcement is the one that fails.
  host::FailCall("AddAssocObject", E_FAIL);
  ASSERT_EQ(Run("click 15 5\n"), "");
  host::ClearInjectedFailures();
  EXPECT_EQ(Elements().size(), 2u);
  EXPECT_EQ(Profiles()[0]["relations"].size(), 1u);
}

TEST_F(LinePickTest, AReferenceAxisIsMadeThroughTheLineAndTheCommandEnds) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 2 top\n" + kUprightLine +
                "run PlaceRefAxis_Command\nmove 0 15\nclick 0 15\n"),
            "");
  EXPECT_TRUE(ContentMember(u"ReferenceAxis"));
  const nlohmann::json saved = host::SaveDocument(application_->document());
  // The axis has the two ends of kUprightLine, (0, 0) and (0, 30), with a z of 0 because the
  // profile lies on the top plane.
  const nlohmann::json axis = {{0.0, 0.0, 0.0}, {0.0, 30.0, 0.0}};
  // The explicit array wraps the axis once more: the document keeps a list of axes, while the
  // feature below holds its axis directly.
  EXPECT_EQ(saved["referenceAxes"], nlohmann::json::array({axis}));
  EXPECT_EQ(saved["features"][0]["referenceAxis"], axis);
  EXPECT_EQ(CommandLog().back(), "stop PlaceRefAxis_Command");
}

TEST_F(LinePickTest, NoToReplacingTheAxisChangesNothingAndEndsTheCommand) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 2 top\n" + kUprightLine +
                "run PlaceRefAxis_Command\nmove 0 15\nclick 0 15\n"),
            "");
  // The axis line is held from before the question, so that it can be compared with what the name
  // leads to afterwards.
  const host::ComPtr<IUnknown> axisLine = ContentMember(u"ReferenceAxis");
  // No move or click follows, because the question comes as soon as the command starts on a
  // profile that has an axis.
  ASSERT_EQ(Run("answer IDNO\nrun PlaceRefAxis_Command\n"), "");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("has a reference axis"), std::string::npos) << Messages()[0];
  // The same object is still behind the name, so the axis was not removed and made again.
  EXPECT_EQ(ContentMember(u"ReferenceAxis").Get(), axisLine.Get());
  EXPECT_EQ(host::SaveDocument(application_->document())["referenceAxes"].size(), 1u);
  EXPECT_EQ(CommandLog().back(), "stop PlaceRefAxis_Command");
}

TEST_F(LinePickTest, YesTakesTheOldAxisLineOutOfItsName) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 2 top\n" + kUprightLine +
                "run PlaceRefAxis_Command\nmove 0 15\nclick 0 15\nanswer IDYES\nrun PlaceRefAxis_Command\n"),
            "");
  // After Yes the name leads nowhere until another line is picked, and the command is still
  // running to take that pick.
  EXPECT_FALSE(ContentMember(u"ReferenceAxis"));
  EXPECT_EQ(Elements().size(), 1u) << "the line stays in the profile";
  EXPECT_EQ(CommandLog().back(), "start PlaceRefAxis_Command");
}

// The axis line's name and the copy's collinear relationship read back:
// the file saves again as it was, and the loaded copy follows its line.
TEST_F(LinePickTest, TheAxisLineAndTheCopysRelationshipHoldAfterLoading) {
  // The axis line stands at x = -5, clear of the slanted line and its copy, so the pick at (-5,
  // 15) can meet no other line. The copy command stays on after its pick and has to be left with
  // ESCAPE before the next line is drawn.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 2 top\n" + kSlantedLine +
                "run AssocCopy_Command\nmove 15 5\nclick 15 5\nkey ESCAPE\n"
                "run Line_Command\nclick -5 0\nclick -5 30\nkey ESCAPE\n"
                "run PlaceRefAxis_Command\nmove -5 15\nclick -5 15\n"),
            "");
  const nlohmann::json elements = Elements();
  ASSERT_EQ(elements.size(), 3u);
  // The ids are taken from the saved elements in drawing order and are used after the load to find
  // the same three lines again.
  const int line = elements[0]["id"];
  const int copy = elements[1]["id"];
  const int axisLine = elements[2]["id"];
  // The text is taken before the shutdown, since the document goes with its application.
  const std::string saved = host::SaveDocumentText(application_->document());
  application_->Shutdown();
  std::string error;
  // Loading into a newly started application makes sure that nothing in memory helps the name or
  // the relationship along.
  application_ = StartRegisteredApplication(&error);
  ASSERT_TRUE(application_) << error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), nlohmann::json::parse(saved), &error)) << error;
  // The features' own objects are numbered after the elements at a load,
  // so only the next free id may grow.
  nlohmann::json first = nlohmann::json::parse(saved);
  nlohmann::json again = nlohmann::json::parse(host::SaveDocumentText(application_->document()));
  EXPECT_GE(again["nextId"], first["nextId"]);
  // nextId was compared on its own above and is taken out of both, so the rest has to be equal
  // value for value.
  first.erase("nextId");
  again.erase("nextId");
  EXPECT_EQ(again, first);

  host::Document* content = nullptr;
  // The filed objects are searched for the one that is a document, which holds the profile's
  // lines. If several were, the last would be taken.
  for (const host::ComPtr<IUnknown>& filed : application_->document().filed()) {
    if (host::Document* drawing = host::DocumentIfIdentity(filed.Get())) content = drawing;
  }
  ASSERT_NE(content, nullptr);
  host::ComPtr<IUnknown> named;
  const ZMemberRoadmap axisName(u"ReferenceAxis");
  ASSERT_EQ(content->GetMember(&axisName, IUnknown::iid, reinterpret_cast<void**>(named.Out())), S_OK);
  // COM objects are compared by identity, because two interface pointers to one object may differ.
  EXPECT_EQ(host::IdentityOf(named.Get()).Get(), content->FindElement(axisLine));

  IUnknown* moved = content->FindElement(line);
  // Key point 1 is the end drawn at (30, 10), and it is raised to (30, 20) so that the line's
  // slope changes.
  const Point3d end{30.0, 20.0, 0.0};
  ASSERT_EQ(MarkAssocObjectModified(moved, nullptr), S_OK);
  ASSERT_EQ(host::QueryPtr<IZKeyPoints>(moved)->SetKeyPoint(1, &end), S_OK);
  // The associations are recomputed before any end is read, so that the copy has had its chance to
  // follow.
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // Reads key points 0 and 1, the two ends of a line, and works for the original and the copy
  // alike.
  const auto ends = [](IUnknown* element) {
    std::array<Point3d, 2> points{};
    LONG type = 0;
    for (LONG i = 0; i < 2; ++i) host::QueryPtr<IZKeyPoints>(element)->GetKeyPoint(i, &points[i], nullptr, nullptr, &type);
    return points;
  };
  const std::array<Point3d, 2> along = ends(moved);
  // Without this check a line and a copy that both stayed in place would pass the test below. The
  // limit lies halfway between the old height of 10 and the new one of 20.
  ASSERT_GT(along[1].y, 15.0) << "the line moved";
  // Both ends of the copy on the moved line.
  for (const Point3d& point : ends(content->FindElement(copy))) {
    // The cross product is zero for a point on the line through both ends. With the line from (0,
    // 0) to (30, 20), a copy end left at (30, 10) would give 30 * 10 - 20 * 30 = -300.
    const double across = (along[1].x - along[0].x) * (point.y - along[0].y) -
                          (along[1].y - along[0].y) * (point.x - along[0].x);
    EXPECT_NEAR(across, 0.0, 1e-6) << point.x << ", " << point.y;
  }
}

// The cursors expected for one tolerance zone: the one shown while locating, and the one shown
// when a pause finds more than one line.
struct ZoneCursors {
  int zone;
  const char* locate;
  const char* candidates;
};

TEST_F(LinePickTest, APauseOverCrossingLinesShowsTheZonesCandidatesCursor) {
  for (const ZoneCursors& each : {ZoneCursors{3, "PROFCMD.RSL#131", "PROFCMD.RSL#157"},
                                  ZoneCursors{12, "PROFCMD.RSL#140", "PROFCMD.RSL#155"}}) {
    SCOPED_TRACE(each.zone);
    // The second pass would otherwise find cursors recorded in the first.
    trace_.Clear();
    // The two lines cross at (10, 10), where the first pause has both to offer. The second pause,
    // at (15, 5), is on the falling line alone, so the locate cursor comes back and stays.
    ASSERT_EQ(Run(std::string(kProfileView) + "pref 0 Kestrova ToleranceZone " + std::to_string(each.zone) +
                  "\nfeature 1 top\nrun Line_Command\nclick 0 0\nclick 20 20\nkey ESCAPE\n"
                  "run Line_Command\nclick 0 20\nclick 20 0\nkey ESCAPE\n"
                  "run AssocCopy_Command\nmove 10 10\nwait 700\nmove 15 5\nwait 700\nkey ESCAPE\n"),
              "");
    std::vector<std::string> cursors = trace_.TextsOf("cursor");
    const auto from = std::find(cursors.begin(), cursors.end(), each.locate);
    // This also covers a locate cursor that was never shown, where the distance is 0, and it keeps
    // the three-element range below inside the list.
    ASSERT_GE(cursors.end() - from, 3);
    // Then Esc gives back whichever cursor was there before the command.
    EXPECT_EQ(std::vector<std::string>(from, from + 3),
              (std::vector<std::string>{each.locate, each.candidates, each.locate}));
  }
}

TEST_F(LinePickTest, TheCandidateBarChoosesWhichLineIsCopied) {
  // Both lines pass through (10, 10), so the click alone does not settle which is meant, and
  // candidate 2 makes the choice.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\nrun Line_Command\nclick 0 0\nclick 20 20\nkey ESCAPE\n"
                                            "run Line_Command\nclick 0 20\nclick 20 0\nkey ESCAPE\n"
                                            "run AssocCopy_Command\nmove 10 10\nwait 700\nclick 10 10\ncandidate 2\n"),
            "");
  const nlohmann::json elements = Elements();
  ASSERT_EQ(elements.size(), 3u);
  // Element 2 is the copy and element 1 the line drawn second. Copying the first line would give
  // the rising diagonal instead.
  EXPECT_EQ(elements[2]["geometry"], elements[1]["geometry"]);
}

}  // namespace
