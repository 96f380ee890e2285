// Decoding of a relation's format text and variable arguments. The format is
// parsed into directives first and only then are arguments read, so that an
// unknown directive is refused before anything is taken off the list.
#include "host/zassoc/relation_format.h"

#include <string_view>

namespace host {
namespace {

enum class Directive { Output, Input, InputArray, ULongArray, ByteArray, End };

struct DirectiveText {
  std::string_view text;
  Directive directive;
};

// Every directive a relation format may hold.
constexpr DirectiveText kDirectives[] = {
    {"%>r", Directive::Output},      {"%<r", Directive::Input},      {"%#<r", Directive::InputArray},
    {"%#ul", Directive::ULongArray}, {"%#c", Directive::ByteArray},  {"%n", Directive::End},
};

// The directives of `format` in order, or false when it holds anything else
// or does not end with exactly one closing "%n".
bool ParseFormat(std::string_view format, std::vector<Directive>* directives) {
  while (!format.empty()) {
    if (!directives->empty() && directives->back() == Directive::End) return false;
    bool matched = false;
    for (const DirectiveText& candidate : kDirectives) {
      if (format.starts_with(candidate.text)) {
        directives->push_back(candidate.directive);
        format.remove_prefix(candidate.text.size());
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return !directives->empty() && directives->back() == Directive::End;
}

HRESULT ReadOperand(std::va_list* arguments, std::vector<AssocOperand>* operands) {
  IUnknown* object = va_arg(*arguments, IUnknown*);
  const void* iid = va_arg(*arguments, const void*);
  if (object == nullptr || iid == nullptr) return E_INVALIDARG;
  operands->push_back({object, *static_cast<const IID*>(iid), 0});
  return S_OK;
}

// A counted array: its count, then its first element; null only when empty.
template <class Element>
HRESULT ReadCountedArray(std::va_list* arguments, const Element** first, int* count) {
  *count = va_arg(*arguments, int);
  *first = static_cast<const Element*>(va_arg(*arguments, const void*));
  if (*count < 0 || (*count > 0 && *first == nullptr)) return E_INVALIDARG;
  return S_OK;
}

HRESULT ReadInputArray(std::va_list* arguments, std::vector<AssocOperand>* inputs) {
  const AssocInputRecord* records = nullptr;
  int count = 0;
  if (const HRESULT result = ReadCountedArray(arguments, &records, &count); FAILED(result)) return result;
  for (int i = 0; i < count; ++i) {
    if (records[i].object == nullptr) return E_INVALIDARG;
    inputs->push_back({records[i].object, records[i].iid, records[i].reserved});
  }
  return S_OK;
}

template <class Element>
HRESULT ReadValueArray(std::va_list* arguments, std::vector<std::vector<Element>>* arrays) {
  const Element* values = nullptr;
  int count = 0;
  if (const HRESULT result = ReadCountedArray(arguments, &values, &count); FAILED(result)) return result;
  arrays->emplace_back(values, values + count);
  return S_OK;
}

HRESULT ReadDirective(Directive directive, std::va_list* arguments, AssocRelationArguments* decoded) {
  switch (directive) {
    case Directive::Output:
      return ReadOperand(arguments, &decoded->outputs);
    case Directive::Input:
      return ReadOperand(arguments, &decoded->inputs);
    case Directive::InputArray:
      return ReadInputArray(arguments, &decoded->inputs);
    case Directive::ULongArray:
      return ReadValueArray(arguments, &decoded->ulongArrays);
    case Directive::ByteArray:
      return ReadValueArray(arguments, &decoded->byteArrays);
    case Directive::End:
      // A closing value other than 0 means the caller's list and the format
      // went out of step somewhere before.
      return va_arg(*arguments, int) == 0 ? S_OK : E_INVALIDARG;
  }
  return E_INVALIDARG;
}

}  // namespace

HRESULT DecodeAssocRelationFormat(const char* format, std::va_list* arguments, AssocRelationArguments* decoded) {
  if (format == nullptr || arguments == nullptr || decoded == nullptr) return E_INVALIDARG;
  std::vector<Directive> directives;
  if (!ParseFormat(format, &directives)) return E_INVALIDARG;
  for (const Directive directive : directives) {
    if (const HRESULT result = ReadDirective(directive, arguments, decoded); FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace host
