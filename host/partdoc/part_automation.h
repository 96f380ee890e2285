// What the part environment offers scripts by member name: the part
// document's reference planes, reference axes and features, each feature's
// profile sets, and the planes' names.
#pragma once

#include "platform/com/dispatch.h"

// A list of the part's objects (planes, axes, features), numbered from 1.
struct IZPartCollection : IUnknown {
  static constexpr IID iid = MakeGuid("{C84E1A07-3B9D-4F62-A5E8-0D71B3C6F924}");
  // An index that converts to a whole number n from 1; DISP_E_BADINDEX else.
  virtual HRESULT Item(VARIANT index, IDispatch** item) = 0;
  virtual HRESULT _NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT Count(LONG* count) = 0;

 protected:
  ~IZPartCollection() = default;
};

struct IZFeatureAutomation : IUnknown {
  static constexpr IID iid = MakeGuid("{5E20B7C1-D94A-4836-8F1B-A3C60E7D2F58}");
  virtual HRESULT ProfileSets(IDispatch** sets) = 0;
  // 1 to 9, as the feature command was started with.
  virtual HRESULT GetType(LONG* type) = 0;
  // "Protrusion", "Hole" ...; the caller frees it.
  virtual HRESULT GetCaption(BSTR* caption) = 0;
  virtual HRESULT GetDone(SHORT* done) = 0;

 protected:
  ~IZFeatureAutomation() = default;
};

struct IZPartDocumentAutomation : IUnknown {
  static constexpr IID iid = MakeGuid("{93B1F6D8-2A47-4E05-B6C3-7E8D0A1F45C9}");
  // "Top", "Front" and "Right", in that order.
  virtual HRESULT RefPlanes(IDispatch** planes) = 0;
  virtual HRESULT RefAxes(IDispatch** axes) = 0;
  virtual HRESULT Features(IDispatch** features) = 0;

 protected:
  ~IZPartDocumentAutomation() = default;
};

inline constexpr IID kPartCollectionDispatch = MakeGuid("{1F6A93D2-C05B-4E7A-8D14-B2E7F0C35A61}");
inline constexpr IID kFeatureDispatch = MakeGuid("{B3D7025E-6F18-4A9C-97E0-4C5A1B8D3F27}");
inline constexpr IID kPartDocumentDispatch = MakeGuid("{72E49C0B-A1D6-4F35-B8E2-9D03C6A7F154}");
inline constexpr IID kProfilePlaneDispatch = MakeGuid("{E0C5B8A3-47D2-4961-A3F7-1B9E6D25C08E}");

namespace host {

// Registers the part environment's dispatch interfaces for as long as the
// host runs; called before the first of its objects gets its dispatch part.
void RegisterPartAutomation();

}  // namespace host
