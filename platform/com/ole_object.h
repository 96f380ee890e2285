// The two OLE interfaces an embedding container calls on what it holds: an
// object to close, a document to leave in-place activation; and the lock
// that keeps an object running while a container holds it open.
#pragma once

#include "platform/com/unknown.h"

// Close options.
inline constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0;
inline constexpr DWORD OLECLOSE_NOSAVE = 1;

struct IOleObject : IUnknown {
  static constexpr IID iid = MakeGuid("{00000112-0000-0000-C000-000000000046}");
  virtual HRESULT Close(DWORD saveOption) = 0;

 protected:
  ~IOleObject() = default;
};

struct IOleInPlaceObject : IUnknown {
  static constexpr IID iid = MakeGuid("{00000113-0000-0000-C000-000000000046}");
  virtual HRESULT InPlaceDeactivate() = 0;

 protected:
  ~IOleInPlaceObject() = default;
};

// Locks (a counted reference) or unlocks an object's running state. An
// unlock of an object no lock holds changes nothing; the last unlock with
// lastUnlockCloses closes the object without saving.
HRESULT OleLockRunning(IUnknown* object, BOOL lock, BOOL lastUnlockCloses);
