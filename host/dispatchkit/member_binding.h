// Builds a dispatch member from a custom interface method, so that a table
// row names only the method, its name and its identifier: the parameter
// types and the call are read from the method's signature. A getter's, or a
// method's result, is its last (pointer) parameter.
#pragma once

#include <tuple>
#include <utility>

#include "host/dispatchkit/dispatch_member.h"

namespace dispatchkit {
namespace binding {

// How a VARIANT of the parameter's type gives the C++ argument.
template <class T> struct Parameter;
// The pattern of the specialisations below: type is what the argument must have been converted to,
// and From reads the VARIANT field that goes with it. From does not look at vt, so a wrong pairing
// would read the wrong union field without notice.
template <> struct Parameter<LONG> {
  static constexpr VARTYPE type = VT_I4;
  static LONG From(VARIANT& v) { return v.lVal; }
};
template <> struct Parameter<SHORT> {
  static constexpr VARTYPE type = VT_I2;
  static SHORT From(VARIANT& v) { return v.iVal; }
};
template <> struct Parameter<double> {
  static constexpr VARTYPE type = VT_R8;
  static double From(VARIANT& v) { return v.dblVal; }
};
// The string is lent, not copied: it still belongs to the VARIANT, so a method that keeps it must
// make its own copy.
template <> struct Parameter<BSTR> {
  static constexpr VARTYPE type = VT_BSTR;
  static BSTR From(VARIANT& v) { return v.bstrVal; }
};
// No AddRef is made here; the argument's own reference keeps the object alive during the call.
template <> struct Parameter<IUnknown*> {
  static constexpr VARTYPE type = VT_UNKNOWN;
  static IUnknown* From(VARIANT& v) { return v.punkVal; }
};
template <> struct Parameter<IDispatch*> {
  static constexpr VARTYPE type = VT_DISPATCH;
  static IDispatch* From(VARIANT& v) { return v.pdispVal; }
};
// A plain structure copy, not VariantCopy: a string or object inside is shared with the argument,
// so the method must not clear it.
template <> struct Parameter<VARIANT> {
  static constexpr VARTYPE type = VT_VARIANT;
  static VARIANT From(VARIANT& v) { return v; }
};
// A by-reference argument: the method reads and writes the caller's variable directly. A LONG*
// that is the member's result goes through Result instead.
template <> struct Parameter<LONG*> {
  static constexpr VARTYPE type = VT_BYREF | VT_I4;
  static LONG* From(VARIANT& v) { return v.plVal; }
};
template <> struct Parameter<SHORT*> {
  static constexpr VARTYPE type = VT_BYREF | VT_I2;
  static SHORT* From(VARIANT& v) { return v.piVal; }
};
template <> struct Parameter<double*> {
  static constexpr VARTYPE type = VT_BYREF | VT_R8;
  static double* From(VARIANT& v) { return v.pdblVal; }
};

// Where a result is received and how it is handed to the caller's VARIANT.
template <class T> struct Result;
// Type and Field are given side by side because vt must name the union field that was written:
// Result<LONG*> sets VT_I4 and lVal.
template <class Value, VARTYPE Type, Value VARIANT::*Field>
struct ValueResult {
  Value value{};
  Value* Address() { return &value; }
  // Overwrites the caller's VARIANT without clearing it, so it must not hold anything that needs
  // freeing. A null result means the caller does not want the value.
  void Deliver(VARIANT* result) {
    if (result == nullptr) return;
    result->vt = Type;
    result->*Field = value;
  }
};
template <> struct Result<LONG*> : ValueResult<LONG, VT_I4, &VARIANT::lVal> {};
template <> struct Result<SHORT*> : ValueResult<SHORT, VT_I2, &VARIANT::iVal> {};
template <> struct Result<double*> : ValueResult<double, VT_R8, &VARIANT::dblVal> {};
// The method allocates the string and Deliver settles who frees it: the caller through its
// VARIANT, or this slot when there is no VARIANT to take it.
template <> struct Result<BSTR*> {
  BSTR value = nullptr;
  BSTR* Address() { return &value; }
  void Deliver(VARIANT* result) {
    if (result == nullptr) {
      SysFreeString(value);
      return;
    }
    result->vt = VT_BSTR;
    result->bstrVal = value;
  }
};
// The reference the method returned passes to the caller's VARIANT with no further AddRef, and is
// released here if no result is wanted.
template <class Interface, VARTYPE Type, Interface* VARIANT::*Field>
struct InterfaceResult {
  Interface* value = nullptr;
  Interface** Address() { return &value; }
  void Deliver(VARIANT* result) {
    if (result == nullptr) {
      if (value != nullptr) value->Release();
      return;
    }
    result->vt = Type;
    result->*Field = value;
  }
};
template <> struct Result<IDispatch**> : InterfaceResult<IDispatch, VT_DISPATCH, &VARIANT::pdispVal> {};
template <> struct Result<IUnknown**> : InterfaceResult<IUnknown, VT_UNKNOWN, &VARIANT::punkVal> {};

// Only the specialisation for non-const methods returning HRESULT is defined, so binding a method
// of another form does not compile.
template <class Signature> struct MethodTraits;
template <class Interface_, class... Arguments_>
struct MethodTraits<HRESULT (Interface_::*)(Arguments_...)> {
  using Interface = Interface_;
  using Arguments = std::tuple<Arguments_...>;
};

// Holds no state: the method is a template argument, so Call is a plain function whose address
// fits in a table row.
template <auto Method, bool HasResult>
struct Binding {
  using Traits = MethodTraits<decltype(Method)>;
  using Arguments = typename Traits::Arguments;
  // For a method taking (LONG, BSTR*) with a result this is 2 - 1 = 1, which is also the index of
  // the result parameter. A result method without parameters would wrap round to a huge number and
  // fail the assertion below.
  static constexpr std::size_t kInputs = std::tuple_size_v<Arguments> - (HasResult ? 1 : 0);
  static_assert(kInputs <= kMaxParameters, "a dispatch member takes at most kMaxParameters arguments");

  // The member's own interface is asked of the instance: an object's
  // dispatch interface may gather the members of several of its interfaces.
  static HRESULT Call(IUnknown* instance, VARIANT* arguments, VARIANT* result) {
    typename Traits::Interface* object = nullptr;
    if (FAILED(QueryInterfaceOf(instance, &object))) return E_NOINTERFACE;
    // The arguments must be in declaration order, at least kInputs of them, converted to the types
    // the member lists. The reference from the query is held until the method has returned.
    const HRESULT answer = CallWith(object, arguments, result, std::make_index_sequence<kInputs>{});
    object->Release();
    return answer;
  }

  template <std::size_t... I>
  static HRESULT CallWith(typename Traits::Interface* object, VARIANT* arguments, VARIANT* result,
                          std::index_sequence<I...>) {
    if constexpr (HasResult) {
      Result<std::tuple_element_t<kInputs, Arguments>> slot;
      const HRESULT answer =
          (object->*Method)(Parameter<std::tuple_element_t<I, Arguments>>::From(arguments[I])..., slot.Address());
      // After a failure the slot is dropped without freeing its value, so a failing method must
      // leave no string or object in it.
      if (SUCCEEDED(answer)) slot.Deliver(result);
      return answer;
    } else {
      return (object->*Method)(Parameter<std::tuple_element_t<I, Arguments>>::From(arguments[I])...);
    }
  }

  template <std::size_t... I>
  static constexpr std::array<VARTYPE, kMaxParameters> Types(std::index_sequence<I...>) {
    // Entries beyond the inputs become zero, which is VT_EMPTY: (LONG, BSTR) gives VT_I4, VT_BSTR,
    // then VT_EMPTY.
    return {Parameter<std::tuple_element_t<I, Arguments>>::type...};
  }

  static constexpr DispatchMember Member(const char16_t* name, DISPID id, WORD kind) {
    return {name, id, kind, Types(std::make_index_sequence<kInputs>{}), kInputs, &Call};
  }
};

}  // namespace binding

// A method without a result.
template <auto Method>
constexpr DispatchMember MethodMember(const char16_t* name, DISPID id) {
  return binding::Binding<Method, false>::Member(name, id, DISPATCH_METHOD);
}
// A method whose last parameter is its result.
template <auto Method>
constexpr DispatchMember ResultMethodMember(const char16_t* name, DISPID id) {
  return binding::Binding<Method, true>::Member(name, id, DISPATCH_METHOD);
}
// A getter's out pointer is its result and does not count as an argument, so GetRadius(double*)
// takes none.
template <auto Method>
constexpr DispatchMember GetMember(const char16_t* name, DISPID id) {
  return binding::Binding<Method, true>::Member(name, id, DISPATCH_PROPERTYGET);
}
// The new value is an ordinary last input. By IDispatch convention a property's getter and setter
// share one identifier and are told apart by kind.
template <auto Method>
constexpr DispatchMember PutMember(const char16_t* name, DISPID id) {
  return binding::Binding<Method, false>::Member(name, id, DISPATCH_PROPERTYPUT);
}

}  // namespace dispatchkit
