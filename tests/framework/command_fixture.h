// The application a command test runs in and the test's command object, with
// a teardown that leaves no key hook, injected failure or key state to the
// next test.
#pragma once

#include <gtest/gtest.h>

#include "framework/command/key_hooks.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "platform/win32/input.h"
#include "tests/framework/scripted_hooks.h"

// The derived fixture makes command_ in its SetUp, after this one's.
template <class Command>
class CommandTest : public ::testing::Test {
 protected:
  // name: what the command is initialised as.
  explicit CommandTest(const char* name) : name_(name) {}

  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
  }
  void TearDown() override {
    if (command_ != nullptr) command()->Release();
    application_->Shutdown();
    SetEscapeKeyHook(0, nullptr);
    SetDeleteKeyHook(0, nullptr);
    host::ClearInjectedFailures();
    platform::ResetInputState();
  }

  IZCommand* command() { return command_->CommandInterface(); }
  // In the application's document and view.
  void Initialize() {
    ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), name_), S_OK);
  }
  // Initialised and activated as the master service command starts it, with
  // the calls of the start left out of the log.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(Initialize());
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
  Command* command_ = nullptr;
  CallLog log_;

 private:
  const char* name_;
};
