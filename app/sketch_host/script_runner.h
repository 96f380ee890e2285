// Carries out script statements as a person at the host would: each
// statement becomes the window messages and key presses it stands for.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/sketch_host/dialog_driver.h"
#include "app/sketch_host/script.h"
#include "host/application/application.h"
#include "platform/com/dispatch.h"

namespace sketch_host {

// A whole number written out in full, nothing else on the word.
bool ParseWholeNumber(const std::string& text, long long* value);

// A check box, radio button or state button keeps a state; any other button
// is only pressed.
bool KeepsCheckState(HWND button);
// A click on the button as from the mouse: press and release.
void ClickButton(HWND button);

// The typed text's characters, as the keyboard gives them one by one, to
// the window with the focus (field when none has it).
void TypeCharacters(const std::string& text, HWND field);

// The text of a statement after its first `count` words, as typed.
std::string AfterWords(const std::string& rest, std::size_t count);

class ScriptRunner {
 public:
  explicit ScriptRunner(host::Application& application);

  // Empty on success, else the reason the statement was refused.
  std::string Execute(const Statement& statement);
  // The end of the script: the running command ends as by closing the
  // document window, so that nothing it was still placing is saved.
  void Finish();

 private:
  using Handler = std::string (ScriptRunner::*)(const Statement&);
  struct Verb {
    Handler handler;
    std::size_t minWords;
    std::size_t maxWords;
    const char* usage;
  };
  static const std::map<std::string, Verb>& Verbs();

  std::string View(const Statement& statement);
  std::string Run(const Statement& statement);
  std::string Move(const Statement& statement);
  std::string Down(const Statement& statement);
  std::string Up(const Statement& statement);
  std::string Click(const Statement& statement);
  std::string RightClick(const Statement& statement);
  // In pointer_gestures.cpp: several messages for one statement.
  std::string DoubleClick(const Statement& statement);
  std::string Drag(const Statement& statement);
  std::string Stroke(const Statement& statement);
  std::string Key(const Statement& statement);
  // The rest of the line, one character message a character, to the focus.
  std::string Type(const Statement& statement);
  std::string Hold(const Statement& statement);
  std::string Release(const Statement& statement);
  std::string Wait(const Statement& statement);
  std::string Select(const Statement& statement);
  std::string Deselect(const Statement& statement);
  std::string Pref(const Statement& statement);
  // In ribbon_input.cpp: typing into a field of the shown command ribbon.
  std::string KeyIn(const Statement& statement);
  std::string Withdraw(const Statement& statement);
  std::string Press(const Statement& statement);
  // A list entry of a shown ribbon's combo box picked by its text, or an
  // entry of a drop-down button's picker (in dropdown_choices.cpp).
  std::string Choose(const Statement& statement);
  std::string ChooseInDropdown(HWND button, const Statement& statement);
  // In candidate_input.cpp: a button of the shown candidate bar.
  std::string Candidate(const Statement& statement);
  std::string Import(const Statement& statement);
  std::string Export(const Statement& statement);
  // In part_features.cpp: the host's feature command on a base plane.
  std::string Feature(const Statement& statement);
  // In host_answers.cpp: the next message box's and pop-up menu's answers,
  // registry settings.
  std::string Answer(const Statement& statement);
  std::string Popup(const Statement& statement);
  std::string Registry(const Statement& statement);
  // In menu_commands.cpp: a menu command sent to the running command, text
  // put on the clipboard by another program, a started program closed.
  std::string MenuCommand(const Statement& statement);
  std::string Clipboard(const Statement& statement);
  std::string EndProgram(const Statement& statement);
  // In menu_state.cpp: a toggle command's menu entry state.
  std::string MenuState(const Statement& statement);
  std::string Printer(const Statement& statement);
  // In dialog_statements.cpp: a step queued for the next modal dialog.
  std::string Dialog(const Statement& statement);
  // In automation_calls.cpp: a member called by name; the object it names.
  std::string Invoke(const Statement& statement);
  std::string InvokeTarget(const std::string& name, host::ComPtr<IUnknown>* object);

  // The statement's point in view pixels, or the reason it is not one.
  std::string PointOf(const Statement& statement, POINT* pixel) const;
  std::string PointAt(const std::string& x, const std::string& y, bool pixels, POINT* pixel) const;
  void SendMouse(UINT message, POINT pixel);
  void PressKey(int virtualKey, bool down);
  WPARAM MouseFlags() const;

  host::Application& application_;
  bool leftDown_ = false;
  bool rightDown_ = false;
  // Objects the script keeps by name (invoke ... as NAME).
  std::map<std::string, host::ComPtr<IDispatch>> kept_;
  ScriptDialogDriver dialogs_;
  // The feature the last feature statement made (invoke feature ...).
  host::ComPtr<IUnknown> lastFeature_;
};

}  // namespace sketch_host
