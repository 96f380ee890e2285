// LineStyle: a named line style of a document's style table, or an unnamed
// style on a named parent that changes some of its values. An element copies
// the look of the style it takes and holds the style while it uses it.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/comkit/iz_persist.h"
#include "host/styles/element_style.h"
#include "host/styles/iz_line_style.h"
#include "host/styles/iz_style_users.h"
#include "host/styles/iz_style_values.h"
#include "host/styles/iz_symbology.h"

namespace host {

class LineStyle;

// A host-private interface: the host's style behind any of its interfaces.
struct IZHostStyle : IUnknown {
  static constexpr IID iid = MakeGuid("{4A1D8C9A-3136-4C27-A57F-43143923AA51}");
  virtual LineStyle* Style() = 0;

 protected:
  ~IZHostStyle() = default;
};

class LineStyle final
    : public ComObject<IZLineStyle, IZStyleValues, IZSymbology, IZStyleUsers, IZPersist, IZHostStyle> {
 public:
  // The look's name is the style's; the look is taken as it is.
  static ComPtr<LineStyle> CreateNamed(const ElementStyle& look);
  // A style on the named style behind parent that changes nothing yet.
  static ComPtr<LineStyle> CreateDerived(LineStyle* parent);

  // Callers that ask for IDispatch get the IZLineStyle pointer, as the
  // platform has no IDispatch to implement.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  HRESULT GetName(BSTR* name) override;
  HRESULT SetValueKind(LONG kind) override;
  HRESULT SetColour(COLORREF colour) override;
  HRESULT GetColour(COLORREF* colour) override;
  HRESULT SetWidth(double width) override;
  HRESULT GetWidth(double* width) override;
  HRESULT SetDashPattern(LONG count, const double* lengths, LONG type) override;
  HRESULT GetDashCount(LONG* count) override;
  HRESULT GetDashPattern(LONG capacity, double* lengths, LONG* type) override;
  HRESULT SetName(const OLECHAR* name) override;
  HRESULT SetBasedOn(const OLECHAR* basedOn) override;
  HRESULT GetBasedOn(BSTR* basedOn) override;

  HRESULT GetValues(StyleValues* values) override;
  HRESULT SetValues(const StyleValues* values) override;
  HRESULT GetSource(IUnknown** source) override;
  HRESULT SetSource(IUnknown* source) override;

  HRESULT SetFrom(IUnknown* symbology) override;
  HRESULT Get(IUnknown** parent) override;

  HRESULT IsInUse(LONG* inUse) override;
  HRESULT AddUser(IUnknown* element) override;

  HRESULT GetClassID(CLSID* clsid) override;
  LineStyle* Style() override { return this; }

  bool IsNamed() const { return !parent_; }
  // The named style itself, or the parent of a derived one.
  LineStyle* NamedStyle() { return IsNamed() ? this : parent_.Get(); }
  const std::string& name() const { return IsNamed() ? look_.name : parent_->name(); }
  // The named style's parent by name; empty for none.
  const std::string& basedOn() const { return IsNamed() ? basedOn_ : parent_->basedOn(); }
  // What an element of this style looks like now.
  ElementStyle Look() const;
  // A style on the same named style that gives the look wanted: the named
  // style itself when it already does.
  ComPtr<LineStyle> Giving(const ElementStyle& wanted);

  // Counted by the elements that take and drop the style; a named style
  // counts the users of the styles derived from it too.
  void UserJoined(int count = 1);
  void UserLeft(int count = 1) { UserJoined(-count); }

 private:
  LineStyle() = default;
  // The values of a derived style, its pattern counted apart.
  void Change(ULONG mask) { values_.mask |= mask; }

  ElementStyle look_;          // a named style's own look
  std::string basedOn_;        // a named style's parent, by name
  ComPtr<LineStyle> parent_;   // set for a derived style, always a named style
  StyleValues values_{};       // a derived style's changes; pattern kept in pattern_
  ComPtr<IZPatternValue> pattern_;
  ComPtr<IUnknown> source_;
  int users_ = 0;
};

// The host's style behind an object, or null.
LineStyle* LineStyleOf(IUnknown* object);

// Checks of the values a style accepts.
bool IsStyleWidth(double width);
bool IsDashPattern(LONG count, const double* lengths, LONG type);

}  // namespace host
