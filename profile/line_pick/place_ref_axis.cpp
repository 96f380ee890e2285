// The axis is made by the part's "RefAxes" collection, reached by member
// name: the part environment's automation belongs to the host.
#include "profile/line_pick/place_ref_axis.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/modify/res_message_wnd.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/owner_or_group.h"
#include "host/partdoc/iz_ref_axis.h"
#include "host/persist/persist.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_group.h"
#include "platform/com/variant.h"
#include "platform/win32/messages.h"
#include "profile/common/feature_profiles.h"

// Turns a picked 2D line into the profile's reference axis. Activation first looks in the content
// (document_) for a member named "ReferenceAxis" and asks whether it may go; any answer but Yes
// ends the command. Once the base class has a line in pickedLine_, ActOnLine has the part build an
// axis through it on the profile's plane, gives the line the member name and passes the axis to
// the feature command. The part's collection is reached late bound, through the IDispatch helpers
// below. Both ways out go through StopThroughManager.
IMPLEMENT_DYNCREATE(PlaceRefAxis, LinePickCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_PlaceRefAxis, RUNTIME_CLASS(PlaceRefAxis)};
constexpr int kAxisPrompt = 10;
constexpr int kReplaceAxisQuestion = 4;
constexpr int kNoCaption = -1;
constexpr LCID kUserLocale = 0x400;

// Built on the first call and kept for the life of the process, so the address handed to GetMember
// and AddMember stays valid and both use the same name.
const ZMemberRoadmap& AxisMember() {
  static const ZMemberRoadmap name(u"ReferenceAxis");
  return name;
}

// GetIDsOfNames takes writable strings, so the name is copied into a local that outlives the call.
HRESULT MemberId(IDispatch* object, const char16_t* name, DISPID* id) {
  std::u16string text = name;
  LPOLESTR names[] = {text.data()};
  return object->GetIDsOfNames(IID_NULL, names, 1, kUserLocale, id);
}

// Arguments in written order; DISPPARAMS takes them last first.
HRESULT CallMethod(IDispatch* object, const char16_t* name, std::vector<VARIANT> arguments, VARIANT* answer) {
  DISPID id = DISPID_UNKNOWN;
  if (const HRESULT found = MemberId(object, name, &id); FAILED(found)) return found;
  // For the written order {plane, line} the array becomes {line, plane}: element 0 is the last
  // argument. The copies are plain VARIANTs, so no references are added and the caller still owns
  // what they point to.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  return object->Invoke(id, IID_NULL, kUserLocale, DISPATCH_METHOD, &parameters, answer, nullptr, nullptr);
}

HRESULT GetRefAxes(IUnknown* document, host::ComPtr<IDispatch>* axes) {
  const auto automation = host::QueryPtr<IDispatch>(document);
  if (!automation) return E_NOINTERFACE;
  VARIANT answer;
  // The variant must be empty before the call, because VariantClear below also runs when the call
  // failed before writing an answer.
  VariantInit(&answer);
  HRESULT result = CallMethod(automation.Get(), u"RefAxes", {}, &answer);
  if (SUCCEEDED(result)) {
    *axes = answer.vt == VT_DISPATCH ? host::ComPtr<IDispatch>::Share(answer.pdispVal) : host::ComPtr<IDispatch>();
    // A call that succeeds but answers something other than an object counts as a failure, so
    // after success the caller can rely on a collection.
    if (!*axes) result = E_NOINTERFACE;
  }
  VariantClear(&answer);
  return result;
}

// Wraps the pointer without AddRef. The variant only borrows the object: never pass it to
// VariantClear, and keep the owning ComPtr alive until the call is over.
VARIANT Dispatch(IDispatch* object) {
  VARIANT v;
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return v;
}

}  // namespace

// Works from the plane to its document, from there to the "RefAxes" collection, and calls
// "RAThrough2dLine" on that. Success does not guarantee an axis: if the method answers no object,
// *axis stays null and the result is still a success code, so callers must test both.
HRESULT CreateRefAxisThrough2dLine(IUnknown* plane, IUnknown* line, IUnknown** axis) {
  if (axis == nullptr) return E_POINTER;
  *axis = nullptr;
  host::ComPtr<IUnknown> document;
  HRESULT result = GetObjectDocument(plane, document.Out());
  if (FAILED(result)) return result;
  host::ComPtr<IDispatch> axes;
  if (result = GetRefAxes(document.Get(), &axes); FAILED(result)) return result;
  if (!host::QueryPtr<IZOwnedObject>(axes.Get())) return E_NOINTERFACE;
  const auto planeDispatch = host::QueryPtr<IDispatch>(plane);
  const auto lineDispatch = host::QueryPtr<IDispatch>(line);
  if (!planeDispatch || !lineDispatch) return E_NOINTERFACE;
  VARIANT answer;
  VariantInit(&answer);
  result = CallMethod(axes.Get(), u"RAThrough2dLine", {Dispatch(planeDispatch.Get()), Dispatch(lineDispatch.Get())},
                      &answer);
  if (SUCCEEDED(result) && answer.vt == VT_DISPATCH && answer.pdispVal != nullptr) {
    // The caller's own reference. Without it the VariantClear below would release the one
    // reference taken over from the answer.
    answer.pdispVal->AddRef();
    *axis = answer.pdispVal;
  }
  VariantClear(&answer);
  return result;
}

PlaceRefAxis::PlaceRefAxis() : LinePickCommand(kAxisPrompt) {}

// The question comes only after the base activation succeeded, since a No stops the command
// through the manager.
HRESULT PlaceRefAxis::Activate(LONG flags) {
  const HRESULT result = LinePickCommand::Activate(flags);
  return SUCCEEDED(result) ? AskAboutExistingAxis() : result;
}

HRESULT PlaceRefAxis::AskAboutExistingAxis() {
  const auto content = host::QueryPtr<IZGroup>(document_);
  if (!content) return E_NOINTERFACE;
  host::ComPtr<IUnknown> existing;
  // A failed lookup and an empty answer both mean that there is nothing to replace, so the
  // activation goes on without a question.
  if (FAILED(content->GetMember(&AxisMember(), IUnknown::iid, reinterpret_cast<void**>(existing.Out()))) ||
      !existing) {
    return S_OK;
  }
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  const int answer =
      SkResMessageWnd().ShowMessage(resources, kReplaceAxisQuestion, kNoCaption, MB_YESNO | MB_ICONEXCLAMATION);
  // No keeps the axis the profile has; the command has nothing left to do.
  if (answer != IDYES) return StopThroughManager();
  // The old member goes at activation, before a line is picked. If it cannot be removed, the
  // activation fails.
  HRESULT result = content->RemoveMember(existing.Get());
  if (FAILED(result)) return result;
  // A member of that name that is no axis stays in the content, unnamed.
  if (!host::QueryPtr<IZRefAxis>(existing.Get())) result = content->AddMember(existing.Get(), nullptr);
  return result;
}

// The command does not end itself but asks the application's command manager to stop the current
// command; that answer becomes the result of the activation or action that called it.
HRESULT PlaceRefAxis::StopThroughManager() {
  host::ComPtr<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()));
  if (FAILED(result)) return result;
  const auto manager = host::QueryPtr<IZCommandManager>(application.Get());
  return manager ? manager->StopCommand() : E_NOINTERFACE;
}

// The axis is made before the content is touched, so a failure in the first half leaves the line
// where it was. The second half moves and names the line, then informs the feature command; the
// first failing step ends the action with its result, and the command then keeps running.
HRESULT PlaceRefAxis::ActOnLine() {
  host::ComPtr<IUnknown> profile;
  HRESULT result = GetOwnerOrGroup(document_, kAskOwner, IUnknown::iid, reinterpret_cast<void**>(profile.Out()));
  if (FAILED(result)) return result;
  const auto automation = host::QueryPtr<IZProfileObject>(profile.Get());
  if (!automation) return E_NOINTERFACE;
  host::ComPtr<IDispatch> plane;
  if (result = automation->GetRelatedObject(plane.Out()); FAILED(result)) return result;
  host::ComPtr<IUnknown> axis;
  if (result = CreateRefAxisThrough2dLine(plane.Get(), pickedLine_.Get(), axis.Out()); FAILED(result)) return result;
  // CreateRefAxisThrough2dLine can succeed without an axis; this stops the line from being renamed
  // for nothing.
  if (!axis) return E_FAIL;
  const auto content = host::QueryPtr<IZGroup>(document_);
  if (!content) return E_NOINTERFACE;
  // A line inside a group of the content leaves that group first.
  host::ComPtr<IZGroup> holder;
  // Any answer but S_OK, even another success code, means that no group holds the line. The holder
  // is compared with the content by COM identity, because two interface pointers to one object may
  // differ.
  if (GetOwnerOrGroup(pickedLine_.Get(), kAskGroup, IZGroup::iid, reinterpret_cast<void**>(holder.Out())) != S_OK ||
      host::IdentityOf(holder.Get()).Get() == host::IdentityOf(content.Get()).Get()) {
    holder = content;
  }
  if (result = holder->RemoveMember(pickedLine_.Get()); FAILED(result)) return result;
  // Adding the line again is what gives it its name, which is why it is removed even when it
  // already sits directly in the content.
  if (result = content->AddMember(pickedLine_.Get(), &AxisMember()); FAILED(result)) return result;
  host::ComPtr<IZProfiles> profiles;
  if (result = GetContentProfiles(document_, profiles.Out()); FAILED(result)) return result;
  host::ComPtr<IUnknown> featureCommand;
  if (result = profiles->GetFeatureCommand(featureCommand.Out()); FAILED(result)) return result;
  const auto feature = host::QueryPtr<IZFeatureCommand>(featureCommand.Get());
  if (!feature) return E_NOINTERFACE;
  // The feature command receives the new axis object, while the profile's named member is the 2D
  // line.
  if (result = feature->SetReferenceAxis(axis.Get()); FAILED(result)) return result;
  return StopThroughManager();
}
