// A scripted trim-family command for the tests of the trim base: the test
// says whether the picks are ready and solvable, every hook notes its call
// and can be told to fail, and the preview is a counted stand-in element.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/locale_instance.h"
#include "framework/trim/sk_trim_msg_target.h"
#include "host/comkit/com_object.h"
#include "host/zassoc/engine.h"
#include "tests/framework/command_fixture.h"
#include "tests/framework/scripted_hooks.h"

// An object that counts how many of its kind are alive.
class CountedStandIn final : public host::ComObject<IUnknown> {
 public:
  // One counter is shared by the whole test program. The constructor raises it and the destructor
  // lowers it, so a reference leaked in one test keeps it above zero in the tests that follow.
  static inline int alive = 0;
  static CountedStandIn* Create() { return new CountedStandIn; }

 private:
  // Construction and destruction are private, so an instance comes from Create and goes when its
  // last reference is released; it cannot live on the stack or be deleted from outside.
  CountedStandIn() { ++alive; }
  ~CountedStandIn() override { --alive; }
};

class ScriptedTrim : public SkTrimMsgTarget, public ScriptedHooks {
 public:
  // Restart already dispatches to the overrides here and logs itself and ClearLocated. Clearing
  // the log last lets each test compare against an empty start.
  explicit ScriptedTrim(CallLog* log) : ScriptedHooks(log) {
    InitDefaults();
    Restart();
    log_->clear();
  }

  void GetResourceInstance(HINSTANCE* instance) override { GetLocaleResourceInstance(instance); }
  int IsReady() override {
    log_->push_back("IsReady");
    return ready;
  }
  // The argument goes into the log so that a test can check that IsReady's answer was handed on:
  // ready = 1 gives "CanSolve(1)".
  int CanSolve(int givenReady) override {
    log_->push_back("CanSolve(" + std::to_string(givenReady) + ")");
    return solvable;
  }
  // A scripted failure leaves no element behind, but S_FALSE counts as success and creates one.
  // The pointer is overwritten without a release, so a preview already held must be released
  // first.
  HRESULT Preview() override {
    const HRESULT result = Note("Preview");
    if (SUCCEEDED(result)) previewElement_ = CountedStandIn::Create()->Unknown();
    return result;
  }
  // A scripted failure keeps the element held, as a real release that did not happen would.
  HRESULT ReleasePreview() override {
    const HRESULT result = Note("ReleasePreview");
    if (SUCCEEDED(result)) ReleaseInterface(previewElement_);
    return result;
  }
  HRESULT SolveFromValues() override { return Note("SolveFromValues"); }
  HRESULT Commit() override { return Note("Commit"); }
  HRESULT ContinueStep() override { return Note("ContinueStep"); }
  HRESULT AfterCommit() override { return Note("AfterCommit"); }
  // Note's answer is dropped, so a failure scripted for "Restart" shows in the log but does not
  // change the result, which is the base's.
  HRESULT Restart() override {
    Note("Restart");
    return SkTrimMsgTarget::Restart();
  }
  void ClearLocated() override { Note("ClearLocated"); }
  void ShowStepPrompt() override { Note("ShowStepPrompt"); }

  // What a subclass's typed values or preview test would set.
  void SetValuesEntered(int entered) { valuesEntered_ = entered; }
  void SetStepState(int first, int second) { stepState_[0] = first, stepState_[1] = second; }
  void SetStrokeUnderWay(int underWay) { strokeUnderWay_ = underWay; }
  int waitingForValues() const { return waitingForValues_; }
  int valuesEntered() const { return valuesEntered_; }
  int strokeUnderWay() const { return strokeUnderWay_; }
  bool stepStateClear() const { return stepState_[0] == 0 && stepState_[1] == 0; }
  bool hasPreview() const { return previewElement_ != nullptr; }
  LONG toleranceZone() const { return toleranceZone_; }
  LONG autoDimension() const { return autoDimension_; }
  SkStrokeCapture& capture() { return strokeCapture_; }
  const RecognizedCurve& strokeCurve() const { return strokeCurve_; }

  int ready = 0;
  int solvable = 0;
};

class TrimTest : public CommandTest<ScriptedTrim> {
 protected:
  TrimTest() : CommandTest("Trim") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandTest::SetUp());
    command_ = new ScriptedTrim(&log_);
  }
  // The count is checked after the base has torn down, because a command still alive may rightly
  // hold a preview until then.
  void TearDown() override {
    CommandTest::TearDown();
    EXPECT_EQ(CountedStandIn::alive, 0) << "a preview or picked element was left behind";
  }
};
