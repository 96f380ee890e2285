// IZContainer: the document as the container of what is filed in it.
#pragma once

#include "platform/com/unknown.h"

// The owner argument of AddObject that means "the document's root group".
inline IUnknown* const kRootGroupOwner = reinterpret_cast<IUnknown*>(2);

struct IZContainer : IUnknown {
  static constexpr IID iid = MakeGuid("{C6F6E631-FCC4-48FD-AC0A-2294B7F1EBBF}");
  // Number of objects filed in the container.
  virtual HRESULT GetCount(LONG* count) = 0;
  // The owner new objects get when the caller names none (counted).
  virtual HRESULT GetDefaultOwner(IUnknown** owner) = 0;
  // Files object; owner null or kRootGroupOwner: the root group. An object
  // filed already answers S_FALSE and stays where it is.
  virtual HRESULT AddObject(IUnknown* object, void* reserved, IUnknown* owner, const GUID* automationClass) = 0;
  // The filed object with that id, asked for riid; E_INVALIDARG for none.
  virtual HRESULT GetObjectById(LONG id, REFIID riid, void** object) = 0;

 protected:
  ~IZContainer() = default;
};
