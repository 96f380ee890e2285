// ProfilesCollection: the profiles of a profile set, what the feature that
// owns them keeps for its profile commands (type, command, check kind,
// parameters, pattern values), and the making of new profiles.
#pragma once

#include "host/comkit/com_object.h"
#include "host/partdoc/part_class_ids.h"
#include "profiledata/collections/member_collection.h"
#include "profiledata/profiles/profile_interfaces.h"
#include "profiledata/profiles/profile_window.h"

namespace profiledata {

class ProfilesCollection final : public MemberCollection<IZProfiles, host::CLSID_ProfileElement> {
 public:
  static AutomationObject* Make(IUnknown* owner);
  HRESULT Initialize() override;

  HRESULT GetFeatureType(LONG* type) override;
  HRESULT PutFeatureType(LONG type) override;
  HRESULT GetFeatureCommand(IUnknown** command) override;
  HRESULT PutFeatureCommand(IUnknown* command) override;
  HRESULT GetCheckKind(LONG* kind) override;
  HRESULT PutCheckKind(LONG kind) override;
  HRESULT GetFeatureObject(IUnknown** object) override;
  HRESULT PutFeatureObject(IUnknown* object) override;
  HRESULT GetFeatureParameters(IUnknown** parameters) override;
  HRESULT PutFeatureParameters(IUnknown* parameters) override;
  HRESULT NewProfileWithCircle(IUnknown* plane, double x, double y, double radius, IDispatch** profile) override;
  HRESULT NewProfileFromElements(IUnknown* plane, const TypedCurve2dList* curves, IDispatch** profile) override;
  HRESULT NewProfileOnOwner(IUnknown* plane, IDispatch** profile) override;
  HRESULT OpenProfileWindowNew(IUnknown* plane) override;
  HRESULT OpenProfileWindowOnFirst(IUnknown* plane) override;
  HRESULT CloseProfileWindow() override;
  HRESULT ReleaseFeatureParameters() override;
  HRESULT SetRectangularPattern(double spacingA, double spacingB, LONG countA, LONG countB) override;
  HRESULT GetRectangularPattern(double* spacingA, double* spacingB, LONG* countA, LONG* countB) override;
  HRESULT SetCircularPattern(double angle, LONG count) override;
  HRESULT GetCircularPattern(double* angle, LONG* count) override;

 private:
  using MemberCollection::MemberCollection;
  // A new profile on the plane (may be null) with its 2D content's group.
  HRESULT NewProfile(IUnknown* plane, host::ComPtr<IUnknown>* profile, host::ComPtr<IUnknown>* content);
  // Takes a profile whose making failed out of its feature and document.
  void Discard(IUnknown* profile);
  // The window on the profile's drawing, or on a new profile's when null.
  HRESULT OpenWindow(IUnknown* plane, IUnknown* profile);

  LONG featureType_ = 1;
  LONG checkKind_ = 0;
  host::ComPtr<IUnknown> featureParameters_;
  host::ComPtr<IUnknown> featureObject_;
  host::ComPtr<IUnknown> featureCommand_;
  double spacingA_ = 0.0;
  double spacingB_ = 0.0;
  LONG countA_ = 0;
  LONG countB_ = 0;
  double patternAngle_ = 0.0;
  LONG patternCount_ = 0;
  ProfileWindow window_;
};

}  // namespace profiledata
