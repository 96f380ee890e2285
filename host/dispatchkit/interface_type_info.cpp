// Member lookup and the conversion of arguments for one dispatch interface.
// Arguments arrive last first (DISPPARAMS order) and reach the member in
// written order; a refused argument is reported by its DISPPARAMS index.
#include "host/dispatchkit/interface_type_info.h"

#include <string_view>

namespace dispatchkit {
namespace {

char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

bool IsInterfaceType(VARTYPE type) { return type == VT_UNKNOWN || type == VT_DISPATCH; }

// The arguments of one call in written order; frees what conversion made.
class ConvertedArguments {
 public:
  ~ConvertedArguments() {
    for (std::size_t i = 0; i < kMaxParameters; ++i) {
      if (owned_[i]) VariantClear(&values_[i]);
    }
  }
  // The argument at `position` (written order) as the parameter type wants it.
  HRESULT Take(std::size_t position, const VARIANT& given, VARTYPE type) {
    VARIANT& value = values_[position];
    if ((type & VT_BYREF) != 0) {
      if (given.byref == nullptr) return DISP_E_TYPEMISMATCH;
      if (given.vt == type) {
        value = given;
        return S_OK;
      }
      // A reference to a VARIANT (as script clients pass) receives the value
      // in the member's type once the call is done.
      if (given.vt != (VT_BYREF | VT_VARIANT)) return DISP_E_TYPEMISMATCH;
      value.vt = type;
      value.byref = &received_[position].llVal;
      received_[position].vt = type & VT_TYPEMASK;
      returnedTo_[position] = given.pvarVal;
      return S_OK;
    }
    if (type == VT_VARIANT) {
      value = (given.vt == (VT_BYREF | VT_VARIANT) && given.pvarVal != nullptr) ? *given.pvarVal : given;
      return S_OK;
    }
    // An empty or null value stands for no object.
    if (IsInterfaceType(type) && (given.vt == VT_EMPTY || given.vt == VT_NULL)) {
      value.vt = type;
      value.punkVal = nullptr;
      return S_OK;
    }
    if (FAILED(VariantChangeType(&value, &given, 0, type))) return DISP_E_TYPEMISMATCH;
    owned_[position] = true;
    return S_OK;
  }
  VARIANT* Values() { return values_.data(); }
  // Hands the values received for VARIANT references to their callers.
  void Return() {
    for (std::size_t i = 0; i < kMaxParameters; ++i) {
      if (returnedTo_[i] == nullptr) continue;
      VariantClear(returnedTo_[i]);
      *returnedTo_[i] = received_[i];
    }
  }

 private:
  std::array<VARIANT, kMaxParameters> values_{};
  std::array<bool, kMaxParameters> owned_{};
  std::array<VARIANT, kMaxParameters> received_{};
  std::array<VARIANT*, kMaxParameters> returnedTo_{};
};

}  // namespace

host::ComPtr<InterfaceTypeInfo> InterfaceTypeInfo::Create(const DispatchInterface& description) {
  return host::ComPtr<InterfaceTypeInfo>::Adopt(new InterfaceTypeInfo(description));
}

HRESULT InterfaceTypeInfo::GetGuid(GUID* interfaceId) {
  if (interfaceId == nullptr) return E_POINTER;
  *interfaceId = *description_.id;
  return S_OK;
}

HRESULT InterfaceTypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  // Members take no named arguments, so every name after the first is unknown.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (names[0] == nullptr) return DISP_E_UNKNOWNNAME;
  for (const DispatchMember& member : description_.members) {
    if (SameNameIgnoringCase(member.name, names[0])) {
      ids[0] = member.id;
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

const DispatchMember* InterfaceTypeInfo::Find(MEMBERID member, WORD flags) const {
  // A caller that asks for a method or a getter (as scripts do) gets the
  // method when there is one.
  for (const WORD kind : {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT}) {
    const WORD asked = kind == DISPATCH_PROPERTYPUT ? (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF) : kind;
    if ((flags & asked) == 0) continue;
    for (const DispatchMember& each : description_.members) {
      if (each.id == member && each.kind == kind) return &each;
    }
  }
  return nullptr;
}

HRESULT InterfaceTypeInfo::Invoke(void* instance, MEMBERID member, WORD flags, DISPPARAMS* parameters,
                                  VARIANT* result, EXCEPINFO* /*exception*/, UINT* argumentError) {
  if (instance == nullptr || parameters == nullptr) return E_INVALIDARG;
  if (parameters->cArgs > 0 && parameters->rgvarg == nullptr) return E_INVALIDARG;
  const DispatchMember* found = Find(member, flags);
  if (found == nullptr) return DISP_E_MEMBERNOTFOUND;
  const bool put = found->kind == DISPATCH_PROPERTYPUT;
  const UINT namedExpected = put ? 1 : 0;
  if (parameters->cNamedArgs != namedExpected ||
      (put && (parameters->rgdispidNamedArgs == nullptr || parameters->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))) {
    return DISP_E_PARAMNOTFOUND;
  }
  if (parameters->cArgs != found->parameterCount) return DISP_E_BADPARAMCOUNT;
  ConvertedArguments arguments;
  for (std::size_t position = 0; position < found->parameterCount; ++position) {
    const UINT index = parameters->cArgs - 1 - static_cast<UINT>(position);
    if (FAILED(arguments.Take(position, parameters->rgvarg[index], found->parameters[position]))) {
      if (argumentError != nullptr) *argumentError = index;
      return DISP_E_TYPEMISMATCH;
    }
  }
  if (result != nullptr) VariantInit(result);
  const HRESULT answer = found->call(static_cast<IUnknown*>(instance), arguments.Values(), result);
  if (SUCCEEDED(answer)) arguments.Return();
  return answer;
}

HRESULT InterfaceTypeInfo::GetDocumentation(MEMBERID member, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  for (const DispatchMember& each : description_.members) {
    if (each.id != member) continue;
    *name = SysAllocString(each.name);
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace dispatchkit
