// PlaceRefAxis: makes a picked line the profile's reference axis. The part
// makes an axis through the line on the profile's plane, the line becomes
// the profile's member "ReferenceAxis", the feature command takes the axis,
// and the command ends.
#pragma once

#include "profile/line_pick/line_pick_command.h"

class PlaceRefAxis : public LinePickCommand {
  DECLARE_DYNCREATE(PlaceRefAxis)

 public:
  PlaceRefAxis();
  // Asks before a new axis replaces the one the profile has.
  HRESULT Activate(LONG flags) override;

 protected:
  HRESULT ActOnLine() override;

 private:
  HRESULT AskAboutExistingAxis();
  HRESULT StopThroughManager();
};

// A new reference axis of the plane's part through the 2D line (counted).
HRESULT CreateRefAxisThrough2dLine(IUnknown* plane, IUnknown* line, IUnknown** axis);
