// One table per dispatch interface: member names, identifiers and the
// custom interface methods behind them. Collections answer _NewEnum at
// DISPID_NEWENUM and Item as their value, as script clients expect.
#include "profiledata/module/type_library.h"

#include "host/dispatchkit/member_binding.h"
#include "host/elements/iz_circle2d.h"
#include "profiledata/holes/hole_circle_interfaces.h"
#include "profiledata/profiles/profile_interfaces.h"

namespace profiledata {
namespace {

using dispatchkit::GetMember;
using dispatchkit::MethodMember;
using dispatchkit::PutMember;
using dispatchkit::ResultMethodMember;

// Binds script-visible names and numbers to C++ interface methods entirely at compile time. Each
// member table pairs a name and a dispatch identifier with a method pointer, kInterfaces joins
// each table to the IID it answers for, and TypeLibrary hands out the single module built over
// those rows. The tables are namespace-scope constants with static storage, so they can refer to
// one another for as long as the library is loaded and need no set-up order at run time.
constexpr dispatchkit::DispatchMember kHoleCircleObjectMembers[] = {
    MethodMember<&IZHoleCircleObject::GetPosition>(u"GetPosition", 1),
    MethodMember<&IZHoleCircleObject::SetPosition>(u"SetPosition", 2),
    GetMember<&IZCircle2d::GetRadius>(u"Radius", 3),
    GetMember<&IZCircle2d::GetDiameter>(u"Diameter", 4),
    GetMember<&IZCircle2d::GetCircumference>(u"Circumference", 5),
    GetMember<&IZCircle2d::GetArea>(u"Area", 6),
    MethodMember<&IZCircle2d::GetCenter>(u"GetCenter", 7),
    MethodMember<&IZCircle2d::SetCenter>(u"SetCenter", 8),
    MethodMember<&IZCircle2d::GetAxisPoint>(u"GetPoint", 9),
};

// Count is 2 and Parent 3 here, the reverse of the two profile collections below. Clients bound
// early have these numbers compiled in, so evening out the order would send their calls to the
// wrong member.
constexpr dispatchkit::DispatchMember kHoleCirclesMembers[] = {
    ResultMethodMember<&IZHoleCircles::Item>(u"Item", DISPID_VALUE),
    GetMember<&IZHoleCircles::_NewEnum>(u"_NewEnum", DISPID_NEWENUM),
    GetMember<&IZHoleCircles::Application>(u"Application", 1),
    GetMember<&IZHoleCircles::Count>(u"Count", 2),
    GetMember<&IZHoleCircles::Parent>(u"Parent", 3),
    ResultMethodMember<&IZHoleCircles::Add>(u"Add", 4),
};

// Shown has two entries under the same identifier 7, because a property read and a property write
// are one member told apart by the kind of call. The methods bound with ResultMethodMember,
// GetRelatedObject and Check, are the ones here that end in an out parameter.
constexpr dispatchkit::DispatchMember kProfileObjectMembers[] = {
    GetMember<&IZProfileObject::Application>(u"Application", 1),
    GetMember<&IZProfileObject::Parent>(u"Parent", 2),
    ResultMethodMember<&IZProfileObject::GetRelatedObject>(u"GetRelatedObject", 3),
    MethodMember<&IZProfileObject::SetRelatedObject>(u"SetRelatedObject", 4),
    MethodMember<&IZProfileObject::SetDisplayState>(u"SetDisplayState", 5),
    MethodMember<&IZProfileObject::SetEditState>(u"SetEditState", 6),
    GetMember<&IZProfileObject::GetShown>(u"Shown", 7),
    PutMember<&IZProfileObject::PutShown>(u"Shown", 7),
    ResultMethodMember<&IZProfileObject::Check>(u"Check", 8),
    MethodMember<&IZProfileObject::Attach>(u"Attach", 9),
    MethodMember<&IZProfileObject::Detach>(u"Detach", 10),
};

constexpr dispatchkit::DispatchMember kProfileSetMembers[] = {
    GetMember<&IZProfileSet::Application>(u"Application", 1),
    GetMember<&IZProfileSet::Parent>(u"Parent", 2),
    GetMember<&IZProfileSet::Profiles>(u"Profiles", 3),
};

// Identifiers 4 to 8 are read-write properties, each a get and a put entry that must keep the same
// name and number. The pattern calls are plain methods instead, so setting and getting take
// separate numbers, such as 12 and 13.
constexpr dispatchkit::DispatchMember kProfilesMembers[] = {
    ResultMethodMember<&IZProfiles::Item>(u"Item", DISPID_VALUE),
    GetMember<&IZProfiles::_NewEnum>(u"_NewEnum", DISPID_NEWENUM),
    GetMember<&IZProfiles::Application>(u"Application", 1),
    GetMember<&IZProfiles::Parent>(u"Parent", 2),
    GetMember<&IZProfiles::Count>(u"Count", 3),
    GetMember<&IZProfiles::GetFeatureType>(u"FeatureType", 4),
    PutMember<&IZProfiles::PutFeatureType>(u"FeatureType", 4),
    GetMember<&IZProfiles::GetFeatureCommand>(u"FeatureCommand", 5),
    PutMember<&IZProfiles::PutFeatureCommand>(u"FeatureCommand", 5),
    GetMember<&IZProfiles::GetCheckKind>(u"CheckKind", 6),
    PutMember<&IZProfiles::PutCheckKind>(u"CheckKind", 6),
    GetMember<&IZProfiles::GetFeatureObject>(u"FeatureObject", 7),
    PutMember<&IZProfiles::PutFeatureObject>(u"FeatureObject", 7),
    GetMember<&IZProfiles::GetFeatureParameters>(u"FeatureParameters", 8),
    PutMember<&IZProfiles::PutFeatureParameters>(u"FeatureParameters", 8),
    ResultMethodMember<&IZProfiles::NewProfileWithCircle>(u"NewProfileWithCircle", 9),
    ResultMethodMember<&IZProfiles::NewProfileOnOwner>(u"NewProfileOnOwner", 10),
    MethodMember<&IZProfiles::ReleaseFeatureParameters>(u"ReleaseFeatureParameters", 11),
    MethodMember<&IZProfiles::SetRectangularPattern>(u"SetRectangularPattern", 12),
    MethodMember<&IZProfiles::GetRectangularPattern>(u"GetRectangularPattern", 13),
    MethodMember<&IZProfiles::SetCircularPattern>(u"SetCircularPattern", 14),
    MethodMember<&IZProfiles::GetCircularPattern>(u"GetCircularPattern", 15),
    MethodMember<&IZProfiles::OpenProfileWindowNew>(u"OpenProfileWindowNew", 16),
    MethodMember<&IZProfiles::OpenProfileWindowOnFirst>(u"OpenProfileWindowOnFirst", 17),
    MethodMember<&IZProfiles::CloseProfileWindow>(u"CloseProfileWindow", 18),
};

// Identifiers need to be unique only within one table: 4 is Add here but FeatureType in
// kProfilesMembers.
constexpr dispatchkit::DispatchMember kProfileSetsMembers[] = {
    ResultMethodMember<&IZProfileSets::Item>(u"Item", DISPID_VALUE),
    GetMember<&IZProfileSets::_NewEnum>(u"_NewEnum", DISPID_NEWENUM),
    GetMember<&IZProfileSets::Application>(u"Application", 1),
    GetMember<&IZProfileSets::Parent>(u"Parent", 2),
    GetMember<&IZProfileSets::Count>(u"Count", 3),
    ResultMethodMember<&IZProfileSets::Add>(u"Add", 4),
};

// Every row has the same two types, so the compiler does not notice an IID paired with another
// interface's table. A new dispatch interface needs its own row here besides its member table.
constexpr dispatchkit::DispatchInterface kInterfaces[] = {
    {&kProfileObjectDispatch, kProfileObjectMembers},
    {&kProfileSetDispatch, kProfileSetMembers},
    {&kProfilesDispatch, kProfilesMembers},
    {&kProfileSetsDispatch, kProfileSetsMembers},
    {&kHoleCircleObjectDispatch, kHoleCircleObjectMembers},
    {&kHoleCirclesDispatch, kHoleCirclesMembers},
};

constexpr dispatchkit::TypeInfoModule kTypeLibrary{kInterfaces};

}  // namespace

// The reference is to a constant with static storage: callers neither own nor free it, and
// repeated calls give the same module.
const dispatchkit::TypeInfoModule& TypeLibrary() { return kTypeLibrary; }

}  // namespace profiledata
