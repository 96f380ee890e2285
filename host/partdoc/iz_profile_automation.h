// The custom interfaces of the profile automation objects that the host's
// profile, profile-set and feature elements aggregate: the profile commands
// reach profiles through these, scripts through their dispatch parts.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/dispatch.h"

// The automation part of a profile element.
struct IZProfileObject : IUnknown {
  static constexpr IID iid = MakeGuid("{8E5B3A71-4C29-4D06-B1F8-2A7D90E6C453}");
  virtual HRESULT Application(IDispatch** application) = 0;
  // The group the profile is a member of, else its owner; S_OK and null with neither.
  virtual HRESULT Parent(IDispatch** parent) = 0;
  // The plane the profile is drawn on; kProfileNoPlane when it has none.
  virtual HRESULT GetRelatedObject(IDispatch** plane) = 0;
  virtual HRESULT SetRelatedObject(IUnknown* plane) = 0;
  virtual HRESULT SetDisplayState(LONG state) = 0;
  virtual HRESULT SetEditState(LONG state) = 0;
  virtual HRESULT GetShown(SHORT* shown) = 0;
  // Adds the profile to, or removes it from, every view of the active view set.
  virtual HRESULT PutShown(SHORT shown) = 0;
  virtual HRESULT Check(LONG kind, LONG* status) = 0;
  // The active view set shows the profile until Detach.
  virtual HRESULT Attach() = 0;
  virtual HRESULT Detach() = 0;

 protected:
  ~IZProfileObject() = default;
};

// The automation part of a profile-set element.
struct IZProfileSet : IUnknown {
  static constexpr IID iid = MakeGuid("{3C07E9D4-A615-4B82-8F3E-D91B57A024C6}");
  virtual HRESULT Application(IDispatch** application) = 0;
  virtual HRESULT Parent(IDispatch** parent) = 0;
  // One collection per profile set, shared by every reader.
  virtual HRESULT Profiles(IDispatch** profiles) = 0;

 protected:
  ~IZProfileSet() = default;
};

// The profiles of a profile set, the feature's settings and its profile window.
struct IZProfiles : IUnknown {
  static constexpr IID iid = MakeGuid("{F4A1D862-07B3-4E5C-9A2D-6C83E1F07B95}");
  virtual HRESULT Item(VARIANT index, IDispatch** item) = 0;
  virtual HRESULT _NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT Application(IDispatch** application) = 0;
  virtual HRESULT Parent(IDispatch** parent) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT GetFeatureType(LONG* type) = 0;
  // Not checked here: opening the window refuses a type outside 1 to 9.
  virtual HRESULT PutFeatureType(LONG type) = 0;
  virtual HRESULT GetFeatureCommand(IUnknown** command) = 0;
  virtual HRESULT PutFeatureCommand(IUnknown* command) = 0;
  virtual HRESULT GetCheckKind(LONG* kind) = 0;
  virtual HRESULT PutCheckKind(LONG kind) = 0;
  virtual HRESULT GetFeatureObject(IUnknown** object) = 0;
  virtual HRESULT PutFeatureObject(IUnknown* object) = 0;
  virtual HRESULT GetFeatureParameters(IUnknown** parameters) = 0;
  virtual HRESULT PutFeatureParameters(IUnknown* parameters) = 0;
  // A profile holding one circle; E_INVALIDARG for a radius of 0 or less.
  virtual HRESULT NewProfileWithCircle(IUnknown* plane, double x, double y, double radius, IDispatch** profile) = 0;
  // A profile holding the lines, circles and arcs of the list; E_INVALIDARG
  // for any other kind, and nothing made stays.
  virtual HRESULT NewProfileFromElements(IUnknown* plane, const TypedCurve2dList* curves, IDispatch** profile) = 0;
  virtual HRESULT NewProfileOnOwner(IUnknown* plane, IDispatch** profile) = 0;
  // The profile window on a new profile of the plane.
  virtual HRESULT OpenProfileWindowNew(IUnknown* plane) = 0;
  // The profile window on the first profile, or on a new one when there is none.
  virtual HRESULT OpenProfileWindowOnFirst(IUnknown* plane) = 0;
  // S_FALSE and nothing changed when no window is open.
  virtual HRESULT CloseProfileWindow() = 0;
  virtual HRESULT ReleaseFeatureParameters() = 0;
  virtual HRESULT SetRectangularPattern(double spacingA, double spacingB, LONG countA, LONG countB) = 0;
  virtual HRESULT GetRectangularPattern(double* spacingA, double* spacingB, LONG* countA, LONG* countB) = 0;
  virtual HRESULT SetCircularPattern(double angle, LONG count) = 0;
  virtual HRESULT GetCircularPattern(double* angle, LONG* count) = 0;

 protected:
  ~IZProfiles() = default;
};

// The profile sets of a feature.
struct IZProfileSets : IUnknown {
  static constexpr IID iid = MakeGuid("{61D8B0E3-95A4-4C17-B2E6-0F47A3C89D12}");
  virtual HRESULT Item(VARIANT index, IDispatch** item) = 0;
  virtual HRESULT _NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT Application(IDispatch** application) = 0;
  virtual HRESULT Parent(IDispatch** parent) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT Add(IDispatch** added) = 0;

 protected:
  ~IZProfileSets() = default;
};
