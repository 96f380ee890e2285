// What a driving command reaches through the placement base's interfaces:
// the settings IZPlaceControl stores, the listener it keeps without a
// reference, and the points IZDynamicPoint leaves to the subclasses.
#include <gtest/gtest.h>

#include <functional>

#include "tests/framework/place_fixture.h"

namespace {

using Settings = ScriptedPlace::Settings;

TEST_F(PlaceTest, APlacementCommandAnswersBothInterfacesOfItsOwn) {
  auto control = host::QueryPtr<IZPlaceControl>(command());
  auto points = host::QueryPtr<IZDynamicPoint>(command());
  ASSERT_TRUE(control);
  ASSERT_TRUE(points);
  // The query and the direct accessor have to give the same pointer, which lets the other tests
  // use the accessor in place of a query.
  EXPECT_EQ(control.Get(), command_->PlaceControlInterface());
  EXPECT_EQ(points.Get(), command_->DynamicPointInterface());
}

TEST_F(PlaceTest, EachSettingOfTheDriverLandsInItsOwnField) {
  // The order is that of the Settings fields: style ribbon, command ribbon, prompts, stroke,
  // attach, ribbon given, prompts given.
  const Settings defaults{1, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(command_->settings(), defaults);
  const int kinds[] = {0, 1};
  // Kinds and control ids are parallel arrays, and their two entries match the count of 2 passed
  // with them.
  const int ids[] = {1571, 1570};
  struct Case {
    const char* meaning;
    std::function<HRESULT(IZPlaceControl*)> call;
    Settings expected;
  };
  const Case cases[] = {
      {"no ribbons", [](IZPlaceControl* c) { return c->SetRibbonOptions(0, 0); }, {0, 0, 1, 1, 1, 0, 0}},
      {"only the command ribbon", [](IZPlaceControl* c) { return c->SetRibbonOptions(0, 1); }, {0, 1, 1, 1, 1, 0, 0}},
      {"no prompts", [](IZPlaceControl* c) { return c->EnablePrompts(0); }, {1, 1, 0, 1, 1, 0, 0}},
      {"no strokes", [](IZPlaceControl* c) { return c->EnableStroke(0); }, {1, 1, 1, 0, 1, 0, 0}},
      {"no relationships", [](IZPlaceControl* c) { return c->EnableRelationships(0); }, {1, 1, 1, 1, 0, 0, 0}},
      {"a ribbon given", [&](IZPlaceControl* c) { return c->SetRibbonTemplate(nullptr, nullptr, 6024, 2, kinds, ids); },
       {1, 1, 1, 1, 1, 1, 0}},
      {"prompts given", [&](IZPlaceControl* c) { return c->SetPromptIds(2, ids); }, {1, 1, 1, 1, 1, 0, 1}},
  };
  for (const Case& each : cases) {
    // Each case gets a new command, so it starts from the defaults and one case's setting cannot
    // show up in the next.
    auto* place = new ScriptedPlace(&log_);
    EXPECT_EQ(each.call(place->PlaceControlInterface()), S_OK) << each.meaning;
    // Comparing the whole struct also catches a setter that changes a neighbouring field. Turning
    // relationships off, for instance, has to clear attach and leave the other six as they were.
    EXPECT_EQ(place->settings(), each.expected) << each.meaning;
    // This is the reference the object was created with; it is given back through the command
    // interface, as the fixture does with its own command.
    place->CommandInterface()->Release();
  }
}

TEST_F(PlaceTest, TheRibbonDocumentADriverGaveIsHeldUntilTheCommandGoes) {
  auto first = host::ComPtr<StandInElement>::Adopt(StandInElement::Create());
  auto second = host::ComPtr<StandInElement>::Adopt(StandInElement::Create());
  const int kinds[] = {0};
  const int ids[] = {1571};
  IZPlaceControl* control = command_->PlaceControlInterface();
  ASSERT_EQ(control->SetRibbonTemplate(first->Unknown(), nullptr, 6024, 1, kinds, ids), S_OK);
  // A second template replaces the first, so the command has to drop its reference to the old
  // document as it takes the new one.
  ASSERT_EQ(control->SetRibbonTemplate(second->Unknown(), nullptr, 6024, 1, kinds, ids), S_OK);
  EXPECT_EQ(command_->ribbonDocument(), second->Unknown());
  // The test's own references have to go first, or they would hide whether the command holds one.
  // Of the two elements alive, the second is left.
  first = {};
  second = {};
  EXPECT_EQ(StandInElement::alive, 1) << "the first let go, the second held";
  command()->Release();
  // The command has just been released, and TearDown would release it again if this pointer were
  // not cleared.
  command_ = nullptr;
  EXPECT_EQ(StandInElement::alive, 0);
}

TEST_F(PlaceTest, TheBaseTakesPointsAndConnectionsWithoutDoingAnything) {
  IZPlaceControl* control = command_->PlaceControlInterface();
  EXPECT_EQ(control->InputPoint(0, 1.0, 2.0), S_OK);
  EXPECT_EQ(control->SetStartConnection(nullptr, 1.0, 2.0, 1), S_OK);
  // An empty log shows that neither call ran one of the scripted hooks.
  EXPECT_TRUE(log_.empty());
}

TEST_F(PlaceTest, TheListenerIsKeptWithoutAReferenceHoweverOftenItIsSet) {
  auto site = host::ComPtr<StandInSite>::Adopt(new StandInSite(&log_));
  IZPlaceControl* control = command_->PlaceControlInterface();
  EXPECT_EQ(control->SetListener(site.Get()), S_OK);
  EXPECT_EQ(control->SetListener(site.Get()), S_OK);
  EXPECT_EQ(command_->listener(), site.Get());
  site->AddRef();
  // Release returns the count that remains: one from the creation, two after AddRef, one again
  // here. A reference taken by either SetListener call would make it higher.
  EXPECT_EQ(site->Release(), 1u) << "the child must not keep its driver alive";
  // The site dies with this test while the command lives until TearDown, so the pointer it holds
  // without a reference is cleared here.
  EXPECT_EQ(control->SetListener(nullptr), S_OK);
  EXPECT_EQ(command_->listener(), nullptr);
}

TEST_F(PlaceTest, DynamicPointsAreTheSubclasssAndTheCountIsNoOnes) {
  IZDynamicPoint* points = command_->DynamicPointInterface();
  LONG count = -1;
  EXPECT_EQ(points->GetCount(&count), E_NOTIMPL);
  Point3d point{};
  LONG flags = 0;
  // An arbitrary non-zero start value lets the check below show that the call left the word
  // untouched.
  LONG state = 7;
  EXPECT_EQ(points->GetPoint(5, &point, &flags, &state), E_NOTIMPL);
  EXPECT_EQ(state, 7) << "the state word is not passed on";
  EXPECT_EQ(points->SetPoint(5, &point), E_NOTIMPL);
}

}  // namespace
