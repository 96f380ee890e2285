// A scripted trim-family command for the tests of the trim base: the test
// says whether the picks are ready and solvable, every hook notes its call
// and can be told to fail, and the preview is a counted stand-in element.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/command/key_hooks.h"
#include "framework/module/locale_instance.h"
#include "framework/trim/sk_trim_msg_target.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "host/zassoc/engine.h"
#include "host/zengine/application.h"
#include "platform/win32/input.h"
#include "tests/framework/scripted_hooks.h"

// An object that counts how many of its kind are alive.
class CountedStandIn final : public host::ComObject<IUnknown> {
 public:
  static inline int alive = 0;
  static CountedStandIn* Create() { return new CountedStandIn; }

 private:
  CountedStandIn() { ++alive; }
  ~CountedStandIn() override { --alive; }
};

class ScriptedTrim : public SkTrimMsgTarget, public ScriptedHooks {
 public:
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
  int CanSolve(int givenReady) override {
    log_->push_back("CanSolve(" + std::to_string(givenReady) + ")");
    return solvable;
  }
  HRESULT Preview() override {
    const HRESULT result = Note("Preview");
    if (SUCCEEDED(result)) previewElement_ = CountedStandIn::Create()->Unknown();
    return result;
  }
  HRESULT ReleasePreview() override {
    const HRESULT result = Note("ReleasePreview");
    if (SUCCEEDED(result)) ReleaseInterface(previewElement_);
    return result;
  }
  HRESULT SolveFromValues() override { return Note("SolveFromValues"); }
  HRESULT Commit() override { return Note("Commit"); }
  HRESULT ContinueStep() override { return Note("ContinueStep"); }
  HRESULT AfterCommit() override { return Note("AfterCommit"); }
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

class TrimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    command_ = new ScriptedTrim(&log_);
  }
  void TearDown() override {
    if (command_ != nullptr) command()->Release();
    application_->Shutdown();
    SetEscapeKeyHook(0, nullptr);
    host::ClearInjectedFailures();
    platform::ResetInputState();
    EXPECT_EQ(CountedStandIn::alive, 0) << "a preview or picked element was left behind";
  }

  IZCommand* command() { return command_->CommandInterface(); }
  void Initialize() {
    ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Trim"),
              S_OK);
  }
  void Start() {
    Initialize();
    ASSERT_EQ(command()->Activate(3), S_OK);
    log_.clear();
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT answer = 0;
    EXPECT_EQ(command()->WindowMessage(&application_->document(), &application_->view(), message, wParam, lParam,
                                       &answer),
              S_OK);
    return answer;
  }

  host::ComPtr<host::Application> application_;
  ScriptedTrim* command_ = nullptr;
  CallLog log_;
};
