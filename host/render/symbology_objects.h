// The symbology objects of temporary graphics: line and fill symbologies and
// the pixel dash a line symbology carries, made by class identifier, and the
// look that the view's drawing reads from whichever one a caller hands it.
#pragma once

#include <span>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/styles/iz_fill_symbology.h"
#include "host/render/iz_line_symbology.h"
#include "host/render/symbology_class_ids.h"
#include "host/styles/iz_color.h"
#include "host/styles/iz_symbology.h"

namespace host {

// What a drawing of the symbology looks like; the dash lives in the
// symbology's dash object and is read while the call lasts.
struct SymbologyLook {
  COLORREF colour = 0;
  double width = 1.0;  // pixels
  bool filled = false;
  std::span<const double> dash;  // empty: solid
};

// The look of a symbology reference (any interface of one of the objects
// below); a null or foreign reference draws solid black lines one pixel wide.
SymbologyLook LookOf(IUnknown* symbology);

struct IZHostSymbology : IUnknown {
  static constexpr IID iid = MakeGuid("{5D61F0B2-8E47-4A3C-9C15-07B2E8A4D36F}");
  virtual SymbologyLook Look() = 0;

 protected:
  ~IZHostSymbology() = default;
};

// The pixel dash behind its IZColor, which other host objects answer too.
struct IZHostDash : IUnknown {
  static constexpr IID iid = MakeGuid("{C3A8E5F1-72B0-4D96-8A4E-1B59F6D03C27}");
  virtual std::span<const double> Lengths() = 0;

 protected:
  ~IZHostDash() = default;
};

class PixelDash final : public ComObject<IZColor, IZHostDash> {
 public:
  static ComPtr<PixelDash> Create() { return ComPtr<PixelDash>::Adopt(new PixelDash); }
  // E_INVALIDARG unless the kind is kPixelDashKind and the lengths (1 to
  // kMaxDashLengths) are finite, none 0, and one at least drawn.
  HRESULT Set(const DashPatternRecord* pattern) override;
  std::span<const double> Lengths() override { return lengths_; }

 private:
  PixelDash() = default;
  std::vector<double> lengths_;
};

// Symbologies answer IZSymbology as standalone looks: they stand on no
// parent and take none.
template <class Specific>
class SymbologyBase : public ComObject<Specific, IZSymbology, IZHostSymbology> {
 public:
  HRESULT SetFrom(IUnknown*) override { return E_FAIL; }
  HRESULT Get(IUnknown** parent) override;
  HRESULT SetColour(COLORREF colour) override;
  HRESULT SetValueKind(LONG kind) override;

 protected:
  COLORREF colour_ = 0;
};

class LineSymbology final : public SymbologyBase<IZLineSymbology> {
 public:
  static ComPtr<LineSymbology> Create() { return ComPtr<LineSymbology>::Adopt(new LineSymbology); }
  HRESULT SetWidth(double pixels) override;
  HRESULT SetDash(IUnknown* dash) override;
  SymbologyLook Look() override;

 private:
  LineSymbology() = default;
  double width_ = 1.0;
  ComPtr<IZHostDash> dash_;
};

class FillSymbology final : public SymbologyBase<IZFillSymbology> {
 public:
  static ComPtr<FillSymbology> Create() { return ComPtr<FillSymbology>::Adopt(new FillSymbology); }
  HRESULT Set(const FillValues* values) override;
  SymbologyLook Look() override;

 private:
  FillSymbology() = default;
};

}  // namespace host
