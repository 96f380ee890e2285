// IZCommand: the interface through which the host drives every command, toggle
// and handle object of the component libraries.
#pragma once

#include "platform/com/unknown.h"

struct IZDocument;
struct IZView;

// How a command ends, as IZCommand::GetInfo gives its kind.
enum CommandKind : LONG {
  kOneShotCommand = 1,      // does its work in Activate; the host ends it then
  kSelectToolCommand = 2,   // the select tool and the commands it runs
  kInteractiveCommand = 3,  // runs until the user ends it
};

struct IZCommand : IUnknown {
  static constexpr IID iid = MakeGuid("{4AE00C0D-C366-4DDA-8943-4F242E310BF7}");
  // commandString is "name" or "name/argument" as the host's menus give it.
  virtual HRESULT Initialize(IUnknown* document, IUnknown* view, const char* commandString) = 0;
  virtual HRESULT Deactivate(LONG flags) = 0;
  virtual HRESULT Activate(LONG flags) = 0;
  virtual HRESULT Idle(LONG count) = 0;
  virtual HRESULT ViewChanged(LONG first, LONG second, LONG third) = 0;
  virtual HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) = 0;
  // kind: a CommandKind.
  virtual HRESULT GetInfo(LONG* kind, LONG* other) = 0;
  virtual HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT* result) = 0;

 protected:
  ~IZCommand() = default;
};
