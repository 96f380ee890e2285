// The profile window of a profiles collection: a further window onto the
// feature's document showing one profile's drawing, with every window of
// the document switched to the feature type's profile environment while it
// is open, and the feature command restarted with "END" when it closes.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_profile_plane.h"
#include "host/zengine/iz_view_environment.h"

namespace profiledata {

// The profile environment and window caption of a feature type, false
// outside 1 to 9.
bool ProfileEnvironmentOf(LONG featureType, std::u16string* environment, std::u16string* caption);

// The view faces the plane: it looks along the plane's normal at the middle
// of the plane's extent, fitted to it.
HRESULT FitViewToPlane(IUnknown* view, IUnknown* plane, const Plane3d& placement);

class ProfileWindow {
 public:
  // Takes the active view's document and (unless a window is held already)
  // its environment, checks the feature type (E_INVALIDARG outside 1 to 9),
  // opens the window when none is held and gives it the type's caption.
  HRESULT Begin(LONG featureType);
  // The window shows the profile's drawing, faces the plane, and every
  // window of the document goes to the profile environment.
  HRESULT Show(IUnknown* plane, IUnknown* content);
  // S_FALSE and nothing changed when no window is open. Restarts
  // `featureCommand` (when given) with "END".
  HRESULT Close(IUnknown* featureCommand);
  bool open() const { return static_cast<bool>(window_); }

 private:
  // Every window of the view document, first to last or last to first.
  HRESULT SwitchEnvironments(const std::u16string& environment, bool backwards);

  host::ComPtr<IUnknown> viewDocument_;
  host::ComPtr<IZViewEnvironment> window_;
  std::u16string savedEnvironment_;
  std::u16string environment_;
};

}  // namespace profiledata
