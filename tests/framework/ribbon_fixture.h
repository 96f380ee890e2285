// A command that writes down what its ribbon passes on to it, and a ribbon of
// the test template (four unit fields, a plain edit, a combo box, buttons)
// shown in the main frame's ribbon bar.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/command/msg_target.h"
#include "framework/ribbon/z_ribbon.h"
#include "tests/host/control_fixture.h"

struct OwnerMessage {
  UINT message;
  WPARAM wParam;
  friend bool operator==(const OwnerMessage&, const OwnerMessage&) = default;
};

class RecordingCommand : public ZMsgTarget {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    received.push_back({message, wParam});
    return message == WM_KEYDOWN && wParam == keyTaken ? 1 : 0;
  }
  bool Received(UINT message, WPARAM wParam) const {
    return std::find(received.begin(), received.end(), OwnerMessage{message, wParam}) != received.end();
  }
  int Count(UINT message) const {
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [message](const OwnerMessage& m) { return m.message == message; }));
  }

  std::vector<OwnerMessage> received;
  WPARAM keyTaken = 0;  // a key the command takes for itself
};

class RibbonFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    owner_ = new RecordingCommand;
    ribbon_ = std::make_unique<ZRibbon>(nullptr, owner_, 7001, resources_, nullptr);
  }
  void TearDown() override {
    ribbon_.reset();
    if (owner_ != nullptr) owner_->CommandInterface()->Release();
    ControlFixture::TearDown();
  }
  HWND Field(int id) const { return ribbon_->GetDlgItem(id); }

  RecordingCommand* owner_ = nullptr;
  std::unique_ptr<ZRibbon> ribbon_;
};
