// The classes through which the inference engine offers the pinpoint aid's
// target: two target classes (the point and its axes) and the two
// relationship classes that hold the cursor on the target's axes.
#pragma once

#include "platform/com/guid.h"

inline constexpr CLSID kPinpointPointTargetClass = MakeGuid("{3D6A91E2-57B4-4C0F-9E21-8A4B6C7D8E90}");
inline constexpr CLSID kPinpointAxesTargetClass = MakeGuid("{4E7BA2F3-68C5-4D10-AF32-9B5C7D8E9FA1}");
inline constexpr CLSID kPinpointFirstAxisClass = MakeGuid("{5F8CB304-79D6-4E21-B043-AC6D8E9FA0B2}");
inline constexpr CLSID kPinpointSecondAxisClass = MakeGuid("{609DC415-8AE7-4F32-8154-BD7E9FA0B1C3}");
