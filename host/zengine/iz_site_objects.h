// IZSiteObjects and IZSiteObject: the objects a document embeds from other
// programs, reached as its root group's member "SiteObjects", and the one
// among them that is open for editing in place.
#pragma once

#include "platform/com/unknown.h"

struct IZSiteObjects : IUnknown {
  static constexpr IID iid = MakeGuid("{5B0D3C44-8E21-4F6A-9C7B-2A61D0E4F318}");
  // item may be null: no embedded object is open.
  virtual HRESULT SetActiveItem(IUnknown* item) = 0;
  // Counted; S_FALSE and null when none is open.
  virtual HRESULT GetActiveItem(IUnknown** item) = 0;

 protected:
  ~IZSiteObjects() = default;
};

struct IZSiteObject : IUnknown {
  static constexpr IID iid = MakeGuid("{9E47A1F2-63B8-4D05-A2C9-7F18E5B4D620}");
  // The embedded object itself, asked for riid (IOleObject).
  virtual HRESULT GetOleObject(REFIID riid, void** object) = 0;
  // Opens the embedded object for editing; site may be null.
  virtual HRESULT Activate(IUnknown* site, LONG verb) = 0;

 protected:
  ~IZSiteObject() = default;
};
