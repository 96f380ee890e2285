// The window is opened through the host's CreateDocumentView; environments
// are switched from the first window up and given back from the last down.
#include "profiledata/profiles/profile_window.h"

#include "host/elements/iz_graphic_object.h"
#include "host/persist/persist.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document_view.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_command.h"
#include "host/zengine/iz_command_manager.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/iz_view_camera.h"
#include "host/zengine/iz_view_set.h"
#include "host/zengine/iz_views.h"

namespace profiledata {
namespace {

// Opens, fills and closes the separate window in which a profile is drawn. Begin remembers the
// current drawing and environment and opens the window, Show puts the profile's content into it,
// fits the view to the plane and switches the environments, and Close reverses this and can resume
// the feature's command. They share window_, viewDocument_, environment_ and savedEnvironment_, so
// Begin has to succeed before Show is called. A table chooses the environment and caption from the
// feature type.
struct ProfileEnvironment {
  const char16_t* environment;
  const char16_t* caption;
};

// The row is the feature type minus one, so the order is fixed and a new type must also raise the
// upper limit in ProfileEnvironmentOf. Several types share an environment and differ only in
// caption, such as 1 and 4, both "Profile".
constexpr ProfileEnvironment kEnvironments[] = {
    {u"Profile", u"Profile - Protrusion"},
    {u"ProfileRevolved", u"Profile - Revolved Protrusion"},
    {u"ProfileHole", u"Profile - Hole"},
    {u"Profile", u"Profile - Cutout"},
    {u"ProfileRevolved", u"Profile - Revolved Cutout"},
    {u"Profile", u"Profile - Rib"},
    {u"ProfileHole", u"Profile - Boss"},
    {u"ProfileRectangular", u"Profile - Rectangular Pattern"},
    {u"ProfileCircular", u"Profile - Circular Pattern"},
};

HRESULT ActiveView(host::ComPtr<IZView>* view) {
  host::ComPtr<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()));
  if (FAILED(result)) return result;
  host::ComPtr<IUnknown> active;
  if (result = application->GetActiveView(active.Out()); FAILED(result)) return result;
  *view = host::QueryPtr<IZView>(active.Get());
  return *view ? S_OK : E_NOINTERFACE;
}

HRESULT ViewSetOf(IUnknown* viewObject, host::ComPtr<IZViewSet>* viewSet) {
  const auto view = host::QueryPtr<IZView>(viewObject);
  if (!view) return E_NOINTERFACE;
  host::ComPtr<IUnknown> set;
  if (const HRESULT result = view->GetViewSet(set.Out()); FAILED(result)) return result;
  *viewSet = host::QueryPtr<IZViewSet>(set.Get());
  return *viewSet ? S_OK : E_NOINTERFACE;
}

// A text for the host, freed when it goes.
class Text {
 public:
  explicit Text(const std::u16string& text) : text_(SysAllocString(text.c_str())) {}
  // Copying is ruled out because two copies would free the same string.
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { SysFreeString(text_); }
  // The pointer is borrowed and valid only while the Text lives; a temporary lasts until the end
  // of the call it is passed to.
  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

}  // namespace

bool ProfileEnvironmentOf(LONG featureType, std::u16string* environment, std::u16string* caption) {
  if (featureType < 1 || featureType > 9) return false;
  // Type 8 takes row 7, "ProfileRectangular". For a type out of range, both outputs keep their
  // former values.
  const ProfileEnvironment& chosen = kEnvironments[featureType - 1];
  *environment = chosen.environment;
  *caption = chosen.caption;
  return true;
}

HRESULT FitViewToPlane(IUnknown* view, IUnknown* plane, const Plane3d& placement) {
  const auto camera = host::QueryPtr<IZViewCamera>(view);
  const auto graphic = host::QueryPtr<IZGraphicObject>(plane);
  if (!camera || !graphic) return E_NOINTERFACE;
  Range3d box{};
  HRESULT result = graphic->GetRange(&box, nullptr);
  if (FAILED(result)) return result;
  // The camera aims at the middle of the plane's box: corners (0, 0, 0) and (4, 2, 0) give (2, 1,
  // 0).
  const Point3d target{(box.low.x + box.high.x) / 2.0, (box.low.y + box.high.y) / 2.0,
                       (box.low.z + box.high.z) / 2.0};
  if (result = camera->SetTarget(&placement.xAxis, &target); FAILED(result)) return result;
  // The order of the factors matters: x (1, 0, 0) cross y (0, 1, 0) gives (0, 0, 1), while the
  // reverse would turn the view to the other side of the plane.
  const UnitVector3d normal = CreateUnitVector3d(CrossVector3d(ConvertUnitVector3dToVector3d(placement.xAxis),
                                                               ConvertUnitVector3dToVector3d(placement.yAxis)));
  if (result = camera->SetNormal(&normal); FAILED(result)) return result;
  if (result = camera->FitRange(&box, 1); FAILED(result)) return result;
  // Applied last, once target, normal and range are all set.
  return camera->Apply(0);
}

HRESULT ProfileWindow::Begin(LONG featureType) {
  host::ComPtr<IZView> view;
  HRESULT result = ActiveView(&view);
  if (FAILED(result)) return result;
  // A window held already keeps the drawing and the environment its opening
  // found: from inside the window the active view works in the profile's drawing.
  if (!window_) {
    if (result = view->GetDocument(viewDocument_.Out()); FAILED(result)) return result;
    const auto environment = host::QueryPtr<IZViewEnvironment>(view.Get());
    if (!environment) return E_NOINTERFACE;
    BSTR name = nullptr;
    if (result = environment->GetEnvironmentName(&name); FAILED(result)) return result;
    // The host's string may be null, which is kept as an empty name. It is copied by its stored
    // length and then freed, since the member outlives it.
    savedEnvironment_ = name != nullptr ? std::u16string(name, SysStringLen(name)) : std::u16string();
    SysFreeString(name);
  }
  std::u16string caption;
  // Runs for a window already held as well, so a second Begin can change the feature type. An
  // unknown type is refused before a window is opened.
  if (!ProfileEnvironmentOf(featureType, &environment_, &caption)) return E_INVALIDARG;
  if (!window_) {
    host::ComPtr<IUnknown> document;
    if (result = GetObjectDocument(viewDocument_.Get(), document.Out()); FAILED(result)) return result;
    host::ComPtr<IUnknown> opened;
    if (result = CreateDocumentView(document.Get(), 0, 0, opened.Out()); FAILED(result)) return result;
    window_ = host::QueryPtr<IZViewEnvironment>(opened.Get());
    if (!window_) return E_NOINTERFACE;
  }
  // Done on every Begin, so a reused window gets the caption of the new type.
  return window_->SetCaption(Text(caption).get());
}

HRESULT ProfileWindow::Show(IUnknown* plane, IUnknown* content) {
  // Checked first, so an object that is no plane leaves the window's content as it was.
  const auto profilePlane = host::QueryPtr<IZProfilePlane>(plane);
  if (!profilePlane) return E_NOINTERFACE;
  host::ComPtr<IZViewSet> viewSet;
  HRESULT result = ViewSetOf(window_.Get(), &viewSet);
  if (FAILED(result)) return result;
  if (result = viewSet->SetShownObject(content); FAILED(result)) return result;
  Plane3d placement{};
  if (result = profilePlane->GetPlane(&placement); FAILED(result)) return result;
  if (result = FitViewToPlane(window_.Get(), plane, placement); FAILED(result)) return result;
  // The environments change only after content and camera are in place; false means from the first
  // view up.
  return SwitchEnvironments(environment_, false);
}

HRESULT ProfileWindow::SwitchEnvironments(const std::u16string& environment, bool backwards) {
  host::ComPtr<IUnknown> documentObject;
  // The views are reached through the drawing Begin remembered, not through the window, so this
  // still works after the window has closed.
  HRESULT result = GetObjectDocument(viewDocument_.Get(), documentObject.Out());
  if (FAILED(result)) return result;
  const auto document = host::QueryPtr<IZDocument>(documentObject.Get());
  if (!document) return E_NOINTERFACE;
  host::ComPtr<IUnknown> viewsObject;
  if (result = document->GetViews(viewsObject.Out()); FAILED(result)) return result;
  const auto views = host::QueryPtr<IZViews>(viewsObject.Get());
  if (!views) return E_NOINTERFACE;
  LONG count = 0;
  if (result = views->GetCount(&count); FAILED(result)) return result;
  const Text name(environment);
  for (LONG step = 0; step < count; ++step) {
    host::ComPtr<IUnknown> view;
    // With three views the order is 0, 1, 2 forwards and 2, 1, 0 backwards.
    if (result = views->Item(backwards ? count - 1 - step : step, view.Out()); FAILED(result)) return result;
    const auto each = host::QueryPtr<IZViewEnvironment>(view.Get());
    if (!each) return E_NOINTERFACE;
    // A failure stops here and leaves the earlier views switched.
    if (result = each->SetEnvironmentName(name.get()); FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT ProfileWindow::Close(IUnknown* featureCommand) {
  // Closing with no window held is no error; S_FALSE tells the caller there was nothing to do.
  if (!window_) return S_FALSE;
  HRESULT result = S_OK;
  host::ComPtr<IZViewSet> viewSet;
  // The window lets go of the profile's content before it is closed; if that fails, CloseWindow is
  // not called.
  if (SUCCEEDED(result = ViewSetOf(window_.Get(), &viewSet))) result = viewSet->SetShownObject(nullptr);
  if (SUCCEEDED(result)) result = window_->CloseWindow();
  // Released whatever the result, so the next Begin opens a new window instead of reusing this
  // one.
  window_.Reset();
  if (SUCCEEDED(result)) result = SwitchEnvironments(savedEnvironment_, true);
  const auto command = host::QueryPtr<IZCommand>(featureCommand);
  // The command is optional, and it is resumed only when the window has closed and the
  // environments are back.
  if (SUCCEEDED(result) && command) {
    host::ComPtr<IZCommandManager> manager;
    result = GetAppObject(IZCommandManager::iid, reinterpret_cast<void**>(manager.Out()));
    if (SUCCEEDED(result)) result = manager->StartCommandWithArgument(command.Get(), nullptr, "END");
  }
  // Cleared only now because SwitchEnvironments above needs both the saved name and the drawing.
  // This also happens after a failure, so the next Begin reads them afresh.
  savedEnvironment_.clear();
  viewDocument_.Reset();
  return result;
}

}  // namespace profiledata
