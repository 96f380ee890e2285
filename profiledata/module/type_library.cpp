// One table per dispatch interface: member names, identifiers and the
// custom interface methods behind them. Collections answer _NewEnum at
// DISPID_NEWENUM and Item as their value, as script clients expect.
#include "profiledata/module/type_library.h"

#include "host/dispatchkit/member_binding.h"
#include "host/elements/iz_circle2d.h"
#include "profiledata/holes/hole_circle_interfaces.h"

namespace profiledata {
namespace {

using dispatchkit::GetMember;
using dispatchkit::MethodMember;
using dispatchkit::ResultMethodMember;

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

constexpr dispatchkit::DispatchMember kHoleCirclesMembers[] = {
    ResultMethodMember<&IZHoleCircles::Item>(u"Item", DISPID_VALUE),
    GetMember<&IZHoleCircles::_NewEnum>(u"_NewEnum", DISPID_NEWENUM),
    GetMember<&IZHoleCircles::Application>(u"Application", 1),
    GetMember<&IZHoleCircles::Count>(u"Count", 2),
    GetMember<&IZHoleCircles::Parent>(u"Parent", 3),
    ResultMethodMember<&IZHoleCircles::Add>(u"Add", 4),
};

constexpr dispatchkit::DispatchInterface kInterfaces[] = {
    {&kHoleCircleObjectDispatch, kHoleCircleObjectMembers},
    {&kHoleCirclesDispatch, kHoleCirclesMembers},
};

constexpr dispatchkit::TypeInfoModule kTypeLibrary{kInterfaces};

}  // namespace

const dispatchkit::TypeInfoModule& TypeLibrary() { return kTypeLibrary; }

}  // namespace profiledata
