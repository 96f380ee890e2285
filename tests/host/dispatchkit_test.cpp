// The dispatch part of automation objects: members found by name without
// regard to case, arguments converted to the member's types, and the
// dispatch errors a script client sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/dispatchkit/extended_dispatch.h"
#include "host/dispatchkit/member_binding.h"
#include "host/dispatchkit/type_info_registry.h"
#include "platform/com/type_info.h"
#include "tests/fixtures/variant_values.h"

namespace {

using variant_values::Long;
using variant_values::Real;

// Tests calling a COM object by name and number through IDispatch. IZCounter is a small custom
// interface, kCounterMembers binds its methods to names and ids, and Counter implements it while
// aggregating the dispatch part made by CreateExtendedDispatch. The fixture registers the table,
// creates a Counter and gets its IDispatch; Call then packs arguments the way Invoke wants them,
// and the binding converts them and calls the Counter. The table must be registered before a
// Counter is created, and the objects released before it is unregistered.
struct IZCounter : IUnknown {
  static constexpr IID iid = MakeGuid("{5B0F7E2A-6C1D-4D9E-8F10-2A3B4C5D6E70}");
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT PutCount(LONG count) = 0;
  virtual HRESULT Scale(double factor, SHORT times, double* scaled) = 0;
  virtual HRESULT Split(double* whole, double* fraction) = 0;
  virtual HRESULT Self(IDispatch** self) = 0;

 protected:
  ~IZCounter() = default;
};
// The id of the dispatch side, distinct from IZCounter's own: it selects the member table, and the
// object can be queried by it.
constexpr IID kCounterDispatch = MakeGuid("{5B0F7E2A-6C1D-4D9E-8F10-2A3B4C5D6E71}");

// Count stands twice under id 1, once to get and once to put, and the flags of the call choose
// between them. Scale is bound as a result method, so its last pointer becomes the call's result;
// Split is a plain method, so both its pointers stay arguments that the caller supplies.
constexpr dispatchkit::DispatchMember kCounterMembers[] = {
    dispatchkit::GetMember<&IZCounter::Count>(u"Count", 1),
    dispatchkit::PutMember<&IZCounter::PutCount>(u"Count", 1),
    dispatchkit::ResultMethodMember<&IZCounter::Scale>(u"Scale", 2),
    dispatchkit::MethodMember<&IZCounter::Split>(u"Split", 3),
    dispatchkit::GetMember<&IZCounter::Self>(u"Self", 4),
};
constexpr dispatchkit::DispatchInterface kInterfaces[] = {{&kCounterDispatch, kCounterMembers}};
constexpr dispatchkit::TypeInfoModule kModule{kInterfaces};

// An object whose dispatch part is aggregated, as automation objects are built.
class Counter final : public host::ComObject<IZCounter> {
 public:
  static host::ComPtr<Counter> Create() {
    // Two steps are needed because the dispatch part takes the outer object's IUnknown, which
    // exists only once the Counter does. Adopt takes over the reference the new object starts with
    // instead of adding one.
    auto counter = host::ComPtr<Counter>::Adopt(new Counter);
    EXPECT_EQ(CreateExtendedDispatch(counter->Unknown(), kCounterDispatch, counter->Unknown(), counter->inner_.Out()),
              S_OK);
    return counter;
  }
  // The object's own interfaces come first, and only E_NOINTERFACE is passed on to the aggregated
  // part. While that part is still being created `inner_` is empty, and the object answers alone.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    const HRESULT own = ComObject::QueryInterface(riid, object);
    return own == E_NOINTERFACE && inner_ ? inner_->QueryInterface(riid, object) : own;
  }
  HRESULT Count(LONG* count) override {
    *count = count_;
    return S_OK;
  }
  HRESULT PutCount(LONG count) override {
    count_ = count;
    return S_OK;
  }
  HRESULT Scale(double factor, SHORT times, double* scaled) override {
    if (times < 0) return E_INVALIDARG;
    *scaled = factor * times;
    return S_OK;
  }
  HRESULT Split(double* whole, double* fraction) override {
    *whole = 3;
    *fraction = 0.25;
    return S_OK;
  }
  // Goes through QueryInterface, which reaches the aggregated part and counts the reference that
  // the caller must release.
  HRESULT Self(IDispatch** self) override { return QueryInterface(IID_IDispatch, reinterpret_cast<void**>(self)); }

  // Public so that a test can check the effect of a put without going back through the dispatch
  // part.
  LONG count_ = 0;

 private:
  Counter() = default;
  host::ComPtr<IUnknown> inner_;
};

class DispatchKit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before Create, since a dispatch part for an interface that is not registered is
    // refused, as the last test shows.
    ASSERT_EQ(RegisterTypeInfoModule(&kModule, 1, 0, nullptr), S_OK);
    counter_ = Counter::Create();
    dispatch_ = host::QueryPtr<IDispatch>(counter_->Unknown());
    ASSERT_TRUE(dispatch_);
  }
  void TearDown() override {
    // Both pointers are dropped first, so the objects built on the table are gone when the module
    // is unregistered.
    dispatch_.Reset();
    counter_.Reset();
    EXPECT_EQ(UnregisterTypeInfoModule(&kModule), S_OK);
  }
  DISPID IdOf(const char16_t* name) {
    // GetIDsOfNames takes names through non-const pointers, hence the writable copy.
    std::u16string text = name;
    LPOLESTR names[] = {text.data()};
    DISPID id = 0;
    return SUCCEEDED(dispatch_->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ? id : DISPID_UNKNOWN;
  }
  // Calls with the arguments in written order.
  HRESULT Call(DISPID id, WORD flags, const std::vector<VARIANT>& written, VARIANT* result, UINT* error = nullptr) {
    // DISPPARAMS holds arguments last first: Scale(1.5, "4") is passed as {"4", 1.5}. Argument
    // numbers in errors count in that order too.
    std::vector<VARIANT> arguments(written.rbegin(), written.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) {
      // A put has to name its new value with DISPID_PROPERTYPUT; without it the call is refused,
      // as a later test checks. `put` is a local of the function because the pointer must hold
      // until Invoke returns.
      parameters.rgdispidNamedArgs = &put;
      parameters.cNamedArgs = 1;
    }
    return dispatch_->Invoke(id, IID_NULL, 0, flags, &parameters, result, nullptr, error);
  }

  host::ComPtr<Counter> counter_;
  host::ComPtr<IDispatch> dispatch_;
};

TEST_F(DispatchKit, NamesAreFoundWithoutRegardToCase) {
  EXPECT_EQ(IdOf(u"Count"), 1);
  EXPECT_EQ(IdOf(u"cOUNT"), 1);
  EXPECT_EQ(IdOf(u"SCALE"), 2);
  std::u16string unknown = u"Counts";
  LPOLESTR names[] = {unknown.data()};
  DISPID id = 0;
  EXPECT_EQ(dispatch_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  // It was 0 before the call, so the failed lookup itself wrote DISPID_UNKNOWN.
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(DispatchKit, TheDispatchPartAnswersForTheAggregatingObject) {
  // Asking the dispatch pointer for the custom interface must lead back to the outer object, which
  // is what makes the two parts one COM object to a client.
  auto again = host::QueryPtr<IZCounter>(dispatch_.Get());
  EXPECT_EQ(again.Get(), static_cast<IZCounter*>(counter_.Get()));
  IUnknown* byDispatchInterface = nullptr;
  // The interface's own id and IDispatch must give the same pointer; the type information then
  // names that same id.
  ASSERT_EQ(counter_->QueryInterface(kCounterDispatch, reinterpret_cast<void**>(&byDispatchInterface)), S_OK);
  EXPECT_EQ(byDispatchInterface, static_cast<IUnknown*>(dispatch_.Get()));
  byDispatchInterface->Release();
  ITypeInfo* info = nullptr;
  ASSERT_EQ(dispatch_->GetTypeInfo(0, 0, &info), S_OK);
  GUID described;
  info->GetGuid(&described);
  EXPECT_EQ(described, kCounterDispatch);
  info->Release();
}

TEST_F(DispatchKit, ArgumentsAreConvertedToTheMembersTypes) {
  VARIANT text = variant_values::Text(u"4");
  VARIANT result;
  // The text "4" becomes the SHORT that `times` needs, and 1.5 * 4 = 6 comes back as a VT_R8.
  ASSERT_EQ(Call(2, DISPATCH_METHOD, {Real(1.5), text}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_R8);
  EXPECT_EQ(result.dblVal, 6.0);
  SysFreeString(text.bstrVal);

  // The LONG member receives 7.4 rounded to 7.
  ASSERT_EQ(Call(1, DISPATCH_PROPERTYPUT, {Real(7.4)}, nullptr), S_OK);
  EXPECT_EQ(counter_->count_, 7);
  ASSERT_EQ(Call(1, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 7);
}

TEST_F(DispatchKit, OutArgumentsArePassedByReference) {
  double whole = 0;
  double fraction = 0;
  VARIANT first;
  // The VARIANT holds a pointer to the test's own double, so the member's value lands there
  // without a copy by the caller.
  first.vt = VT_BYREF | VT_R8;
  first.pdblVal = &whole;
  VARIANT second = first;
  second.pdblVal = &fraction;
  VARIANT result;
  ASSERT_EQ(Call(3, DISPATCH_METHOD, {first, second}, &result), S_OK);
  EXPECT_EQ(whole, 3);
  EXPECT_EQ(fraction, 0.25);
  // Both values went out through the arguments, so there is nothing to return; `result` has to say
  // so.
  EXPECT_EQ(result.vt, VT_EMPTY);

  // References to VARIANTs, as script clients pass them, receive the member's type.
  VARIANT wholeValue;
  VARIANT fractionValue;
  first.vt = second.vt = VT_BYREF | VT_VARIANT;
  first.pvarVal = &wholeValue;
  second.pvarVal = &fractionValue;
  ASSERT_EQ(Call(3, DISPATCH_METHOD, {first, second}, &result), S_OK);
  EXPECT_EQ(wholeValue.vt, VT_R8);
  EXPECT_EQ(wholeValue.dblVal, 3);
  EXPECT_EQ(fractionValue.vt, VT_R8);
  EXPECT_EQ(fractionValue.dblVal, 0.25);
}

TEST_F(DispatchKit, ObjectResultsComeCounted) {
  VARIANT result;
  // Getting and calling are asked for together, and the getter bound to id 4 still answers.
  ASSERT_EQ(Call(4, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  EXPECT_EQ(result.pdispVal, dispatch_.Get());
  // Releases the reference that came with the result.
  VariantClear(&result);
}

// The arguments stand here in written order, but `argumentError` counts from the last one: with
// two arguments, the first as written has index 1.
struct RefusedCall {
  const char* meaning;
  DISPID id;
  WORD flags;
  std::vector<VARIANT> written;
  HRESULT expected;
  UINT argumentError;  // DISPPARAMS index, checked for DISP_E_TYPEMISMATCH
};

TEST_F(DispatchKit, RefusedCallsAnswerTheDispatchErrors) {
  VARIANT text = variant_values::Text(u"two");
  double slot = 0;
  VARIANT wrongReference;
  // A reference to a LONG where Split writes a double: a reference is not converted, its type must
  // match.
  wrongReference.vt = VT_BYREF | VT_I4;
  wrongReference.byref = &slot;
  VARIANT byValue = Real(1);
  // 40000 is above 32767, the largest VT_I2. In the Split cases both arguments are wrong, and
  // index 1 shows that the first as written is the one reported.
  const RefusedCall cases[] = {
      {"no member of that id", 9, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 0},
      {"a getter called as a put", 2, DISPATCH_PROPERTYPUT, {Real(1)}, DISP_E_MEMBERNOTFOUND, 0},
      {"one argument too few", 2, DISPATCH_METHOD, {Real(1)}, DISP_E_BADPARAMCOUNT, 0},
      {"one argument too many", 1, DISPATCH_PROPERTYGET, {Real(1)}, DISP_E_BADPARAMCOUNT, 0},
      {"text that is no number, second of two", 2, DISPATCH_METHOD, {Real(1), text}, DISP_E_TYPEMISMATCH, 0},
      {"text that is no number, first of two", 2, DISPATCH_METHOD, {text, Long(2)}, DISP_E_TYPEMISMATCH, 1},
      {"a number too large for VT_I2", 2, DISPATCH_METHOD, {Real(1), Long(40000)}, DISP_E_TYPEMISMATCH, 0},
      {"an out argument of another type", 3, DISPATCH_METHOD, {wrongReference, wrongReference}, DISP_E_TYPEMISMATCH, 1},
      {"an out argument given by value", 3, DISPATCH_METHOD, {byValue, byValue}, DISP_E_TYPEMISMATCH, 1},
  };
  for (const RefusedCall& each : cases) {
    SCOPED_TRACE(each.meaning);
    VARIANT result;
    // 99 is the index of no argument here, so a call that forgot to report one would be noticed.
    UINT error = 99;
    EXPECT_EQ(Call(each.id, each.flags, each.written, &result, &error), each.expected);
    if (each.expected == DISP_E_TYPEMISMATCH) {
      EXPECT_EQ(error, each.argumentError);
    }
  }
  SysFreeString(text.bstrVal);
}

TEST_F(DispatchKit, APutWithoutItsNamedValueIsRefused) {
  VARIANT value = Real(1);
  DISPPARAMS parameters{&value, nullptr, 1, 0};
  EXPECT_EQ(dispatch_->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
  // The refusal comes before the member is called, so the count keeps its starting value.
  EXPECT_EQ(counter_->count_, 0);
}

TEST_F(DispatchKit, AModuleIsRegisteredOnceAndAnUnregisteredInterfaceMakesNoDispatch) {
  // SetUp has registered this module already, so a second registration is refused while the first
  // one stands.
  EXPECT_EQ(RegisterTypeInfoModule(&kModule, 1, 0, nullptr), E_INVALIDARG);
  constexpr IID unregistered = MakeGuid("{5B0F7E2A-6C1D-4D9E-8F10-2A3B4C5D6E7F}");
  IUnknown* inner = nullptr;
  EXPECT_EQ(CreateExtendedDispatch(counter_->Unknown(), unregistered, counter_->Unknown(), &inner),
            DISP_E_UNKNOWNINTERFACE);
  EXPECT_EQ(inner, nullptr);
}

}  // namespace
