// The view window and its companions; input reaches the command manager here.
#include "host/zengine/view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/basekit/failure_injection.h"
#include "host/comkit/object_enumerator.h"
#include "host/vecmath/pixel_rounding.h"
#include "host/zengine/command_manager.h"
#include "host/zengine/document.h"
#include "host/zengine/graphic_context.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"
#include "platform/win32/cursor.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"

namespace host {
namespace {
// Ties a platform window to a COM object that turns window messages into command manager calls and
// converts between pixels and world points. The window carries a pointer to its view in its user
// data, and the window procedure finds the view through it. Painting sets, locating and closing go
// through the installed service functions, so these must be installed before the first view is
// created. Conversions read one stored geometry, which also sizes the window. The attached
// document is a plain pointer, while the listed objects and the open group are held as counted
// identities.
constexpr const char* kViewClass = "ZView";
// The graphic set kind IZViewGraphics::GetGraphicSet hands out: the view's own.
constexpr LONG kOwnGraphicSet = 1;
// Shared by all views and read at the time of each call, so a later install also changes how
// existing views locate and close. A view's set is fixed at its creation.
ViewServices g_services;

// The static initialiser runs on the first call alone, so creating more views does not register
// the class again; the procedure of that first call stays in use.
void RegisterViewClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kViewClass;
    return RegisterClass(&windowClass) != 0;
  }();
  (void)registered;
}

// Coordinates far outside the window saturate instead of overflowing.
inline LONG NearestPixel(double value) {
  // 1 << 30 is 1073741824, which fits a 32-bit LONG. A pixel coordinate of 5e12 therefore becomes
  // 1073741824.
  constexpr double kLimit = 1 << 30;
  if (!(value > -kLimit && value < kLimit)) return static_cast<LONG>(std::lround(std::clamp(value, -kLimit, kLimit)));
  return RoundHalfAway(value);
}

// ToPixel and WorldToWindow both round here and so agree on each pixel. With the default 800 by
// 600 window, world (10.4, 20) falls at (10.4, 580) and gives (10, 580).
inline POINT NearestPixelOf(const ViewWindow& window, Point2d world) {
  const Point2d pixel = PixelOf(window, world);
  return POINT{NearestPixel(pixel.x), NearestPixel(pixel.y)};
}

}  // namespace

void InstallViewServices(const ViewServices& services) { g_services = services; }
const ViewServices& InstalledViewServices() { return g_services; }

// Returns null before any window exists when there is no service or it yields no set, so the
// constructor and destructor can use viewSet_ without a check.
ComPtr<View> View::Create(CommandManager& commands, const ViewWindow& window, std::string environment) {
  if (g_services.createViewSet == nullptr) return {};
  ComPtr<IZHostViewSet> viewSet = g_services.createViewSet();
  if (!viewSet) return {};
  return ComPtr<View>::Adopt(new View(commands, window, std::move(environment), std::move(viewSet)));
}

// The class has to be registered before CreateWindowEx names it. Messages sent during that call
// find no user data yet and get default handling. Joining the view set comes last, when the window
// handle is already in place.
View::View(CommandManager& commands, const ViewWindow& geometry, std::string environment,
           ComPtr<IZHostViewSet> viewSet)
    : commands_(commands), geometry_(geometry), environment_(std::move(environment)), viewSet_(std::move(viewSet)) {
  RegisterViewClass(&View::WindowProcedure);
  window_ = CreateWindowEx(0, kViewClass, "View", 0, 0, 0, geometry.width, geometry.height, nullptr, 0, nullptr,
                           nullptr);
  SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  viewSet_->AddView(this);
}

// The set keeps an uncounted pointer, so the view leaves it first. Clearing the user data before
// DestroyWindow sends the messages of destruction to DefWindowProc instead of to a half-destroyed
// view.
View::~View() {
  viewSet_->RemoveView(this);
  SetWindowLongPtr(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

// The geometry is stored before the move, so messages that MoveWindow sends already see the new
// one. Scale and origin have no counterpart in the window and act through geometry_ alone.
void View::SetGeometry(const ViewWindow& geometry) {
  geometry_ = geometry;
  MoveWindow(window_, 0, 0, geometry.width, geometry.height, TRUE);
}

Point2d View::ToPixelExact(Point2d world) const { return PixelOf(geometry_, world); }

POINT View::ToPixel(double x, double y) const { return NearestPixelOf(geometry_, Point2d{x, y}); }

// Cursor requests are settled here; other messages go to the command manager, whose result becomes
// the window's answer.
LRESULT View::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<View*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (view == nullptr) return DefWindowProc(window, message, wParam, lParam);
  if (message == WM_SETCURSOR) {
    // The command chooses the cursor over the client area; otherwise the arrow.
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT &&
        view->commands_.SetCursor(view, HIWORD(static_cast<DWORD_PTR>(lParam)))) {
      // The command has set its own cursor, so the arrow below must not replace it. TRUE ends the
      // cursor handling.
      return TRUE;
    }
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
  }
  // A press in the drawing takes the keyboard there, before the command hears it.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) SetFocus(window);
  return view->commands_.WindowMessage(view, message, wParam, lParam);
}

HRESULT View::GetState(LONG* state) {
  if (state == nullptr) return E_POINTER;
  *state = state_;
  return S_OK;
}

// The temporary pointer adds a reference and Detach passes it to the caller, who must release it.
HRESULT View::GetViewSet(IUnknown** viewSet) {
  if (viewSet == nullptr) return E_POINTER;
  *viewSet = ComPtr<IZHostViewSet>(viewSet_).Detach();
  return S_OK;
}

HRESULT View::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = window_;
  return S_OK;
}

// The added reference passes to the caller as in GetViewSet; Unknown() then gives the same object
// as an IUnknown.
HRESULT View::GetSelectSet(IUnknown** selectSet) {
  if (selectSet == nullptr) return E_POINTER;
  *selectSet = ComPtr<SelectSet>(selectSet_).Detach()->Unknown();
  return S_OK;
}

HRESULT View::GetEnvironmentName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = platform::BstrFromUtf8(environment_);
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Windows are told apart in the log by their place among the document's views.
std::string View::LogName() const {
  if (Document* shown = DocumentIfIdentity(document_)) {
    const auto& all = shown->views().all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Counts from 1: the view at index 1 logs as "window 2". A view without a document, or not
      // in its list, logs as plain "window".
      if (all[i].Get() == this) return "window " + std::to_string(i + 1);
    }
  }
  return "window";
}

// Falls back to the view's own document when the set names no object or names one that is not a
// Document. The result carries no reference; a caller that keeps it must add one, as GetDocument
// does.
Document* View::ShownDocument() {
  ComPtr<IUnknown> instead;
  // Compared with S_OK exactly, so a success code such as S_FALSE also leads to the fallback.
  if (viewSet_->GetShownObject(instead.Out()) == S_OK) {
    if (Document* drawing = DocumentIfIdentity(instead.Get())) return drawing;
  }
  return DocumentIfIdentity(document_);
}

HRESULT View::SetEnvironmentName(BSTR name) {
  environment_ = platform::BstrToUtf8(name);
  platform::Trace("view", LogName() + " environment \"" + environment_ + "\"");
  return S_OK;
}

HRESULT View::SetCaption(BSTR caption) {
  caption_ = platform::BstrToUtf8(caption);
  platform::Trace("view", LogName() + " caption \"" + caption_ + "\"");
  return S_OK;
}

HRESULT View::CloseWindow() {
  if (g_services.closeView == nullptr) return E_FAIL;
  return g_services.closeView(*this);
}

// Checks its pointers and keeps neither value, so a new target does not move the drawing.
HRESULT View::SetTarget(const UnitVector3d* xAxis, const Point3d* target) {
  return xAxis != nullptr && target != nullptr ? S_OK : E_POINTER;
}

HRESULT View::SetNormal(const UnitVector3d* normal) {
  if (normal == nullptr) return E_POINTER;
  cameraNormal_ = *normal;
  return S_OK;
}

HRESULT View::FitRange(const Range3d* box, LONG) { return box != nullptr ? S_OK : E_POINTER; }

HRESULT View::Apply(LONG) {
  // to_chars writes the shortest digits that read back as the same double, at most 24 characters.
  // Negative zero equals 0.0 and is replaced by it, so the log shows "0" and not "-0".
  const auto shortest = [](double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value == 0.0 ? 0.0 : value);
    return std::string(text, end);
  };
  platform::Trace("view", LogName() + " camera normal (" + shortest(cameraNormal_.x) + ", " +
                              shortest(cameraNormal_.y) + ", " + shortest(cameraNormal_.z) + ")");
  return S_OK;
}

HRESULT View::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(objects_.size());
  return S_OK;
}

// Interfaces of one object may have different addresses, so objects are compared by their COM
// identity. Adding an object twice keeps one entry and returns S_FALSE.
HRESULT View::AddObject(IUnknown* object) {
  ComPtr<IUnknown> identity = IdentityOf(object);
  if (!identity) return E_INVALIDARG;
  if (std::ranges::any_of(objects_, [&](const ComPtr<IUnknown>& each) { return each.Get() == identity.Get(); })) {
    return S_FALSE;
  }
  objects_.push_back(std::move(identity));
  return S_OK;
}

// A null identity matches nothing, since AddObject stores none, and so gives S_FALSE like an
// object that was not listed.
HRESULT View::RemoveObject(IUnknown* object) {
  const ComPtr<IUnknown> identity = IdentityOf(object);
  const auto found =
      std::ranges::find_if(objects_, [&](const ComPtr<IUnknown>& each) { return each.Get() == identity.Get(); });
  if (found == objects_.end()) return S_FALSE;
  objects_.erase(found);
  return S_OK;
}

HRESULT View::EnumObjects(IEnumUnknown** objects) {
  if (objects == nullptr) return E_POINTER;
  *objects = ObjectEnumerator::Create(objects_).Detach();
  return S_OK;
}

HRESULT View::SetOpenGroup(IUnknown* group) {
  openGroup_ = IdentityOf(group);
  platform::Trace("view", LogName() + (openGroup_ ? " opened on a group" : " opened on the whole document"));
  return S_OK;
}

// A window showing a profile's own drawing works in that drawing.
HRESULT View::GetDocument(IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  // Without a document the view set is not asked, and the call ends in E_FAIL. An attached object
  // that is not a Document is handed out as it is.
  Document* shown = document_ != nullptr ? ShownDocument() : nullptr;
  *document = shown != nullptr ? shown->Unknown() : document_;
  if (*document == nullptr) return E_FAIL;
  (*document)->AddRef();
  return S_OK;
}

Point2d View::ToWorld(POINT pixel) const { return WorldOf(geometry_, pixel); }

// A count of 0 succeeds even with null arrays. In the default window, pixel (10, 580) gives world
// (10, 20, 0).
HRESULT View::WindowToWorld(LONG count, const POINT* pixels, Point3d* world) {
  if (count < 0 || (count > 0 && (pixels == nullptr || world == nullptr))) return E_INVALIDARG;
  for (LONG i = 0; i < count; ++i) {
    const Point2d point = WorldOf(geometry_, pixels[i]);
    world[i] = Point3d{point.x, point.y, 0.0};
  }
  return S_OK;
}

// z is ignored, so points that differ only in z land on the same pixel.
HRESULT View::WorldToWindow(LONG count, const Point3d* world, POINT* pixels) {
  if (count < 0 || (count > 0 && (pixels == nullptr || world == nullptr))) return E_INVALIDARG;
  for (LONG i = 0; i < count; ++i) pixels[i] = NearestPixelOf(geometry_, Point2d{world[i].x, world[i].y});
  return S_OK;
}

// The output is cleared before the kind is checked, so a refused kind leaves null. GraphicSetOf
// already returns a counted pointer, so no AddRef follows.
HRESULT View::GetGraphicSet(LONG kind, IUnknown** viewGraphicSet) {
  if (viewGraphicSet == nullptr) return E_POINTER;
  *viewGraphicSet = nullptr;
  if (kind != kOwnGraphicSet) return E_INVALIDARG;
  *viewGraphicSet = viewSet_->GraphicSetOf(this);
  return *viewGraphicSet != nullptr ? S_OK : E_FAIL;
}

HRESULT View::GetTransform(LONG id, Matrix3d* transform) {
  if (transform == nullptr) return E_POINTER;
  // The one transform the views give out.
  if (id != kDisplayListTransform) return E_INVALIDARG;
  *transform = SetMatrix3dFromMatrix2d(CreateIdentityMatrix2d());
  return S_OK;
}

// An injected failure is returned first, even when no locate service is installed.
HRESULT View::Locate(const LocateCriteria* criteria, LONG, IUnknown* result) {
  if (const HRESULT injected = InjectedFailure("IZViewGraphics::Locate"); FAILED(injected)) return injected;
  if (g_services.locate == nullptr) return E_NOTIMPL;
  return g_services.locate(*this, criteria, result);
}

}  // namespace host
