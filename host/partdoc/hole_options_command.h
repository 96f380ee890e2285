// The host's hole options command: a modal dialog of a hole's sixteen
// parameters, one edit each. It answers the parameters itself, so the
// command that starts it copies them in first and reads them back after;
// once the dialog has closed it tells that command with message 5025.
#pragma once

#include "host/partdoc/hole_parameters.h"
#include "host/partdoc/part_class_ids.h"
#include "host/zengine/iz_command.h"

namespace host {

// The message the options command posts to its view once its dialog closed.
inline constexpr UINT kHoleOptionsTaken = 5025;
// The dialog's template and the edit of property k (1 to 16) at 100 + k; the
// thread's edit (112) holds its series code.
inline constexpr UINT kHoleOptionsDialog = 9100;
inline constexpr int kHoleOptionsFirstEdit = 100;
inline constexpr int kHoleOptionsThreadEdit = 112;
inline constexpr const char* kHoleOptionsResourceFile = "HOLEOPTS.RSL";

class HoleOptionsCommand final : public HoleParameterStore<IZCommand> {
 public:
  static constexpr CLSID kClassId = CLSID_HoleOptionsCommand;
  static ComPtr<HoleOptionsCommand> Create() { return ComPtr<HoleOptionsCommand>::Adopt(new HoleOptionsCommand); }

  // Keeps the view whose window hears that the dialog closed.
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* commandString) override;
  HRESULT Deactivate(LONG) override { return S_OK; }
  // Runs the dialog; OK keeps what it shows.
  HRESULT Activate(LONG flags) override;
  HRESULT Idle(LONG) override { return S_OK; }
  HRESULT ViewChanged(LONG, LONG, LONG) override { return S_OK; }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int, UINT) override { return S_FALSE; }
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  HRESULT WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT* result) override;

 private:
  HoleOptionsCommand() = default;

  ComPtr<IUnknown> view_;
};

}  // namespace host
