// The profiles are the owner's profile elements; each new profile comes from
// CreateProfileOnPlane and is checked once its geometry is in.
#include "profiledata/profiles/profiles_collection.h"

#include <new>

#include "framework/create/create_elements.h"
#include "host/curves2d/ellipse2d.h"
#include "host/docsupport/member_roadmap.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/zassoc/objects.h"
#include "host/zengine/iz_group.h"
#include "profiledata/profiles/create_profile_on_plane.h"

namespace profiledata {
namespace {

// Makes profiles on a plane for the owning feature, stores what that feature's commands need
// between calls, and drives the profile window. The creators go through NewProfile, which yields a
// profile and the group that takes its curves. Creators with geometry then draw into that group,
// discard the profile if a curve fails, and run the check last. OpenWindow takes an existing
// profile or makes one, and hands its drawing to the window. It reads the stored feature type, so
// that has to be set beforehand unless the default of 1 is right.
HRESULT GiveHeld(const host::ComPtr<IUnknown>& held, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = host::ComPtr<IUnknown>(held).Detach();
  // The copy's reference now belongs to the caller, who must release it, while the member keeps
  // its own. An empty member yields null and still S_OK.
  return S_OK;
}

// The check's answer is the profile's to keep; the creator does not look.
void CheckNewProfile(IUnknown* profile, LONG kind) {
  LONG status = 0;
  // A profile that does not answer IZProfileCheck is passed over, and its creation still succeeds.
  if (const auto check = host::QueryPtr<IZProfileCheck>(profile)) check->CheckProfile(kind, &status);
}

// The kind decides the cast of the curve pointer, so the two must agree. A kind without a case
// returns E_INVALIDARG, which makes NewProfileFromElements drop the whole profile.
HRESULT CreateCurveElement(IUnknown* group, const TypedCurve2d& curve) {
  switch (curve.kind) {
    case kCurveKindLine: return HCreateLine2d(group, static_cast<const Line2d*>(curve.curve), nullptr, nullptr, 1);
    case kCurveKindEllipse:
      return HCreateCircle2d(group, static_cast<const Ellipse2d*>(curve.curve), nullptr, nullptr, 1);
    case kCurveKindArc: return HCreateArc2d(group, static_cast<const Arc2d*>(curve.curve), nullptr, nullptr, 1);
    default: return E_INVALIDARG;
  }
}

}  // namespace

AutomationObject* ProfilesCollection::Make(IUnknown* owner) { return new (std::nothrow) ProfilesCollection(owner); }

HRESULT ProfilesCollection::Initialize() { return AttachDispatch(kProfilesDispatch, static_cast<IZProfiles*>(this)); }

HRESULT ProfilesCollection::GetFeatureType(LONG* type) {
  if (type == nullptr) return E_POINTER;
  *type = featureType_;
  return S_OK;
}

HRESULT ProfilesCollection::PutFeatureType(LONG type) {
  // Stored without a range check; a type outside 1 to 9 is refused later, when OpenWindow passes
  // it to Begin.
  featureType_ = type;
  return S_OK;
}

HRESULT ProfilesCollection::GetFeatureCommand(IUnknown** command) { return GiveHeld(featureCommand_, command); }

HRESULT ProfilesCollection::PutFeatureCommand(IUnknown* command) {
  // Held until the next put or until CloseProfileWindow has passed it on and reset it.
  featureCommand_ = host::ComPtr<IUnknown>::Share(command);
  return S_OK;
}

HRESULT ProfilesCollection::GetCheckKind(LONG* kind) {
  if (kind == nullptr) return E_POINTER;
  *kind = checkKind_;
  return S_OK;
}

HRESULT ProfilesCollection::PutCheckKind(LONG kind) {
  // The creators below do not read this value; they pass kinds of their own to the check.
  checkKind_ = kind;
  return S_OK;
}

HRESULT ProfilesCollection::GetFeatureObject(IUnknown** object) { return GiveHeld(featureObject_, object); }

HRESULT ProfilesCollection::PutFeatureObject(IUnknown* object) {
  featureObject_ = host::ComPtr<IUnknown>::Share(object);
  return S_OK;
}

HRESULT ProfilesCollection::GetFeatureParameters(IUnknown** parameters) {
  return GiveHeld(featureParameters_, parameters);
}

HRESULT ProfilesCollection::PutFeatureParameters(IUnknown* parameters) {
  featureParameters_ = host::ComPtr<IUnknown>::Share(parameters);
  return S_OK;
}

HRESULT ProfilesCollection::ReleaseFeatureParameters() {
  featureParameters_.Reset();
  return S_OK;
}

// The owner and the plane are tested before anything is created, so those failures need no
// cleanup. A null plane skips its test and goes on to CreateProfileOnPlane as null.
HRESULT ProfilesCollection::NewProfile(IUnknown* plane, host::ComPtr<IUnknown>* profile,
                                       host::ComPtr<IUnknown>* content) {
  if (owner() == nullptr) return DISP_E_PARAMNOTFOUND;
  const auto group = host::QueryPtr<IZGroup>(owner());
  if (!group) return E_NOINTERFACE;
  if (plane != nullptr && !host::QueryPtr<IZProfilePlane>(plane)) return E_NOINTERFACE;
  const HRESULT result = CreateProfileOnPlane(group.Get(), plane, profile->Out(), content->Out());
  // Creation can fail after a profile was already handed out, and that one is taken back here.
  // Callers discard only for failures that come after this call.
  if (FAILED(result) && *profile) Discard(profile->Get());
  return result;
}

// Undoes a creation: the profile leaves the owner's group first, then its association object is
// removed. Neither outcome is reported, so callers return the error that brought them here.
void ProfilesCollection::Discard(IUnknown* profile) {
  if (const auto group = host::QueryPtr<IZGroup>(owner())) group->RemoveMember(profile);
  RemoveAssocObject(profile);
}

HRESULT ProfilesCollection::NewProfileOnOwner(IUnknown* plane, IDispatch** profile) {
  if (profile == nullptr) return E_POINTER;
  *profile = nullptr;
  host::ComPtr<IUnknown> made;
  host::ComPtr<IUnknown> content;
  if (const HRESULT result = NewProfile(plane, &made, &content); FAILED(result)) return result;
  return QueryInterfaceOf(made.Get(), profile);
}

HRESULT ProfilesCollection::NewProfileWithCircle(IUnknown* plane, double x, double y, double radius,
                                                 IDispatch** profile) {
  if (profile == nullptr) return E_POINTER;
  *profile = nullptr;
  if (radius <= 0.0) return E_INVALIDARG;
  Ellipse2d circle{};
  // The axis lies along x with the radius as its length: radius 2.5 gives (2.5, 0.0). The curve is
  // built before NewProfile, so a failure in it leaves nothing to discard.
  const Vector2d axis = radius * ConvertUnitVector2dToVector2d(CreateUnitVector2d(CreateVector2d(1.0, 0.0)));
  if (CreateEllipse2dFromAxis(&circle, CreatePoint2d(x, y), axis, 1.0, 1) != 0) return E_FAIL;
  host::ComPtr<IUnknown> made;
  host::ComPtr<IUnknown> content;
  HRESULT result = NewProfile(plane, &made, &content);
  if (FAILED(result)) return result;
  if (result = HCreateCircle2d(content.Get(), &circle, nullptr, nullptr, 1); FAILED(result)) {
    Discard(made.Get());
    return result;
  }
  CheckNewProfile(made.Get(), 13);
  return QueryInterfaceOf(made.Get(), profile);
}

HRESULT ProfilesCollection::NewProfileFromElements(IUnknown* plane, const TypedCurve2dList* curves,
                                                   IDispatch** profile) {
  if (profile == nullptr) return E_POINTER;
  *profile = nullptr;
  // A null array is accepted only with no curves to read: count 0 passes and gives a profile
  // without curves, count 3 returns E_POINTER.
  if (curves == nullptr || (curves->count > 0 && curves->curves == nullptr)) return E_POINTER;
  host::ComPtr<IUnknown> made;
  host::ComPtr<IUnknown> content;
  HRESULT result = NewProfile(plane, &made, &content);
  if (FAILED(result)) return result;
  for (std::int32_t i = 0; i < curves->count; ++i) {
    // All or nothing: if the third of four curves fails, the profile is discarded rather than left
    // with two curves.
    if (result = CreateCurveElement(content.Get(), curves->curves[i]); FAILED(result)) {
      Discard(made.Get());
      return result;
    }
  }
  CheckNewProfile(made.Get(), 8);
  return QueryInterfaceOf(made.Get(), profile);
}

HRESULT ProfilesCollection::OpenWindow(IUnknown* plane, IUnknown* profile) {
  // Begin runs first so that a bad feature type is refused before a new profile is made for the
  // window.
  HRESULT result = window_.Begin(featureType_);
  if (FAILED(result)) return result;
  host::ComPtr<IUnknown> content;
  if (profile != nullptr) {
    const auto group = host::QueryPtr<IZGroup>(profile);
    if (!group) return E_NOINTERFACE;
    const ZMemberRoadmap path(u"Profile2d");
    result = group->GetMember(&path, IID_IUnknown, reinterpret_cast<void**>(content.Out()));
  } else {
    // This reference is needed only during the call; the profile stays in the owner and the window
    // gets its content.
    host::ComPtr<IUnknown> made;
    result = NewProfile(plane, &made, &content);
  }
  if (FAILED(result)) return result;
  return window_.Show(plane, content.Get());
}

HRESULT ProfilesCollection::OpenProfileWindowNew(IUnknown* plane) { return OpenWindow(plane, nullptr); }

HRESULT ProfilesCollection::OpenProfileWindowOnFirst(IUnknown* plane) {
  LONG count = 0;
  if (const HRESULT result = Count(&count); FAILED(result)) return result;
  host::ComPtr<IDispatch> first;
  // Item counts from 1. In an empty collection `first` stays null, and OpenWindow then makes a new
  // profile.
  if (count > 0) {
    VARIANT index;
    index.vt = VT_I4;
    index.lVal = 1;
    if (const HRESULT result = Item(index, first.Out()); FAILED(result)) return result;
  }
  // The temporary identity pointer lives until OpenWindow returns, which keeps the raw pointer
  // valid during the call.
  return OpenWindow(plane, host::IdentityOf(first.Get()).Get());
}

HRESULT ProfilesCollection::CloseProfileWindow() {
  // With no window open, the command and parameters stay held for a later opening.
  if (!window_.open()) return S_FALSE;
  const HRESULT result = window_.Close(featureCommand_.Get());
  // Whatever failed, the feature command and the window are let go.
  featureCommand_.Reset();
  // Type 3 gives up its parameters with the window; other types keep them until
  // ReleaseFeatureParameters or another put.
  if (featureType_ == 3) featureParameters_.Reset();
  return result;
}

HRESULT ProfilesCollection::SetRectangularPattern(double spacingA, double spacingB, LONG countA, LONG countB) {
  spacingA_ = spacingA;
  spacingB_ = spacingB;
  countA_ = countA;
  countB_ = countB;
  return S_OK;
}

HRESULT ProfilesCollection::GetRectangularPattern(double* spacingA, double* spacingB, LONG* countA, LONG* countB) {
  // Tested together before the first write, so a null argument leaves the caller's other variables
  // untouched.
  if (spacingA == nullptr || spacingB == nullptr || countA == nullptr || countB == nullptr) return E_POINTER;
  *spacingA = spacingA_;
  *spacingB = spacingB_;
  *countA = countA_;
  *countB = countB_;
  return S_OK;
}

HRESULT ProfilesCollection::SetCircularPattern(double angle, LONG count) {
  // Kept as given, with no range check and no conversion of the angle.
  patternAngle_ = angle;
  patternCount_ = count;
  return S_OK;
}

HRESULT ProfilesCollection::GetCircularPattern(double* angle, LONG* count) {
  if (angle == nullptr || count == nullptr) return E_POINTER;
  *angle = patternAngle_;
  *count = patternCount_;
  return S_OK;
}

}  // namespace profiledata
