// Clearing, copying and converting VARIANTs. Conversions go through one
// intermediate number (an exact integer or a double), so every pair of
// numeric types follows the same range and rounding rules.
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Manages what a VARIANT owns and converts values from one type to another. VariantChangeType
// checks both types, follows a reference through Dereferenced, lets Convert build the result in a
// local value and only then replaces the destination. Convert sends text, booleans and interfaces
// to their own helpers, while the numeric targets pass through a Number that NumberOf fills and
// ToInteger or ToReal stores. VariantClear and VariantCopy hold the ownership rules for strings,
// arrays and interface pointers, and the conversion code relies on them for cleanup and for
// same-type copies.
bool IsValueType(VARTYPE type) {
  switch (type) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_DATE: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_I1: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_I8: case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

// Tells whether a VARIANT may carry this tag at all, which VariantClear, VariantCopy and
// VariantChangeType ask first. An array needs a supported element type. A reference may point at a
// VARIANT or at a plain value, but not at VT_EMPTY, VT_NULL or an array: with VT_BYREF removed, an
// array tag still has its VT_ARRAY bit and matches no value type.
bool IsHeldType(VARTYPE type) {
  if ((type & VT_BYREF) == 0) return (type & VT_ARRAY) != 0 ? IsSafeArrayElementType(type & static_cast<VARTYPE>(~VT_ARRAY)) : IsValueType(type);
  const VARTYPE target = type & static_cast<VARTYPE>(~VT_BYREF);
  return target == VT_VARIANT || (IsValueType(target) && target != VT_EMPTY && target != VT_NULL);
}

IUnknown* AsUnknown(IDispatch* dispatch) {
  // An IDispatch begins with the IUnknown methods of the same object.
  return reinterpret_cast<IUnknown*>(dispatch);
}

// The number a value stands for: exact for integers, a double otherwise.
struct Number {
  // Selects the member that counts: integer when true, real when false. Keeping integers apart
  // preserves large VT_I8 values that a double would round.
  bool isInteger = true;
  std::int64_t integer = 0;
  double real = 0;
  // A VT_BOOL true reads as all bits set in an unsigned target.
  bool wrapsUnsigned = false;
};

// The inclusive limits of one integer target. A minimum of 0 also marks the type as unsigned,
// which ToInteger uses for booleans.
struct IntegerRange {
  VARTYPE type;
  std::int64_t minimum;
  std::int64_t maximum;
};
constexpr IntegerRange kIntegerRanges[] = {
    {VT_I1, -128, 127},
    {VT_UI1, 0, 255},
    {VT_I2, -32768, 32767},
    {VT_UI2, 0, 65535},
    {VT_I4, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {VT_INT, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {VT_UI4, 0, std::numeric_limits<std::uint32_t>::max()},
    {VT_UINT, 0, std::numeric_limits<std::uint32_t>::max()},
    {VT_I8, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
};

// Null means the type is not an integer type, so Convert uses the lookup both as a test and to
// fetch the limits.
const IntegerRange* RangeOf(VARTYPE type) {
  for (const IntegerRange& range : kIntegerRanges) {
    if (range.type == type) return &range;
  }
  return nullptr;
}

bool IsRealType(VARTYPE type) { return type == VT_R4 || type == VT_R8 || type == VT_DATE; }

// Strips spaces and tabs from both ends; text made up of nothing else becomes empty. Other white
// space stays and makes a number fail to parse.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Decimal integers stay exact; anything else must read fully as a double.
bool ParseNumber(const std::string& raw, Number* number) {
  std::string text = Trimmed(raw);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  std::int64_t integer = 0;
  // The integer counts only if it uses up the whole text. "12" ends here, "12.5" stops at the
  // point and is read again as a double, and so is "9223372036854775808", which is one too large
  // for 64 bits.
  if (auto [at, error] = std::from_chars(begin, end, integer); error == std::errc() && at == end) {
    *number = Number{true, integer, 0, false};
    return true;
  }
  double real = 0;
  const auto [at, error] = std::from_chars(begin, end, real);
  if (at != end || (error != std::errc() && error != std::errc::result_out_of_range)) return false;
  if (error == std::errc::result_out_of_range) real = std::copysign(std::numeric_limits<double>::infinity(), real);
  *number = Number{false, 0, real, false};
  return true;
}

// Only text is folded to lower case, and only for ASCII letters, so word must be given in lower
// case.
bool EqualsIgnoringCase(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i] != '\0'; ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  // Both must end together, or "tru" and "trueish" would match "true".
  return i == text.size() && word[i] == '\0';
}

// The number a non-reference value holds; DISP_E_TYPEMISMATCH when it holds none.
HRESULT NumberOf(const VARIANT& value, Number* number) {
  switch (value.vt) {
    // An empty value counts as the integer 0.
    case VT_EMPTY: *number = Number{}; return S_OK;
    case VT_I1: *number = Number{true, value.cVal, 0, false}; return S_OK;
    case VT_UI1: *number = Number{true, value.bVal, 0, false}; return S_OK;
    case VT_I2: *number = Number{true, value.iVal, 0, false}; return S_OK;
    case VT_UI2: *number = Number{true, value.uiVal, 0, false}; return S_OK;
    case VT_I4: *number = Number{true, value.lVal, 0, false}; return S_OK;
    case VT_INT: *number = Number{true, value.intVal, 0, false}; return S_OK;
    case VT_UI4: *number = Number{true, value.ulVal, 0, false}; return S_OK;
    case VT_UINT: *number = Number{true, value.uintVal, 0, false}; return S_OK;
    case VT_I8: *number = Number{true, value.llVal, 0, false}; return S_OK;
    case VT_R4: *number = Number{false, 0, value.fltVal, false}; return S_OK;
    case VT_R8: *number = Number{false, 0, value.dblVal, false}; return S_OK;
    case VT_DATE: *number = Number{false, 0, value.date, false}; return S_OK;
    // True is stored as -1, and the last flag lets ToInteger turn it into all bits set for an
    // unsigned target.
    case VT_BOOL: *number = Number{true, value.boolVal, 0, true}; return S_OK;
    case VT_BSTR: {
      const std::string text = platform::BstrToUtf8(value.bstrVal);
      if (ParseNumber(text, number)) return S_OK;
      return DISP_E_TYPEMISMATCH;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// Narrows without checking, so the caller must have compared the number with the type's range.
// VT_I8 takes the default branch.
void StoreInteger(VARIANT* out, VARTYPE type, std::int64_t integer) {
  out->vt = type;
  switch (type) {
    case VT_I1: out->cVal = static_cast<std::int8_t>(integer); break;
    case VT_UI1: out->bVal = static_cast<BYTE>(integer); break;
    case VT_I2: out->iVal = static_cast<SHORT>(integer); break;
    case VT_UI2: out->uiVal = static_cast<USHORT>(integer); break;
    case VT_I4: out->lVal = static_cast<LONG>(integer); break;
    case VT_INT: out->intVal = static_cast<INT>(integer); break;
    case VT_UI4: out->ulVal = static_cast<ULONG>(integer); break;
    case VT_UINT: out->uintVal = static_cast<UINT>(integer); break;
    default: out->llVal = integer; break;
  }
}

// Stores the number if it fits the target's range, and otherwise answers DISP_E_OVERFLOW without
// touching out. Reals are rounded before the check: 2.5 becomes 2 and 3.5 becomes 4.
HRESULT ToInteger(const Number& number, const IntegerRange& range, VARIANT* out) {
  if (number.isInteger) {
    std::int64_t integer = number.integer;
    // Masking with the maximum keeps the low bits: -1 becomes 255 for VT_UI1 and 65535 for VT_UI2.
    // Without it, true would fail the range check below.
    if (number.wrapsUnsigned && range.minimum == 0 && integer < 0) integer &= range.maximum;
    if (integer < range.minimum || integer > range.maximum) return DISP_E_OVERFLOW;
    StoreInteger(out, range.type, integer);
    return S_OK;
  }
  // Halves round to even, as automation rounds.
  const double rounded = std::nearbyint(number.real);
  // The bounds as doubles: 2^63 is the first value past the int64 range.
  const double above = range.type == VT_I8 ? 9223372036854775808.0 : static_cast<double>(range.maximum) + 1.0;
  // Stated as a negated "in range" so that a NaN, which fails both comparisons, is refused as
  // well. For VT_UI1, 255.4 rounds to 255 and fits, while 255.5 rounds to 256 and overflows.
  if (!(rounded >= static_cast<double>(range.minimum) && rounded < above)) return DISP_E_OVERFLOW;
  StoreInteger(out, range.type, static_cast<std::int64_t>(rounded));
  return S_OK;
}

HRESULT ToReal(const Number& number, VARTYPE type, VARIANT* out) {
  const double real = number.isInteger ? static_cast<double>(number.integer) : number.real;
  out->vt = type;
  if (type == VT_R4) {
    // Only a finite value too large for a float is an overflow, such as 1e39; infinities and NaN
    // pass through.
    if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
    out->fltVal = static_cast<float>(real);
  } else if (type == VT_DATE) {
    out->date = real;
  } else {
    out->dblVal = real;
  }
  return S_OK;
}

HRESULT ToBool(const VARIANT& value, VARIANT* out) {
  out->vt = VT_BOOL;
  // The words "true" and "false" are tried first, in any case and with blanks around them. Other
  // text goes on to NumberOf, so "0" is false, "2" is true and "maybe" is a type mismatch.
  if (value.vt == VT_BSTR) {
    const std::string text = Trimmed(platform::BstrToUtf8(value.bstrVal));
    const bool isTrue = EqualsIgnoringCase(text, "true");
    if (isTrue || EqualsIgnoringCase(text, "false")) {
      out->boolVal = isTrue ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
  }
  Number number;
  if (const HRESULT result = NumberOf(value, &number); FAILED(result)) return result;
  // Anything other than zero is true, without rounding first, so 0.5 is true.
  const bool truth = number.isInteger ? number.integer != 0 : number.real != 0;
  out->boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Expects a value that ToText has let through, so nulls, dates, errors and objects do not arrive
// here. Text does not either, as Convert copies a string to a string directly.
std::string TextOf(const VARIANT& value, USHORT flags) {
  if (value.vt == VT_EMPTY) return {};
  if (value.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL) != 0) return value.boolVal != 0 ? "True" : "False";
  // Without the flag a boolean reads as its stored number, so true gives "-1".
  if (value.vt == VT_BOOL) return value.boolVal != 0 ? "-1" : "0";
  Number number;
  NumberOf(value, &number);
  if (number.isInteger) return std::to_string(number.integer);
  // Single precision shows the digits a float holds, double fifteen.
  char text[40];
  // With fifteen digits a float holding 0.1 would read 0.100000001490116; with seven it reads 0.1.
  std::snprintf(text, sizeof text, value.vt == VT_R4 ? "%.7G" : "%.15G", number.real);
  return text;
}

HRESULT ToText(const VARIANT& value, USHORT flags, VARIANT* out) {
  if (value.vt == VT_NULL || value.vt == VT_DATE || value.vt == VT_ERROR || value.vt == VT_UNKNOWN ||
      value.vt == VT_DISPATCH) {
    return DISP_E_TYPEMISMATCH;
  }
  out->vt = VT_BSTR;
  // The new string belongs to out, and VariantChangeType either moves it to the destination or
  // clears it.
  out->bstrVal = platform::BstrFromUtf8(TextOf(value, flags));
  return out->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Asks the object itself for the other interface, since a plain change of tag would not give a
// valid IDispatch pointer.
HRESULT ToInterface(const VARIANT& value, VARTYPE type, VARIANT* out) {
  if (value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
  IUnknown* source = value.vt == VT_UNKNOWN ? value.punkVal : AsUnknown(value.pdispVal);
  out->vt = type;
  out->punkVal = nullptr;
  // A null pointer converts to a null pointer of the requested type, with no object to ask.
  if (source == nullptr) return S_OK;
  void* answer = nullptr;
  const HRESULT result = source->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &answer);
  if (FAILED(result)) {
    // The failed request gave no reference, so the result goes back to empty and its later
    // clearing has nothing to release.
    out->vt = VT_EMPTY;
    return result;
  }
  // QueryInterface has already added the reference that out now owns, so no AddRef follows.
  out->punkVal = static_cast<IUnknown*>(answer);
  return S_OK;
}

// The value a reference points at, borrowed (nothing is copied).
HRESULT Dereferenced(const VARIANT& source, VARIANT* value) {
  *value = source;
  // A value that is not a reference is passed on as it stands. Its string, array or object still
  // belongs to the source, so the result must never be cleared.
  if ((source.vt & VT_BYREF) == 0) return S_OK;
  if (source.byref == nullptr) return E_INVALIDARG;
  const VARTYPE type = source.vt & static_cast<VARTYPE>(~VT_BYREF);
  value->vt = type;
  switch (type) {
    case VT_VARIANT:
      // Only one level is followed: a referenced VARIANT that is itself a reference is refused.
      if ((source.pvarVal->vt & VT_BYREF) != 0) return DISP_E_TYPEMISMATCH;
      *value = *source.pvarVal;
      return S_OK;
    case VT_I1: value->cVal = *source.pcVal; return S_OK;
    case VT_UI1: value->bVal = *source.pbVal; return S_OK;
    case VT_I2: value->iVal = *source.piVal; return S_OK;
    case VT_UI2: value->uiVal = *source.puiVal; return S_OK;
    case VT_I4: value->lVal = *source.plVal; return S_OK;
    case VT_INT: value->intVal = *source.pintVal; return S_OK;
    case VT_UI4: value->ulVal = *source.pulVal; return S_OK;
    case VT_UINT: value->uintVal = *source.puintVal; return S_OK;
    case VT_I8: value->llVal = *static_cast<const std::int64_t*>(source.byref); return S_OK;
    case VT_R4: value->fltVal = *source.pfltVal; return S_OK;
    case VT_R8: value->dblVal = *source.pdblVal; return S_OK;
    case VT_DATE: value->date = *source.pdate; return S_OK;
    case VT_BOOL: value->boolVal = *source.pboolVal; return S_OK;
    case VT_ERROR: value->scode = *source.pscode; return S_OK;
    // Only the pointer is read, not the characters; the string stays with its owner, as do the
    // objects below.
    case VT_BSTR: value->bstrVal = *source.pbstrVal; return S_OK;
    case VT_UNKNOWN: value->punkVal = *source.ppunkVal; return S_OK;
    case VT_DISPATCH: value->pdispVal = *source.ppdispVal; return S_OK;
    default: return DISP_E_BADVARTYPE;
  }
}

// Picks the conversion by target type. The order of the tests matters, because the early ones
// accept pairs that the later ones refuse.
HRESULT Convert(const VARIANT& value, USHORT flags, VARTYPE type, VARIANT* out) {
  // Copying equal types first lets VT_NULL, VT_ERROR and VT_DATE values through to their own type.
  if (type == value.vt) return VariantCopy(out, &value);
  // Every value that gets here can become empty, even an array or a null, because this comes
  // before the refusals.
  if (type == VT_EMPTY) return S_OK;
  if ((value.vt & VT_ARRAY) != 0) return DISP_E_TYPEMISMATCH;
  if (value.vt == VT_NULL || value.vt == VT_ERROR || type == VT_NULL || type == VT_ERROR) return DISP_E_TYPEMISMATCH;
  if (type == VT_BSTR) return ToText(value, flags, out);
  if (type == VT_BOOL) return ToBool(value, out);
  if (type == VT_UNKNOWN || type == VT_DISPATCH) return ToInterface(value, type, out);
  Number number;
  if (const HRESULT result = NumberOf(value, &number); FAILED(result)) return result;
  // What is left is a number going to a numeric type, and the range table decides whether that is
  // an integer type.
  if (const IntegerRange* range = RangeOf(type)) return ToInteger(number, *range, out);
  if (IsRealType(type)) return ToReal(number, type, out);
  return DISP_E_TYPEMISMATCH;
}

}  // namespace

void VariantInit(VARIANT* value) {
  if (value != nullptr) *value = VARIANT{};
}

HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  // With an unknown tag there is no telling what the value owns, so it is left untouched and
  // reported.
  if (!IsHeldType(value->vt)) return DISP_E_BADVARTYPE;
  // The whole tag is compared, so a reference such as VT_BYREF with VT_BSTR matches none of these
  // tests and the storage it points at is not freed.
  if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
  if ((value->vt & VT_ARRAY) != 0) SafeArrayDestroy(value->parray);
  if (value->vt == VT_UNKNOWN && value->punkVal != nullptr) value->punkVal->Release();
  if (value->vt == VT_DISPATCH && value->pdispVal != nullptr) AsUnknown(value->pdispVal)->Release();
  *value = VARIANT{};
  return S_OK;
}

// Gives the destination its own string or array, or a further reference to the same object. A
// VT_BYREF value is copied as a reference and goes on pointing at the same storage.
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  // Going on would clear the source along with the destination.
  if (destination == source) return S_OK;
  if (!IsHeldType(source->vt)) return DISP_E_BADVARTYPE;
  VARIANT copy = *source;
  if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
    // The length is taken in bytes from the string itself, so embedded null characters survive the
    // copy.
    copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(source->bstrVal), SysStringByteLen(source->bstrVal));
    if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
  }
  if ((source->vt & VT_ARRAY) != 0) {
    // Copied before the destination is cleared, so a failure here leaves the destination as it
    // was. A null array also ends here, with E_INVALIDARG.
    if (const HRESULT result = SafeArrayCopy(source->parray, &copy.parray); FAILED(result)) return result;
  }
  if (const HRESULT result = VariantClear(destination); FAILED(result)) {
    VARIANT made = copy;
    // The new string or array must be freed, but an interface pointer is still borrowed from the
    // source at this point, and releasing it would take away the source's reference.
    if (made.vt != VT_UNKNOWN && made.vt != VT_DISPATCH) VariantClear(&made);
    return result;
  }
  if (copy.vt == VT_UNKNOWN && copy.punkVal != nullptr) copy.punkVal->AddRef();
  if (copy.vt == VT_DISPATCH && copy.pdispVal != nullptr) AsUnknown(copy.pdispVal)->AddRef();
  *destination = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type) {
  if (destination == nullptr || source == nullptr) return E_INVALIDARG;
  // The source may be an array or a reference, but the target must be a plain value type.
  if (!IsHeldType(source->vt) || !IsValueType(type)) return DISP_E_BADVARTYPE;
  VARIANT value;
  if (const HRESULT result = Dereferenced(*source, &value); FAILED(result)) return result;
  // Built aside first: the destination may be the source, and stays as it
  // was when the conversion fails.
  VARIANT converted;
  if (const HRESULT result = Convert(value, flags, type, &converted); FAILED(result)) {
    // Frees whatever the failed conversion had already stored; value is only borrowed and is not
    // cleared.
    VariantClear(&converted);
    return result;
  }
  // When destination and source are the same, this frees what value borrowed, which is harmless
  // only because converted no longer depends on it.
  if (const HRESULT result = VariantClear(destination); FAILED(result)) {
    VariantClear(&converted);
    return result;
  }
  *destination = converted;
  // converted is not cleared here: what it owned now belongs to the destination.
  return S_OK;
}
