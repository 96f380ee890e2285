// The invoke statement: an automation member called by name through
// IDispatch, as a script client calls it, with objects kept under names of
// the script's choosing. What the member answers, or why it failed, is
// logged; a failed call is no bad line.
#include <charconv>
#include <limits>
#include <vector>

#include "app/sketch_host/script_runner.h"
#include "host/partdoc/part_document.h"
#include "host/zengine/app_object.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/com/enum_variant.h"
#include "platform/com/result_names.h"
#include "platform/trace.h"

namespace sketch_host {
namespace {

// Carries out an invoke statement: splits it into words, finds the object the first word names,
// turns the remaining words into VARIANTs, calls the member through IDispatch and traces the
// answer. A returned text reports a statement that could not be carried out; an empty one means it
// was well formed, even when the call failed. CallArguments owns the strings, arrays and out slots
// for the length of the call. Objects kept with "as NAME" go into kept_, where later statements
// find them as targets and as arguments.
constexpr const char* kArgumentForms =
    "a whole number, a number with a point, a quoted text, true, false, empty, null, missing, [X Y ...], out or a "
    "kept name";

// The whole text has to be used up: 1.5 is accepted, 1.5x is not. from_chars takes no leading plus
// sign either.
bool ParseReal(const std::string& text, double* value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && stop == end;
}

std::string Shortest(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

// Automation values the host hands out without a dispatch part answer
// IDispatch with their own identity; only a distinct dispatch part can be
// called by name.
host::ComPtr<IDispatch> CallableDispatch(IUnknown* object) {
  auto dispatch = host::QueryPtr<IDispatch>(object);
  if (dispatch && static_cast<IUnknown*>(dispatch.Get()) == host::IdentityOf(object).Get()) dispatch.Reset();
  return dispatch;
}

std::string ObjectText(IUnknown* object) {
  if (object == nullptr) return "nothing";
  const host::DocumentFiling* filing = host::FilingOf(object);
  return filing != nullptr && filing->document() != nullptr ? "object " + std::to_string(filing->id()) : "object";
}

// Declared ahead because ValueText and EnumeratorText call each other: an enumerator's item may be
// an enumerator itself.
std::string ValueText(const VARIANT& value);

// An enumerator is listed by its items.
std::string EnumeratorText(IUnknown* object) {
  const auto items = host::QueryPtr<IEnumVARIANT>(object);
  if (!items) return "object";
  std::string text;
  VARIANT item;
  while (items->Next(1, &item, nullptr) == S_OK) {
    text += (text.empty() ? "" : ", ") + ValueText(item);
    // Next hands over what the item owns, so each one is cleared before the variable is used
    // again.
    VariantClear(&item);
  }
  return text.empty() ? "no items" : text;
}

std::string ValueText(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return "empty";
    case VT_NULL: return "null";
    // The scode is not looked at, so any error value reads as missing.
    case VT_ERROR: return "missing";
    case VT_BOOL: return value.boolVal != VARIANT_FALSE ? "true" : "false";
    case VT_I2: return std::to_string(value.iVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_R4: return Shortest(value.fltVal);
    case VT_R8: return Shortest(value.dblVal);
    case VT_BSTR: return "\"" + platform::BstrToUtf8(value.bstrVal) + "\"";
    case VT_DISPATCH: return ObjectText(reinterpret_cast<IUnknown*>(value.pdispVal));
    case VT_UNKNOWN: return value.punkVal == nullptr ? "nothing" : EnumeratorText(value.punkVal);
    default: return "a value of type " + std::to_string(value.vt);
  }
}

// The arguments of one call, in written order, with what they own.
class CallArguments {
 public:
  CallArguments() = default;
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;
  // written_ is left out on purpose: it holds plain copies that share pointers with owned_, and
  // clearing both would free them twice. outs_ is cleared because the called member may have
  // stored strings or objects there.
  ~CallArguments() {
    for (VARIANT& value : owned_) VariantClear(&value);
    for (VARIANT& value : outs_) VariantClear(&value);
  }
  void Reserve(std::size_t count) {
    // Out arguments point into outs_, which must not move.
    outs_.reserve(count);
  }
  // Returns an error text, or an empty one once the argument is stored. The order of the tests
  // decides the type: the fixed words come first, so an object kept under the name true or out
  // cannot be passed as an argument, and kept names are tried last.
  std::string Add(const std::string& word, const std::map<std::string, host::ComPtr<IDispatch>>& kept) {
    VARIANT value;
    long long whole = 0;
    double real = 0;
    if (word == "true" || word == "false") {
      value.vt = VT_BOOL;
      value.boolVal = word == "true" ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (word == "empty") {
      value.vt = VT_EMPTY;
    } else if (word == "null") {
      value.vt = VT_NULL;
    } else if (word == "missing") {
      value.vt = VT_ERROR;
      value.scode = DISP_E_PARAMNOTFOUND;
    } else if (word == "out") {
      // Invoke reserves at least one slot for each argument word, so this does not reallocate.
      outs_.emplace_back();
      value.vt = VT_BYREF | VT_VARIANT;
      value.pvarVal = &outs_.back();
    } else if (ParseWholeNumber(word, &whole)) {
      if (whole < std::numeric_limits<LONG>::min() || whole > std::numeric_limits<LONG>::max()) {
        return "'" + word + "': a whole number must fit 32 bits";
      }
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(whole);
    } else if (word.find_first_of(".eE") != std::string::npos && ParseReal(word, &real)) {
      value.vt = VT_R8;
      value.dblVal = real;
    } else if (word.front() == '"') {
      value.vt = VT_BSTR;
      value.bstrVal = platform::BstrFromUtf8(word.substr(1, word.size() - 2));
      // Recorded at once, so the string is freed even when a later argument is refused.
      owned_.push_back(value);
    } else if (word.front() == '[') {
      if (const std::string error = AddList(word.substr(1, word.size() - 2), &value); !error.empty()) return error;
    } else if (const auto found = kept.find(word); found != kept.end()) {
      value.vt = VT_DISPATCH;
      // Borrowed without an added reference: kept_ holds the object, so its entry must stay until
      // the call is over. Invoke changes kept_ only afterwards.
      value.pdispVal = found->second.Get();
    } else {
      return "'" + word + "' is no argument: write " + kArgumentForms;
    }
    written_.push_back(value);
    return {};
  }
  // Last argument first, as DISPPARAMS wants them.
  std::vector<VARIANT> Reversed() const { return {written_.rbegin(), written_.rend()}; }
  const std::vector<VARIANT>& outs() const { return outs_; }

 private:
  std::string AddList(const std::string& inside, VARIANT* value) {
    std::vector<std::string> numbers;
    SplitQuotedWords(inside, &numbers);
    std::vector<double> values;
    for (const std::string& number : numbers) {
      double real = 0;
      if (!ParseReal(number, &real)) return "'" + number + "' in a list is not a number";
      values.push_back(real);
    }
    value->vt = VT_ARRAY | VT_R8;
    value->parray = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    if (value->parray == nullptr) return "out of memory";
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
      SafeArrayPutElement(value->parray, &i, &values[static_cast<std::size_t>(i)]);
    }
    owned_.push_back(*value);
    return {};
  }

  std::vector<VARIANT> written_;
  std::vector<VARIANT> owned_;
  std::vector<VARIANT> outs_;
};

}  // namespace

std::string ScriptRunner::InvokeTarget(const std::string& name, host::ComPtr<IUnknown>* object) {
  // Kept names win over the built-in ones, so an object kept as part or as 12 hides the document
  // part or the element with that id.
  if (const auto found = kept_.find(name); found != kept_.end()) {
    *object = host::ComPtr<IUnknown>::Share(found->second.Get());
    return {};
  }
  if (name == "application") {
    GetAppObject(IZApplication::iid, reinterpret_cast<void**>(object->Out()));
    return {};
  }
  if (name == "document") {
    // The active view's: in a profile window, the profile's own drawing.
    application_.GetActiveDocument(object->Out());
    return {};
  }
  if (name == "part") {
    *object = host::ComPtr<IUnknown>::Share(host::PartDocumentOf(application_.document()).Unknown());
    return {};
  }
  if (name == "feature") {
    if (!lastFeature_) return "no feature statement has made a feature yet";
    *object = lastFeature_;
    return {};
  }
  long long id = 0;
  if (ParseWholeNumber(name, &id)) {
    // The range is checked before the cast to int; 0 or 3000000000 is answered as an id no element
    // has.
    IUnknown* element = id > 0 && id <= std::numeric_limits<int>::max()
                            ? application_.document().FindElement(static_cast<int>(id))
                            : nullptr;
    if (element == nullptr) return "no element has the id " + name;
    *object = host::ComPtr<IUnknown>::Share(element);
    return {};
  }
  return "'" + name + "' is no object: write application, document, part, feature, an element id or a kept name";
}

std::string ScriptRunner::Invoke(const Statement& statement) {
  std::vector<std::string> words;
  if (const std::string error = SplitQuotedWords(statement.rest, &words); !error.empty()) return error;
  // Only a third word of = makes a property put; the check below then wants exactly four words.
  const bool put = words.size() >= 3 && words[2] == "=";
  std::string keepAs;
  std::size_t argumentsEnd = words.size();
  // At least four words are needed, so "part as x" calls a member named as with the argument x. In
  // "part Item 3 as it", argumentsEnd falls from 5 to 3 and leaves 3 as the one argument.
  if (!put && words.size() >= 4 && words[words.size() - 2] == "as") {
    keepAs = words.back();
    argumentsEnd -= 2;
  }
  if (words.size() < 2 || (put && words.size() != 4)) {
    return "expected: invoke OBJECT MEMBER [ARG ...] [as NAME] or invoke OBJECT MEMBER = ARG";
  }
  const std::string& member = words[1];
  host::ComPtr<IUnknown> object;
  if (const std::string error = InvokeTarget(words[0], &object); !error.empty()) return error;
  CallArguments arguments;
  arguments.Reserve(argumentsEnd);
  for (std::size_t i = put ? 3 : 2; i < argumentsEnd; ++i) {
    if (const std::string error = arguments.Add(words[i], kept_); !error.empty()) return error;
  }

  const auto dispatch = CallableDispatch(object.Get());
  // An object that cannot be called by name is handled like a failed call: it is logged, and the
  // statement still counts as good.
  HRESULT result = dispatch ? S_OK : E_NOINTERFACE;
  DISPID id = DISPID_UNKNOWN;
  if (dispatch) {
    // GetIDsOfNames takes pointers to writable characters, so the name is copied into a local
    // string.
    std::u16string name = platform::Utf8ToUtf16(member);
    LPOLESTR names[] = {name.data()};
    result = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  }
  std::vector<VARIANT> reversed = arguments.Reversed();
  // IDispatch wants the new value of a property put as a named argument with this id; other calls
  // here pass no named arguments.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  VARIANT answer;
  UINT refused = std::numeric_limits<UINT>::max();
  if (SUCCEEDED(result)) {
    // The statement does not say whether the member is a method or a property to read, so both
    // flags are given.
    const WORD flags = put ? DISPATCH_PROPERTYPUT : static_cast<WORD>(DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    result = dispatch->Invoke(id, IID_NULL, 0, flags, &parameters, &answer, nullptr, &refused);
  }
  if (FAILED(result)) {
    std::string text = member + " failed " + ResultName(result);
    // refused indexes the reversed array: with three arguments, 0 means the third as written and 2
    // the first. If the member never sets it, it keeps the largest UINT and fails the range test.
    if ((result == DISP_E_TYPEMISMATCH || result == DISP_E_PARAMNOTFOUND) && refused < parameters.cArgs) {
      text += " (argument " + std::to_string(parameters.cArgs - refused) + ")";
    }
    platform::Trace("invoke", text);
    return {};
  }

  // An empty answer adds nothing to the line; the out values follow in written order.
  std::string values = answer.vt == VT_EMPTY ? std::string() : ValueText(answer);
  for (const VARIANT& out : arguments.outs()) values += (values.empty() ? "" : ", ") + ValueText(out);
  platform::Trace("invoke", member + (values.empty() ? " done" : " = " + values));
  if (!keepAs.empty()) {
    // An answer that is no callable object erases the name instead, so a later statement cannot
    // reach an older object through it.
    auto kept = answer.vt == VT_DISPATCH ? CallableDispatch(reinterpret_cast<IUnknown*>(answer.pdispVal))
                                          : host::ComPtr<IDispatch>();
    if (kept) {
      kept_[keepAs] = std::move(kept);
    } else {
      kept_.erase(keepAs);
    }
  }
  // Cleared last, since both the logged text and the kept object are taken from it.
  VariantClear(&answer);
  return {};
}

}  // namespace sketch_host
