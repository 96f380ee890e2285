// The description a library registers for each of its dispatch interfaces:
// one table of members (name, identifier, kind, parameter types) whose call
// reaches the custom interface method behind the member.
#pragma once

#include <array>
#include <span>

#include "platform/com/dispatch.h"

namespace dispatchkit {

inline constexpr std::size_t kMaxParameters = 6;

// Calls the member on `instance` (the custom interface part) with the
// arguments already converted to the member's parameter types, in written
// order; a result of the member, when it has one, goes to `result` (may be null).
using MemberCall = HRESULT (*)(IUnknown* instance, VARIANT* arguments, VARIANT* result);

struct DispatchMember {
  const char16_t* name;
  DISPID id;
  WORD kind;  // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
  // In written order. VT_BYREF|type: an out argument the caller passes by
  // reference, to that type or to a VARIANT; VT_VARIANT: passed as given.
  std::array<VARTYPE, kMaxParameters> parameters;
  std::size_t parameterCount;
  MemberCall call;
};

struct DispatchInterface {
  const IID* id;
  std::span<const DispatchMember> members;
};

// What a library registers at load: all its dispatch interfaces.
struct TypeInfoModule {
  std::span<const DispatchInterface> interfaces;
};

}  // namespace dispatchkit
