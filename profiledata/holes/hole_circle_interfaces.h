// The custom interfaces of the hole-circle classes and the identifiers of
// their dispatch interfaces.
#pragma once

#include "platform/com/dispatch.h"

// The position of a hole circle, as its automation part answers it.
struct IZHoleCircleObject : IUnknown {
  static constexpr IID iid = MakeGuid("{9BFDF541-D834-4E3C-8B2C-16620480DC18}");
  virtual HRESULT GetPosition(double* x, double* y) = 0;
  // Moves the centre only; the sizes stay.
  virtual HRESULT SetPosition(double x, double y) = 0;

 protected:
  ~IZHoleCircleObject() = default;
};

// The hole circles of an owner.
struct IZHoleCircles : IUnknown {
  static constexpr IID iid = MakeGuid("{1879A011-66CF-4F43-97BB-0D9F7BD5C9F0}");
  virtual HRESULT Item(VARIANT index, IDispatch** item) = 0;
  virtual HRESULT _NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT Application(IDispatch** application) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT Parent(IDispatch** parent) = 0;
  // A new hole circle at (x, y) with the sizes 0.01, 0.02 and 0.03.
  virtual HRESULT Add(double x, double y, IDispatch** added) = 0;

 protected:
  ~IZHoleCircles() = default;
};

// Hands out the hole-circle collection of a document.
struct IZHoleCirclesExtension : IUnknown {
  static constexpr IID iid = MakeGuid("{309CB0F1-8E84-4937-8C43-BAE4A3ADA06D}");
  virtual HRESULT HoleCircles(IDispatch** collection) = 0;

 protected:
  ~IZHoleCirclesExtension() = default;
};

namespace profiledata {

inline constexpr IID kHoleCircleObjectDispatch = MakeGuid("{FEDFA692-5A54-45CF-88BA-1F79359D6482}");
inline constexpr IID kHoleCirclesDispatch = MakeGuid("{D3B50112-05F6-4EA3-ACB9-D790D21C9AB7}");

}  // namespace profiledata
