// Everything the command asks of the profile objects goes by member name:
// they belong to the profile automation library.
#include "host/partdoc/feature_command.h"

#include <string_view>

#include "host/dispatchkit/call_by_name.h"
#include "host/partdoc/hole_parameters.h"
#include "host/partdoc/part_document.h"
#include "platform/com/bstr.h"
#include "platform/com/result_names.h"
#include "platform/trace.h"

namespace host {
namespace {

// Starts a feature on one run and ends it on a later one. Initialize only notes whether the
// argument is "END", and Activate picks Begin or End by that note. Begin adds the feature to the
// part, goes from its profile sets to a new set's profiles collection, fills in the settings and
// opens the window. End works on the feature and collection that Begin stored, so both runs need
// the same command object.
VARIANT Long(LONG value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

// The variant borrows the pointer without adding a reference, so the object has to outlive the
// call it is passed to.
VARIANT Object(IUnknown* object) {
  VARIANT v;
  v.vt = VT_UNKNOWN;
  v.punkVal = object;
  return v;
}

// What follows the command string's first "/", or the whole string.
std::string_view ArgumentOf(const char* commandString) {
  const std::string_view whole = commandString != nullptr ? commandString : "";
  const std::size_t slash = whole.find('/');
  // The first slash splits: "x/END" gives "END", as does a bare "END", but "x/y/END" gives "y/END"
  // and would start a feature.
  return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
}

}  // namespace

ComPtr<FeatureCommand> FeatureCommand::Create(PartDocument& part, LONG type, IUnknown* plane) {
  return ComPtr<FeatureCommand>::Adopt(new FeatureCommand(part, type, plane));
}

FeatureCommand::FeatureCommand(PartDocument& part, LONG type, IUnknown* plane)
    : partDocument_(part),
      type_(type),
      plane_(ComPtr<IUnknown>::Share(plane)) {}

HRESULT FeatureCommand::Initialize(IUnknown*, IUnknown*, const char* commandString) {
  ending_ = ArgumentOf(commandString) == "END";
  return S_OK;
}

HRESULT FeatureCommand::Activate(LONG) { return ending_ ? End() : Begin(); }

HRESULT FeatureCommand::GetInfo(LONG* kind, LONG* other) {
  if (kind != nullptr) *kind = kOneShotCommand;
  if (other != nullptr) *other = 0;
  return S_OK;
}

HRESULT FeatureCommand::WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result != nullptr) *result = 0;
  return S_OK;
}

HRESULT FeatureCommand::SetReferenceAxis(IUnknown* axis) {
  if (feature_ == nullptr) return E_UNEXPECTED;
  feature_->SetReferenceAxis(axis);
  return S_OK;
}

HRESULT FeatureCommand::Begin() {
  // The reference AddFeature returns ends with this statement; from here on the bare pointer
  // relies on the part's own.
  feature_ = partDocument_.AddFeature(type_).Get();
  ComPtr<IDispatch> sets;
  HRESULT result = dispatchkit::ObjectByName(feature_->Unknown(), u"ProfileSets", {}, sets.Out());
  ComPtr<IDispatch> set;
  // Each step runs only when the one before succeeded, so result ends up as the first failure.
  if (SUCCEEDED(result)) result = dispatchkit::ObjectByName(sets.Get(), u"Add", {}, set.Out());
  ComPtr<IDispatch> profiles;
  if (SUCCEEDED(result)) result = dispatchkit::ObjectByName(set.Get(), u"Profiles", {}, profiles.Out());
  // The set keeps its collection, and the feature its set.
  profiles_ = profiles.Get();
  const auto put = [this](const char16_t* member, VARIANT value) {
    return dispatchkit::CallByName(profiles_, member, {value}, nullptr, true);
  };
  if (SUCCEEDED(result)) result = put(u"FeatureType", Long(type_));
  if (SUCCEEDED(result)) result = put(u"CheckKind", Long(type_));
  if (SUCCEEDED(result)) result = put(u"FeatureCommand", Object(Unknown()));
  // Type 3 is the hole, the one type given parameters here. The new object lives until the end of
  // the whole statement, so it outlasts the put that borrows it.
  if (SUCCEEDED(result) && type_ == 3) result = put(u"FeatureParameters", Object(HoleParameters::Create()->Unknown()));
  // The window opens last, when the collection already has its settings.
  if (SUCCEEDED(result)) {
    result = dispatchkit::CallByName(profiles_, u"OpenProfileWindowNew", {Object(plane_.Get())}, nullptr);
  }
  if (FAILED(result)) platform::Trace("feature", platform::Utf16ToUtf8(FeatureTypeName(type_)) + " failed " + ResultName(result));
  return result;
}

HRESULT FeatureCommand::End() {
  // There is nothing to end before a Begin.
  if (feature_ == nullptr) return E_UNEXPECTED;
  feature_->MarkDone();
  VARIANT count;
  const HRESULT counted = dispatchkit::CallByName(profiles_, u"Count", {}, &count);
  // The count serves the trace line alone: a failed read or another variant type shows as 0, and
  // the feature is done either way.
  const LONG profiles = SUCCEEDED(counted) && count.vt == VT_I4 ? count.lVal : 0;
  platform::Trace("feature", platform::Utf16ToUtf8(FeatureTypeName(type_)) + " done, " + std::to_string(profiles) +
                                 (profiles == 1 ? " profile" : " profiles"));
  return S_OK;
}

}  // namespace host
