// SkFillCmd: the fill command ("Fill_Command"). A click on a closed element
// gives it the fill style; a click into an area bounded by several elements
// creates a boundary over the region found there, which follows the
// elements that bound it.
#pragma once

#include <memory>

#include "framework/command/sk_msg_target.h"
#include "framework/locate/sk_pick_selector.h"
#include "host/comkit/com_object.h"
#include "host/textkit/user_text.h"

class ZRibbon;
class SkRibbon;

class SkFillCmd : public SkMsgTarget {
  DECLARE_DYNCREATE(SkFillCmd)

 public:
  SkFillCmd();
  ~SkFillCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // Blue, as a COLORREF.
  static constexpr COLORREF kFillColour = 0x00FF0000;

 private:
  void OnMouseMove(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnTimer(UINT_PTR id);
  LRESULT OnListItemHighlight(WPARAM item, LPARAM);
  LRESULT OnListItemChosen(WPARAM item, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The pick filter: closed elements only.
  static int AcceptClosedElement(void* command, IUnknown* element);
  // The fill and area symbologies, made and filed in the document on the
  // first fill.
  HRESULT MakeSymbologies();
  HRESULT RestyleElement(IUnknown* element);
  HRESULT FillRegionAt(POINT point);
  void ShowFillPrompt();

  GUserText prompt_;
  // Built as the command's own and never shown.
  std::unique_ptr<SkRibbon> hiddenStyleRibbon_;
  std::unique_ptr<ZRibbon> hiddenSections_[2];
  host::ComPtr<IUnknown> fillSymbology_;
  host::ComPtr<IUnknown> areaSymbology_;  // for regions with holes
  host::ComPtr<IUnknown> lastBoundary_;
  SkPickSelector picker_;
  int zone_ = 3;
  int cursorId_ = 0;
  int candidatesCursorId_ = 0;
  bool cursorChanged_ = false;
  UINT lastFlags_ = 0;
  POINT lastPoint_{-1, -1};
};
