// SkModTxtCmd: the modify command of texts ("Modify_Text_Command"), which
// the select tool starts for selected texts. A press on a text opens it for
// typing in place; a press outside ends the edit. Sizes typed into the size
// ribbon go to every selected text.
#pragma once

#include <memory>

#include "annotation/sk_txt_ribbon.h"
#include "annotation/text_palettes.h"
#include "framework/modify/sk_modify.h"
#include "host/elements/iz_text2d.h"

// The context menu of a text being edited.
inline constexpr int kModifyTextMenu = 9112;

class SkModTxtCmd : public SkModify {
  DECLARE_DYNCREATE(SkModTxtCmd)

 public:
  SkModTxtCmd();
  ~SkModTxtCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT LoadFromSelection() override { return S_OK; }
  HRESULT Reset() override;
  // Ends an open edit and lets go of the text.
  HRESULT ReleaseSelection() override;

  IZText2d* editedText() const { return editedText_; }

 private:
  void OnRButtonUp(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnChar(UINT code, UINT repeat, UINT flags);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnCommandState(WPARAM command, LPARAM);
  void OnEditCommand(UINT command);
  void OnToggle(UINT id);
  void OnPaletteButton(UINT button) { palettes_.Open(static_cast<int>(button)); }
  void OnRadioButton(UINT button) { radios_.Click(static_cast<int>(button), editedText_ != nullptr); }
  void OnHorizontalChosen() { OnJustificationChosen(false); }
  void OnVerticalChosen() { OnJustificationChosen(true); }
  // To the text being edited, else to every selected text.
  void OnJustificationChosen(bool vertical);
  LRESULT OnValueEntered(WPARAM field, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM field, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The first text at the press, opened; false when there is none.
  HRESULT OpenTextAt(POINT point, Point2d world);
  // Commits the edit when asked, else keeps the selection; shows the sizes.
  HRESULT SyncEdit();
  // Ends the edit (committing a changed or non-empty text) and lets go.
  HRESULT EndEdit();
  HRESULT ApplySize(int slot, double value);
  // The sizes the selected texts share, each marked entered when shared.
  void GatherCommonSizes();
  SkTxtRibbon* mainRibbon() const { return mainRibbon_.get(); }

  unsigned selectionAnchor_ = 0;
  unsigned selectionEnd_ = 0;
  IZText2d* editedText_ = nullptr;  // held
  int onBorder_ = 0;
  int selecting_ = 0;
  int commitRequested_ = 0;
  std::unique_ptr<SkTxtRibbon> mainRibbon_;
  std::unique_ptr<TextSizeBar> sizeBar_;
  TextPalettes palettes_;
  TextRadioPairs radios_;
  int justificationIndex_[2] = {};  // across, down
  double sizes_[3] = {};
  int sizeEntered_[3] = {};
  int sizeRibbonShown_ = 0;
  int rememberedToggles_[5] = {};  // 1196, 1168, 1183, 1188, 1200
};
