// The line-and-arc chain driving stand-in children served under the line
// and arc commands' class identifiers: which child runs when, what the new
// child is given of the chain's end, the chain closing, the letters, and a
// chain that goes leaving no child behind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalogue/class_ids.h"
#include "framework/place/iz_place_control.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_line2d.h"
#include "host/zengine/iz_command.h"
#include "platform/com/guid.h"
#include "placement/geometry/chain_letters.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using CallLog = std::vector<std::string>;

// Carries a typed letter in wParam, unlike the buttons below, which arrive as the low word of a
// WM_COMMAND.
constexpr UINT kAcceleratorMessage = 0x1082;
constexpr WORD kLineButton = 1163;
constexpr WORD kArcButton = 1173;

// A child that notes what the chain does with it and places the elements a
// test gives it.
class StandInChild final : public host::ComObject<IZCommand, IZPlaceControl> {
 public:
  // One count for line and arc children together, raised in the constructor and lowered in the
  // destructor, so zero means that neither kind is left.
  static inline int alive = 0;
  StandInChild(const char* name, CallLog* log) : name_(name), log_(log) { ++alive; }

  // Keeps a null argument apart from an empty one: null is logged as "(none)", an empty string as
  // nothing after the blank.
  HRESULT Initialize(IUnknown*, IUnknown*, const char* argument) override {
    return Note(std::string("Initialize ") + (argument != nullptr ? argument : "(none)"));
  }
  HRESULT Deactivate(LONG flags) override { return Note("Deactivate " + std::to_string(flags)); }
  HRESULT Activate(LONG flags) override { return Note("Activate " + std::to_string(flags)); }
  HRESULT Idle(LONG) override { return 1; }
  HRESULT ViewChanged(LONG, LONG, LONG) override { return S_OK; }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int, UINT) override { return S_OK; }
  HRESULT GetInfo(LONG* kind, LONG*) override {
    *kind = 3;
    return S_OK;
  }
  HRESULT WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT*) override { return S_OK; }

  HRESULT SetRibbonOptions(int style, int command) override {
    return Note("RibbonOptions " + std::to_string(style) + " " + std::to_string(command));
  }
  HRESULT SetRibbonTemplate(IUnknown*, HINSTANCE, int, int, const int*, const int*) override { return S_OK; }
  HRESULT EnablePrompts(int) override { return S_OK; }
  HRESULT SetPromptIds(int, const int*) override { return S_OK; }
  HRESULT EnableStroke(int on) override { return Note("Stroke " + std::to_string(on)); }
  HRESULT InputPoint(LONG pointId, double x, double y) override {
    return Note("InputPoint " + std::to_string(pointId) + " at " + Text(x, y));
  }
  // Elements are told apart by pointer, as the log is plain text. The key point number and the
  // coordinates are logged as the chain passed them, so a test can check that they name the same
  // end.
  HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override {
    const std::string to = previous == lastGiven ? "the last element" : "another element";
    return Note("StartConnection to " + to + " key point " + std::to_string(keyPoint) + " at " + Text(x, y));
  }
  HRESULT EnableRelationships(int) override { return S_OK; }
  HRESULT CancelPlacement() override { return Note("CancelPlacement"); }
  // The site is kept without a reference. The chain takes it back by passing null when it is
  // deactivated.
  HRESULT SetListener(IZCmdDriverSite* site) override {
    listener = site;
    return S_OK;
  }

  // As a placement command finishing an element tells its driver.
  HRESULT Place(IUnknown* element) {
    // Set before the driver is told, because the chain may switch children inside that call and
    // the new child's SetStartConnection compares against it.
    lastGiven = element;
    return listener != nullptr ? listener->OnChildElementPlaced(element) : E_UNEXPECTED;
  }

  IZCmdDriverSite* listener = nullptr;
  // Shared by all children: an element placed through the line child has to be recognised by the
  // arc child that goes on from it.
  static inline IUnknown* lastGiven = nullptr;

 private:
  // Private, so that tests cannot delete a child or put one on the stack; it lives by its
  // reference count.
  ~StandInChild() override { --alive; }
  // A stream writes 10 as "10" and 12.5 as "12.5", where std::to_string would add trailing zeros.
  // Its six significant digits also hide small rounding in a value such as 20.
  static std::string Text(double x, double y) {
    std::ostringstream text;
    text << x << "," << y;
    return text.str();
  }
  // Both children write to the same log under their own names, so a test can check the order of
  // calls across the two. Returning S_OK lets each logged method be a single statement.
  HRESULT Note(const std::string& what) {
    log_->push_back(name_ + ": " + what);
    return S_OK;
  }
  std::string name_;
  CallLog* log_;
};

// Serves a new stand-in child for each creation, keeping the latest.
class ChildFactory final : public host::ComObject<IClassFactory> {
 public:
  ChildFactory(const char* name, CallLog* log) : name_(name), log_(log) {}
  // The new child starts with one reference, held here. QueryInterface adds the caller's, and the
  // Release then drops the first, which leaves the caller as sole owner or destroys the child if
  // the interface was refused.
  HRESULT CreateInstance(IUnknown*, REFIID riid, void** object) override {
    auto* child = new StandInChild(name_, log_);
    latest = child;
    const HRESULT result = static_cast<IZCommand*>(child)->QueryInterface(riid, object);
    static_cast<IZCommand*>(child)->Release();
    return result;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
  // Not counted, so it may be used only while the chain still holds that child. Counting it would
  // keep the child alive and upset the check in TearDown.
  StandInChild* latest = nullptr;

 private:
  const char* name_;
  CallLog* log_;
};

class LineArcChainTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    Serve(catalogue::CLSID_SkLineCmd, line_);
    Serve(catalogue::CLSID_SkArcCmd, arc_);
  }
  // The order matters: the chain is deactivated and released first, as it owns the children, and
  // only then are they counted. Injected failures are cleared so that none reaches the next test.
  void TearDown() override {
    if (chain_) {
      chain_->Deactivate(3);
      chain_ = {};
    }
    for (const DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    host::ClearInjectedFailures();
    EXPECT_EQ(StandInChild::alive, 0) << "a child outlived its chain";
    PlacementScriptTest::TearDown();
  }
  void Serve(const CLSID& clsid, const host::ComPtr<ChildFactory>& factory) {
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(clsid, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie), S_OK);
    cookies_.push_back(cookie);
  }
  // Uses EXPECT and a returned code because the ASSERT macros work only in void functions. A
  // failure of the chain's own Initialize is handed back for the test to judge, and chain_ stays
  // set in that case.
  HRESULT Initialize() {
    EXPECT_EQ(ZCoCreateInstance(catalogue::CLSID_SkLineArcCmd, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                                reinterpret_cast<void**>(chain_.Out())),
              S_OK);
    if (!chain_) return E_FAIL;
    return chain_->Initialize(application_->document().Unknown(), application_->view().Unknown(), "");
  }
  // The chain started, the line child current, the log empty.
  void Start() {
    ASSERT_EQ(Initialize(), S_OK);
    ASSERT_EQ(chain_->Activate(3), S_OK);
    log_.clear();
  }
  // What the chain's own ribbon and the children's ribbons send it.
  void Send(UINT message, WPARAM wParam) {
    LRESULT result = 0;
    chain_->WindowMessage(nullptr, nullptr, message, wParam, 0, &result);
  }
  void Press(WORD button) { Send(WM_COMMAND, MAKEWPARAM(button, 0)); }

  host::ComPtr<IUnknown> Line(Point2d start, Point2d end) {
    Line2d line{};
    CreateLine2dFromPoints(&line, start, end);
    return Element<IZLineGeometry2d>(host::CLSID_LineElement, &line);
  }
  host::ComPtr<IUnknown> Arc(Point2d centre, Point2d start, Point2d end) {
    Arc2d arc{};
    CreateArc2dFromCenter(&arc, centre, start, end);
    return Element<IZArcGeometry2d>(host::CLSID_ArcElement, &arc);
  }
  // The caller names the interface and the geometry type is deduced. The class identifier must be
  // that of an element offering this interface, since the query result is used unchecked.
  template <class GeometryInterface, class Geometry>
  host::ComPtr<IUnknown> Element(const CLSID& clsid, const Geometry* geometry) {
    host::ComPtr<IUnknown> element;
    EXPECT_EQ(ZCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid,
                                reinterpret_cast<void**>(element.Out())),
              S_OK);
    if (element) host::QueryPtr<GeometryInterface>(element.Get())->SetGeometry(geometry);
    return element;
  }
  // Valid only after Initialize has made the chain create its children; until then latest is null.
  StandInChild& line() { return *line_->latest; }
  StandInChild& arc() { return *arc_->latest; }

  // Declared before the factories and the chain, and so destroyed after them: they and the
  // children hold a plain pointer to it.
  CallLog log_;
  host::ComPtr<ChildFactory> line_ = host::ComPtr<ChildFactory>::Adopt(new ChildFactory("line", &log_));
  host::ComPtr<ChildFactory> arc_ = host::ComPtr<ChildFactory>::Adopt(new ChildFactory("arc", &log_));
  host::ComPtr<IZCommand> chain_;
  std::vector<DWORD> cookies_;
};

// The ribbon options and the stroke setting have to reach a child before its Initialize. The arc
// is set up in full but not activated, and the chain's own flag 3 is passed on to the line.
TEST_F(LineArcChainTest, BothChildrenAreSetUpAndTheLineRunsFirst) {
  ASSERT_EQ(Initialize(), S_OK);
  chain_->Activate(3);
  EXPECT_EQ(log_, (CallLog{"line: RibbonOptions 0 1", "line: Stroke 0", "line: Initialize ", "arc: RibbonOptions 0 1",
                           "arc: Stroke 0", "arc: Initialize TANGENT", "line: Activate 3"}));
}

// A switch uses flag 1 for both children and cancels the new child's placement before giving it a
// start point. The line from (0,0) to (10,0) leaves the chain's end at (10,0), its key point 1.
TEST_F(LineArcChainTest, AnArcGoesOnFromTheLineAndTheLineFromTheArc) {
  Start();
  const host::ComPtr<IUnknown> first = Line({0, 0}, {10, 0});
  ASSERT_EQ(line().Place(first.Get()), S_OK);
  EXPECT_TRUE(log_.empty()) << "lines go on in the line child";
  Press(kArcButton);
  EXPECT_EQ(log_, (CallLog{"line: Deactivate 1", "arc: Activate 1", "arc: CancelPlacement", "arc: InputPoint 0 at 10,0",
                           "arc: StartConnection to the last element key point 1 at 10,0"}));
  log_.clear();
  // Both ends lie 12.5 from the centre. The arc begins at the chain's end (10,0), so the chain
  // goes on from its other end (20,5), which is key point 2.
  const host::ComPtr<IUnknown> arcElement = Arc({10, 12.5}, {10, 0}, {20, 5});
  ASSERT_EQ(arc().Place(arcElement.Get()), S_OK);
  EXPECT_EQ(log_, (CallLog{"arc: Deactivate 1", "line: Activate 1", "line: CancelPlacement",
                           "line: InputPoint 0 at 20,5",
                           "line: StartConnection to the last element key point 2 at 20,5"}))
      << "after every arc the chain draws lines again";
}

// The letters count in either case and an unknown one is ignored. The last switch has no
// InputPoint or StartConnection, as no element has given the chain an end yet.
TEST_F(LineArcChainTest, AButtonOrLetterOfTheCurrentChildDoesNothing) {
  Start();
  Press(kLineButton);
  Send(kAcceleratorMessage, 'l');
  EXPECT_TRUE(log_.empty());
  Press(kArcButton);
  log_.clear();
  Press(kArcButton);
  Send(kAcceleratorMessage, 'A');
  EXPECT_TRUE(log_.empty()) << "the arc is already current";
  Send(kAcceleratorMessage, 'x');
  EXPECT_TRUE(log_.empty());
  Send(kAcceleratorMessage, 'L');
  EXPECT_EQ(log_, (CallLog{"arc: Deactivate 1", "line: Activate 1", "line: CancelPlacement"}))
      << "nothing placed yet: no point to go on from";
}

// The third side ends at (0,0), where the first began. The line child is then deactivated and
// activated again although it stays current, and the end is forgotten, so the arc chosen next gets
// no start point.
TEST_F(LineArcChainTest, BackAtItsFirstPointTheChainStartsAfresh) {
  Start();
  const host::ComPtr<IUnknown> sides[] = {Line({0, 0}, {10, 0}), Line({10, 0}, {5, 8}), Line({5, 8}, {0, 0})};
  for (const auto& side : sides) ASSERT_EQ(line().Place(side.Get()), S_OK);
  EXPECT_EQ(log_, (CallLog{"line: Deactivate 1", "line: Activate 1", "line: CancelPlacement"}));
  log_.clear();
  Press(kArcButton);
  EXPECT_EQ(log_, (CallLog{"line: Deactivate 1", "arc: Activate 1", "arc: CancelPlacement"}))
      << "the arc waits for its start";
  log_.clear();
  // The first element of the new chain is its start.
  const host::ComPtr<IUnknown> next = Arc({20, 0}, {30, 0}, {20, 10});
  ASSERT_EQ(arc().Place(next.Get()), S_OK);
  EXPECT_EQ(log_, (CallLog{"arc: Deactivate 1", "line: Activate 1", "line: CancelPlacement",
                           "line: InputPoint 0 at 20,10",
                           "line: StartConnection to the last element key point 2 at 20,10"}));
}

// A restart forgets the chain's end whichever child sends it, but calls reach the children only if
// the arc was current.
TEST_F(LineArcChainTest, ARestartInTheArcResetsTheChainToTheLine) {
  Start();
  const host::ComPtr<IUnknown> first = Line({0, 0}, {10, 0});
  line().Place(first.Get());
  EXPECT_EQ(line().listener->OnChildRestart(), S_OK);
  EXPECT_TRUE(log_.empty()) << "the line is current already";
  // Gives the chain an end once more, so that the restart from the arc has something to forget.
  line().Place(first.Get());
  Press(kArcButton);
  log_.clear();
  EXPECT_EQ(arc().listener->OnChildRestart(), S_OK);
  EXPECT_EQ(log_, (CallLog{"arc: Deactivate 1", "line: Activate 1", "line: CancelPlacement"}));
  log_.clear();
  Press(kArcButton);
  EXPECT_EQ(log_, (CallLog{"line: Deactivate 1", "arc: Activate 1", "arc: CancelPlacement"}))
      << "the reset chain has no end to go on from";
}

// The circle is refused with E_NOINTERFACE and the chain's end stays at (10,0), as the arc's start
// connection shows.
TEST_F(LineArcChainTest, AnElementNeitherLineNorArcChangesNothing) {
  Start();
  const host::ComPtr<IUnknown> first = Line({0, 0}, {10, 0});
  line().Place(first.Get());
  Ellipse2d circle{};
  CreateEllipse2d(&circle, {0, 0}, 10, 10, 0);
  const host::ComPtr<IUnknown> other = Element<IZCircleGeometry2d>(host::CLSID_CircleElement, &circle);
  EXPECT_EQ(line().Place(other.Get()), E_NOINTERFACE);
  // Place noted the circle before the chain refused it. Without putting the line back, the log
  // would read "another element".
  StandInChild::lastGiven = first.Get();
  Press(kArcButton);
  EXPECT_EQ(log_.back(), "arc: StartConnection to the last element key point 1 at 10,0");
}

// Both children lose their listener, not just the current one, and both get it back on activation.
TEST_F(LineArcChainTest, AnInactiveChainIsNotListenedTo) {
  Start();
  chain_->Deactivate(3);
  EXPECT_EQ(line().listener, nullptr);
  EXPECT_EQ(arc().listener, nullptr);
  chain_->Activate(3);
  EXPECT_NE(line().listener, nullptr);
  EXPECT_NE(arc().listener, nullptr);
}

// The failure is aimed at the arc's class identifier alone, so the chain itself is still created
// and the error comes out of its Initialize. The chain is released before the count, since it may
// own children until then.
TEST_F(LineArcChainTest, AChainWhoseArcCannotBeMadeFailsAndKeepsNoChild) {
  host::FailCall("ZCoCreateInstance " + GuidToString(catalogue::CLSID_SkArcCmd), E_OUTOFMEMORY);
  EXPECT_EQ(Initialize(), E_OUTOFMEMORY);
  chain_ = {};
  EXPECT_EQ(StandInChild::alive, 0);
}

// Keys lists each usable letter in upper then lower case, the line's pair first. When both texts
// give A the list is "AaAa", yet ChildFor('a') answers with the arc. The text "\xC3\x9F" is one
// character in two bytes, so its letter is off and only "Aa" remains.
TEST(ChainLetters, EachLetterInBothCasesAndAnUnusableOneOff) {
  struct Case {
    const char* meaning;
    const char* lineText;
    const char* arcText;
    std::string keys;
    ChainLetters::Child forLowerA;
    ChainLetters::Child forUpperL;
  };
  const Case cases[] = {
      {"one letter each", "L", "a", "LlAa", ChainLetters::kArc, ChainLetters::kLine},
      {"only the first character counts", "Line", "Arc", "LlAa", ChainLetters::kArc, ChainLetters::kLine},
      {"a missing text turns its letter off", "L", "", "Ll", ChainLetters::kNone, ChainLetters::kLine},
      {"a blank is no letter", " ", "A", "Aa", ChainLetters::kArc, ChainLetters::kNone},
      {"a character of several bytes is no letter", "\xC3\x9F", "A", "Aa", ChainLetters::kArc, ChainLetters::kNone},
      {"one letter for both: the arc wins", "a", "A", "AaAa", ChainLetters::kArc, ChainLetters::kNone},
  };
  for (const Case& each : cases) {
    const ChainLetters letters(each.lineText, each.arcText);
    EXPECT_EQ(letters.Keys(), each.keys) << each.meaning;
    EXPECT_EQ(letters.ChildFor('a'), each.forLowerA) << each.meaning;
    EXPECT_EQ(letters.ChildFor('L'), each.forUpperL) << each.meaning;
  }
}

}  // namespace
