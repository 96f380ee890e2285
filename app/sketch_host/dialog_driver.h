// The person at the host's modal dialogs: the dialog statements queued for
// the next modal dialog or property sheet, played once it is initialised,
// and what the dialog shows written to the log.
#pragma once

#include <deque>
#include <string>

#include "platform/mfc/dialog.h"

namespace sketch_host {

class ScriptDialogDriver : public platform::ModalDriver {
 public:
  enum class StepKind { kSet, kPress, kPage };
  struct Step {
    StepKind kind;
    int target;         // a control or button id, or the page
    std::string value;  // what kSet puts in the control
  };

  // Answers every modal dialog while it lives.
  ScriptDialogDriver();
  ~ScriptDialogDriver() override;
  ScriptDialogDriver(const ScriptDialogDriver&) = delete;
  ScriptDialogDriver& operator=(const ScriptDialogDriver&) = delete;

  void Queue(Step step) { queued_.push_back(std::move(step)); }
  // On a modeless dialog that is shown now.
  void PlayNow(platform::ModalWindow& window, const Step& step) { Play(window, step); }

  void Opened(platform::ModalWindow& window, int page) override;
  void Drive(platform::ModalWindow& window) override;
  void PageShown(HWND page, UINT templateId) override;
  void PageTaken(HWND page, UINT templateId) override;
  void Closed(platform::ModalWindow& window, int button) override;

 private:
  void Play(platform::ModalWindow& window, const Step& step);

  // Steps that a dialog closed before reaching wait for the next one.
  std::deque<Step> queued_;
};

}  // namespace sketch_host
