// FormatPainterCmd: copies the look of the one selected element (the
// source) onto the elements the user then picks, one by a click or many by
// a fence; at the end the selection is the source again.
#pragma once

#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/command/sk_msg_target.h"
#include "framework/display/display_elements.h"
#include "framework/preferences/relation_prefs.h"
#include "host/elements/iz_element_style.h"
#include "host/textkit/user_text.h"

// The look a target takes from the source.
struct PaintedLook {
  BSTR styleName = nullptr;  // owned
  COLORREF color = 0;
  double width = 0.0;
  SHORT dashType = 0;
  std::vector<double> dashLengths;
};

class FormatPainterCmd : public SkMsgTarget {
  DECLARE_DYNCREATE(FormatPainterCmd)

 public:
  ~FormatPainterCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // Each selected element takes the source's look, announced first; then
  // the selection is emptied and one recompute runs.
  HRESULT PaintSelection();

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnRButtonUp(UINT flags, POINT point);
  void OnModeClicked();
  DECLARE_MESSAGE_MAP()

 private:
  enum Text { kCaption, kPromptMode0, kPromptMode1, kNothingSelected, kSeveralSelected, kTextCount };

  HRESULT TakeSource();
  HRESULT ShowMode();
  // The fence between the press and the corner, drawn or erased (XOR).
  HRESULT DrawFence();
  HRESULT CollectTargets(POINT release);
  HRESULT PaintOne(IUnknown* element);
  void ReleaseSource();
  void StopSelf();

  GUserText texts_[kTextCount];
  POINT last_{-1, -1};
  POINT press_{0, 0};
  POINT corner_{0, 0};
  PaintedLook look_;
  InterfaceHolder<IUnknown> source_;
  InterfaceHolder<IZElementStyle> sourceStyle_;
  int fenceShown_ = 0;
  int dragging_ = 0;
  int mode_ = 0;
  ZHiliteElement targets_;
  COLORREF fenceBase_ = 0;
  SkRelationPrefs prefs_;
};
