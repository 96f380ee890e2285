// LinePickCommand: the picking that the associative copy and the reference
// axis commands share. It highlights the line under the pointer, shows after
// a pause whether several elements lie there, offers the candidate bar, and
// hands the picked line to the command's action.
#pragma once

#include "framework/command/msg_target.h"
#include "framework/display/display_elements.h"
#include "framework/locate/sk_pick_selector.h"
#include "framework/preferences/relation_prefs.h"
#include "host/comkit/com_object.h"

class LinePickCommand : public ZMsgTarget {
  DECLARE_DYNAMIC(LinePickCommand)

 public:
  ~LinePickCommand() override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  virtual HRESULT LoadPrompt();

  // The cursor of a pause over several candidates in the tolerance zone (3 to 12).
  static int PauseCursorId(LONG zone);

 protected:
  explicit LinePickCommand(int promptId) : promptId_(promptId) {}
  // What the command does with the picked line (held in pickedLine_).
  virtual HRESULT ActOnLine() = 0;

  host::ComPtr<IUnknown> pickedLine_;

  DECLARE_MESSAGE_MAP()

 private:
  void OnLButtonUp(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnTimer(UINT_PTR id);
  LRESULT OnListHighlight(WPARAM item, LPARAM);
  LRESULT OnListChoice(WPARAM item, LPARAM);
  // The picked line is let go whatever the action answered.
  HRESULT RunAction(IUnknown* line);

  int promptId_;
  GUserText prompt_;
  ZHiliteElement highlight_;
  ZSelectedElement selected_;
  SkPickSelector selector_;
  SkRelationPrefs relationPrefs_;
  LONG zone_ = 3;
  int commandCursor_ = 0;
  int severalShown_ = 0;
  POINT last_{-1, -1};
  int listItem_ = 0;
};
