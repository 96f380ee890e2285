// Fill styles: document styles that give the elements taking them a filled
// inside in a colour, leaving their line look as it was. The colour is the
// element's own once taken (it is saved with the element's look); the style
// counts its users as line styles do.
#pragma once

#include <optional>

#include "host/comkit/com_object.h"
#include "host/comkit/iz_persist.h"
#include "host/styles/iz_area_symbology.h"
#include "host/styles/iz_fill_symbology.h"
#include "host/styles/iz_style_users.h"
#include "host/styles/iz_symbology.h"

namespace host {

// A host-private interface: what a fill style gives its users.
struct IZHostFillStyle : IUnknown {
  static constexpr IID iid = MakeGuid("{6B0E3A5F-92C4-4D71-A8E3-F51C27B906D4}");
  // The inside's colour; none while the style fills nothing.
  virtual std::optional<COLORREF> Inside() = 0;
  virtual void UserJoined(int count) = 0;

 protected:
  ~IZHostFillStyle() = default;
};

template <class Specific>
class FillStyleBase : public ComObject<Specific, IZSymbology, IZStyleUsers, IZPersist, IZHostFillStyle> {
 public:
  HRESULT IsInUse(LONG* inUse) override;
  // E_INVALIDARG for an object that takes no styles.
  HRESULT AddUser(IUnknown* element) override;
  void UserJoined(int count) override { users_ += count; }

 protected:
  int users_ = 0;
};

class FillSymbologyStyle final : public FillStyleBase<IZFillSymbology> {
 public:
  static ComPtr<FillSymbologyStyle> Create() { return ComPtr<FillSymbologyStyle>::Adopt(new FillSymbologyStyle); }
  HRESULT SetColour(COLORREF colour) override;
  HRESULT SetValueKind(LONG kind) override;
  HRESULT Set(const FillValues* values) override;
  // A fill symbology stands on no other style.
  HRESULT SetFrom(IUnknown*) override { return E_FAIL; }
  HRESULT Get(IUnknown** parent) override;
  HRESULT GetClassID(CLSID* clsid) override;
  std::optional<COLORREF> Inside() override { return colour_; }

 private:
  FillSymbologyStyle() = default;
  COLORREF colour_ = 0;
};

class AreaSymbologyStyle final : public FillStyleBase<IZAreaSymbology> {
 public:
  static ComPtr<AreaSymbologyStyle> Create() { return ComPtr<AreaSymbologyStyle>::Adopt(new AreaSymbologyStyle); }
  HRESULT SetFillKind(LONG kind) override;
  // The fill symbology whose colour the area takes; E_INVALIDARG for any
  // other object.
  HRESULT SetFrom(IUnknown* symbology) override;
  // The fill symbology it was set from (counted); S_FALSE and null before.
  HRESULT Get(IUnknown** parent) override;
  HRESULT GetClassID(CLSID* clsid) override;
  std::optional<COLORREF> Inside() override;

 private:
  AreaSymbologyStyle() = default;
  LONG kind_ = 0;
  ComPtr<IZHostFillStyle> source_;  // a fill symbology's
};

}  // namespace host
