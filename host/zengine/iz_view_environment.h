// IZViewEnvironment: the environment a view works in, and its select set.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

struct IZViewEnvironment : IUnknown {
  static constexpr IID iid = MakeGuid("{646DA351-B83D-4E68-902C-B8B076407F76}");
  // The select set of the view (counted; answers IZSelectSet).
  virtual HRESULT GetSelectSet(IUnknown** selectSet) = 0;
  // The environment's name; the caller frees it with SysFreeString.
  virtual HRESULT GetEnvironmentName(BSTR* name) = 0;
  // The commands the window offers follow its environment.
  virtual HRESULT SetEnvironmentName(BSTR name) = 0;
  // The window's title.
  virtual HRESULT SetCaption(BSTR caption) = 0;
  // Closes a window opened with CreateDocumentView; input goes back to the
  // window active before it. E_FAIL for the application's own window.
  virtual HRESULT CloseWindow() = 0;

 protected:
  ~IZViewEnvironment() = default;
};
