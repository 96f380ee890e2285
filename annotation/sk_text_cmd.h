// SkTextCmd: the text command ("Text_Command"). A click or a dragged box
// places a host text, which is then typed into in place; a click outside it
// ends it and starts the next. Typed height and width make a box of that
// size follow the pointer until the click; a typed angle turns it.
#pragma once

#include <memory>

#include "annotation/sk_txt_ribbon.h"
#include "annotation/text_palettes.h"
#include "annotation/text_target.h"
#include "host/curves2d/curve_records.h"

class SkTextCmd : public TextTarget {
  DECLARE_DYNCREATE(SkTextCmd)

 public:
  SkTextCmd();
  ~SkTextCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  void InitMembers() override;
  HRESULT Restart() override;

 private:
  void OnRButtonUp(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnStrikeToggle();
  void OnSpareToggle();
  void OnSizeToggle();
  void OnPaletteButton(UINT button) { palettes_.Open(static_cast<int>(button)); }
  void OnRadioButton(UINT button) { radios_.Click(static_cast<int>(button), editor_ != nullptr); }
  void OnHorizontalChosen() { OnJustificationChosen(false); }
  void OnVerticalChosen() { OnJustificationChosen(true); }
  void OnJustificationChosen(bool vertical);
  // Both palettes' choices as the text takes them.
  LONG Justification() const;
  LRESULT OnValueEntered(WPARAM field, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM field, LPARAM);
  DECLARE_MESSAGE_MAP()

  void UpdateState();
  bool Ready() const;
  HRESULT Step();
  HRESULT ComputeBox();
  HRESULT CreateText();
  HRESULT RefreshSizeFields();
  // The press point of a new box: its first corner, the opposite one just off it.
  void StartBox(POINT point);
  // Where the pointer gives the corner of the current step.
  void SetStepCorner(POINT point);
  // Ends the edited text by a click outside it, keeping it unless it is an
  // empty click-placed one.
  void FinishByClick();

  Box2d box_{};
  int boxValid_ = 0;
  int step_ = 0;
  int firstCornerGiven_ = 0;
  int oppositeCornerGiven_ = 0;
  int finishRequested_ = 0;
  Point2d corners_[2] = {};
  int clickPlaced_ = 1;
  std::unique_ptr<TextSizeBar> sizeBar_;
  TextPalettes palettes_;
  TextRadioPairs radios_;
  int justificationIndex_[2] = {};  // across, down
  // Height, width and angle, and whether each was typed.
  double sizes_[3] = {};
  int sizeEntered_[3] = {};
  int sizeRefreshPending_ = 0;
  int strikeToggle_ = 0;
  int spareToggle_ = 0;
  int sizeRibbonShown_ = 0;
};
