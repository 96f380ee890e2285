// A scripted modify command for the tests of the modify bases: every hook it
// fills in notes its call and can be told to fail, and a select tool
// stand-in runs in the command manager, noting the notifications the
// command sends it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modify/sk_modify.h"
#include "framework/module/locale_instance.h"
#include "host/zassoc/engine.h"
#include "tests/framework/command_fixture.h"
#include "tests/framework/scripted_hooks.h"

class ScriptedModify : public SkModify, public ScriptedHooks {
 public:
  explicit ScriptedModify(CallLog* log) : ScriptedHooks(log) {}

  void GetResourceInstance(HINSTANCE* instance) override { GetLocaleResourceInstance(instance); }
  HRESULT LoadFromSelection() override { return Note("LoadFromSelection"); }
  // As the modify commands restart.
  HRESULT Reset() override {
    const HRESULT result = Note("Reset");
    return FAILED(result) ? result : ResetState();
  }
  HRESULT ReleaseSelection() override { return Note("ReleaseSelection"); }
  HRESULT ResetInference() override {
    const HRESULT result = Note("ResetInference");
    return FAILED(result) ? result : SkModify::ResetInference();
  }
  HRESULT Recompute() override {
    const HRESULT result = Note("Recompute");
    return FAILED(result) ? result : SkModify::Recompute();
  }
  HRESULT ClearPrompt() override {
    const HRESULT result = Note("ClearPrompt");
    return FAILED(result) ? result : SkModify::ClearPrompt();
  }

  // Step, drag and key state as a subclass leaves it in the middle of an edit.
  void DirtyState() {
    statePointer_ = this;
    stepState_[0] = stepState_[1] = 1;
    dragState_[0] = dragState_[1] = 1;
    refreshPending_ = shiftDown_ = ctrlDown_ = 1;
  }
  bool StateIsClear() const {
    return statePointer_ == nullptr && stepState_[0] == 0 && stepState_[1] == 0 && dragState_[0] == 0 &&
           dragState_[1] == 0 && refreshPending_ == 0 && shiftDown_ == 0 && ctrlDown_ == 0;
  }
  int shiftDown() const { return shiftDown_; }
  int ctrlDown() const { return ctrlDown_; }
  double intentZone() const { return intentZone_; }

};

// The running command that the modify command's notifications reach.
class SelectToolStandIn : public ZMsgTarget {
 public:
  explicit SelectToolStandIn(CallLog* log) : log_(log) {}
  HRESULT WindowMessage(IZDocument*, IZView*, UINT message, WPARAM wParam, LPARAM, LRESULT* result) override {
    log_->push_back("select tool: " + std::to_string(message) + " " + std::to_string(wParam));
    if (result != nullptr) *result = 0;
    return S_OK;
  }

 private:
  CallLog* log_;
};

class ModifyTest : public CommandTest<ScriptedModify> {
 protected:
  ModifyTest() : CommandTest("Modify") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandTest::SetUp());
    auto* tool = new SelectToolStandIn(&toolLog_);
    ASSERT_EQ(application_->commands().Start(tool->CommandInterface(), "Select", ""), S_OK);
    tool->CommandInterface()->Release();
    command_ = new ScriptedModify(&log_);
  }

  static int StepsOpen() { return host::AssocCounts().stepsOpen; }
  static int Recomputes() { return host::AssocCounts().recomputesRun; }

  CallLog toolLog_;
};
