// The style ribbon's choices applied by a modify command to every selected
// element: a colour, a weight, a style by name, the choices this base only
// announces, an empty selection, and a selection it cannot restyle.
#include <gtest/gtest.h>

#include <vector>

#include "framework/create/create_elements.h"
#include "framework/ribbon/sk_ribbon.h"
#include "host/control/dash_style.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_element_style.h"
#include "host/styles/style_manager.h"
#include "tests/framework/modify_fixture.h"
#include "tests/framework/trim_fixture.h"

namespace {

// Puts two horizontal lines, at y 10 and y 20, into the document and the select set. They are
// added after Start, so a style choice has to work on the selection as it stands when the message
// arrives, not as it was at activation.
class ModifyStyleTest : public ModifyTest {
 protected:
  void SetUp() override {
    ModifyTest::SetUp();
    Start();
    for (const double y : {10.0, 20.0}) {
      Line2d line{};
      ASSERT_EQ(CreateLine2dFromPoints(&line, {0, y}, {40, y}), 0);
      host::ComPtr<IUnknown> element;
      ASSERT_EQ(HCreateLine2d(nullptr, &line, nullptr, element.Out(), 0), S_OK);
      // The style interfaces are kept here so that the looks can be read back from the elements
      // directly, even after the select set has changed.
      lines_.push_back(host::QueryPtr<IZElementStyle>(element.Get()));
      ASSERT_TRUE(lines_.back());
      ASSERT_EQ(SelectSet()->Add(element.Get()), S_OK);
    }
  }
  host::ComPtr<IZSelectSet> SelectSet() {
    host::ComPtr<IUnknown> selectSet;
    EXPECT_EQ(application_->GetActiveSelectSet(selectSet.Out()), S_OK);
    return host::QueryPtr<IZSelectSet>(selectSet.Get());
  }
  std::vector<COLORREF> Colours() {
    std::vector<COLORREF> colours;
    for (const auto& line : lines_) {
      COLORREF colour = 0;
      line->GetColor(&colour);
      colours.push_back(colour);
    }
    return colours;
  }
  std::vector<double> Widths() {
    std::vector<double> widths;
    for (const auto& line : lines_) {
      double width = 0.0;
      line->GetWidth(&width);
      widths.push_back(width);
    }
    return widths;
  }
  // The lParam is the address of the name pointer, not the text itself. A null name therefore
  // still arrives as a valid address, which differs from a message with no value at all.
  LRESULT ChooseName(const char* name) { return Send(kStyleNameChosenMessage, 0, reinterpret_cast<LPARAM>(&name)); }

  std::vector<host::ComPtr<IZElementStyle>> lines_;
};

// Two elements change but the count rises by one: the recompute follows the whole walk, not each
// element.
TEST_F(ModifyStyleTest, AChosenColourRecoloursEverySelectedElementWithOneRecompute) {
  const int before = Recomputes();
  EXPECT_EQ(Send(kStyleColourChosenMessage, 0, 0x00AA33), 0);
  EXPECT_EQ(Colours(), (std::vector<COLORREF>{0x00AA33, 0x00AA33}));
  EXPECT_EQ(Recomputes(), before + 1);
}

TEST_F(ModifyStyleTest, AChosenWeightGoesToEverySelectedElement) {
  // The message carries the weight's address, so the variable must live until Send returns. An
  // lParam of zero means there is no value to read and is answered with E_POINTER.
  const double weight = 0.7;
  EXPECT_EQ(Send(kStyleWeightChosenMessage, 0, reinterpret_cast<LPARAM>(&weight)), 0);
  EXPECT_EQ(Widths(), (std::vector<double>{0.7, 0.7}));
  EXPECT_EQ(Send(kStyleWeightChosenMessage, 0, 0), E_POINTER) << "a weight message without its value";
}

TEST_F(ModifyStyleTest, AChosenLineStyleGoesToEverySelectedElement) {
  const tagDashStyleStr dashed = StandardDashStyles()[2];
  EXPECT_EQ(Send(kStyleDashChosenMessage, 0, reinterpret_cast<LPARAM>(&dashed)), 0);
  for (const auto& line : lines_) {
    SHORT type = 0;
    line->GetDashType(&type);
    EXPECT_EQ(type, dashed.type);
  }
  EXPECT_EQ(Send(kStyleDashChosenMessage, 0, 0), E_POINTER) << "a line style message without its value";
}

TEST_F(ModifyStyleTest, AStyleChosenByNameGivesEverySelectedElementItsLookBack) {
  const std::vector<COLORREF> normal = Colours();
  Send(kStyleColourChosenMessage, 0, 0x123456);
  // Without a real change of colour first, the later comparison with the normal look would prove
  // nothing.
  ASSERT_NE(Colours(), normal);
  // Counted after the colour change, whose own recompute must not be included.
  const int before = Recomputes();
  EXPECT_EQ(ChooseName(host::kDefaultLineStyleName), 0);
  EXPECT_EQ(Colours(), normal);
  EXPECT_EQ(Recomputes(), before + 1);
}

// The recompute runs even though the name is refused, while the caller still gets the refusal as
// the answer.
TEST_F(ModifyStyleTest, AStyleNameTheDocumentLacksIsRefusedAndTheSelectionStillRecomputed) {
  const int before = Recomputes();
  EXPECT_EQ(ChooseName("No such style"), E_INVALIDARG);
  EXPECT_EQ(Recomputes(), before + 1);
  EXPECT_EQ(ChooseName(nullptr), 0) << "no name: nothing to apply";
}

TEST_F(ModifyStyleTest, TheChoicesThisBaseOnlyAnnounceChangeNothing) {
  const std::vector<COLORREF> colours = Colours();
  const std::vector<double> widths = Widths();
  for (const UINT message : {0x10E8u, 0x10E9u, 0x10EAu}) {
    // Read inside the loop, so that each message is held to exactly one recompute of its own. The
    // looks are compared once, after all three.
    const int before = Recomputes();
    EXPECT_EQ(Send(message, 0, 0), 0) << std::hex << message;
    EXPECT_EQ(Recomputes(), before + 1) << std::hex << message;
  }
  EXPECT_EQ(Colours(), colours);
  EXPECT_EQ(Widths(), widths);
}

TEST_F(ModifyStyleTest, WithNothingSelectedEveryChoiceRecomputesOnceAndAnswersZero) {
  ASSERT_EQ(SelectSet()->RemoveAll(), S_OK);
  const double weight = 0.5;
  // The two arrays run in step: values[i] is the lParam sent with messages[i]. The colour is
  // passed by value and the weight by address, so reordering one array means reordering the other.
  const LPARAM values[] = {0x00FF00, reinterpret_cast<LPARAM>(&weight), 0, 0, 0, 0};
  const UINT messages[] = {0x10E5, 0x10E7, 0x10E6, 0x10E8, 0x10E9, 0x10EA};
  for (std::size_t i = 0; i < std::size(messages); ++i) {
    const int before = Recomputes();
    EXPECT_EQ(Send(messages[i], 0, values[i]), 0) << std::hex << messages[i];
    EXPECT_EQ(Recomputes(), before + 1) << std::hex << messages[i];
  }
  const int before = Recomputes();
  EXPECT_EQ(ChooseName(host::kDefaultLineStyleName), 0);
  EXPECT_EQ(Recomputes(), before + 1);
}

// The object without a style is added after the two lines, so the walk restyles both before it
// fails. Nothing is rolled back: the colours stay changed, which is why the recompute is needed
// although the answer is E_NOINTERFACE.
TEST_F(ModifyStyleTest, AnObjectWithoutAStyleEndsTheWalkButWhatWasRecolouredIsRecomputed) {
  auto plain = host::ComPtr<IUnknown>::Adopt(CountedStandIn::Create()->Unknown());
  ASSERT_EQ(SelectSet()->Add(plain.Get()), S_OK);
  const int before = Recomputes();
  EXPECT_EQ(Send(kStyleColourChosenMessage, 0, 0x0000AA), E_NOINTERFACE);
  EXPECT_EQ(Colours(), (std::vector<COLORREF>{0x0000AA, 0x0000AA})) << "the elements before it are restyled";
  EXPECT_EQ(Recomputes(), before + 1);
  SelectSet()->RemoveAll();
}

}  // namespace
