// The profile element's own interfaces: the check that tells whether its 2D
// content can make the feature, and the two states the profile commands set.
#pragma once

#include "host/partdoc/iz_profile_plane.h"
#include "platform/com/unknown.h"

// What CheckProfile answers in its status.
enum ProfileStatus : LONG {
  kProfileUsable = 0,
  kProfileOpenEnd = -102,       // an end meets no other end
  kProfileCrossing = -103,      // two elements cross
  kProfileNoHoleCircle = -104,  // a hole or boss profile without a hole circle
  kProfileSeveralLoops = -106,  // a revolved profile of more than one loop
  kProfileNoPlane = -107,
};

struct IZProfileCheck : IUnknown {
  static constexpr IID iid = MakeGuid("{C1B84F37-0E5D-4A26-8D79-B36A1E2F05C4}");
  // kind: the feature type (1 to 9), which chooses the checks; the status is
  // the first that fails, else kProfileUsable. Kept as the profile's status.
  virtual HRESULT CheckProfile(LONG kind, LONG* status) = 0;

 protected:
  ~IZProfileCheck() = default;
};

struct IZProfileElement : IUnknown {
  static constexpr IID iid = MakeGuid("{4F02A6E9-D71B-4C83-A5E0-7B9C13D64F28}");
  // Values the profile commands keep on the profile for themselves.
  virtual HRESULT SetDisplayState(LONG state) = 0;
  virtual HRESULT SetEditState(LONG state) = 0;

 protected:
  ~IZProfileElement() = default;
};

// The profile as its recompute relation writes it (the relation's output
// interface): the placement of the plane it is drawn on.
struct IZProfilePlacement : IUnknown {
  static constexpr IID iid = MakeGuid("{13F7C9A2-5B8E-4D61-A04C-E9D2B6F3157A}");
  virtual HRESULT SetPlacement(const Plane3d* plane) = 0;
  // S_FALSE while the profile is on no plane.
  virtual HRESULT GetPlacement(Plane3d* plane) = 0;

 protected:
  ~IZProfilePlacement() = default;
};
