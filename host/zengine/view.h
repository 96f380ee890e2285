// A view of a document: a platform window that carries the user's input to the
// command manager, with the view set, select set and environment it shows.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "platform/com/dispatch.h"
#include "host/vecmath/points_vectors.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/iz_view_camera.h"
#include "host/zengine/iz_view_environment.h"
#include "host/zengine/iz_view_graphics.h"
#include "host/zengine/iz_view_objects.h"
#include "host/zengine/iz_view_set.h"
#include "host/zengine/select_set.h"
#include "host/zengine/view_services.h"
#include "host/zengine/view_window.h"

namespace host {

class CommandManager;
class Document;

// The largest window side: a 4K screen fits, and one raster stays at 64 MB.
constexpr int kLargestViewSide = 4096;

class View final
    : public ComObject<IZView, IZViewEnvironment, IZViewObjects, IZViewGraphics, IZViewCamera, IDispatch> {
 public:
  // IDispatch without members (view_dispatch.cpp): what hands a view to
  // automation-shaped calls, as a text's in-place editing takes it.
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;

  // The view's input goes to `commands` while the view lives; null while no
  // view services are installed.
  static ComPtr<View> Create(CommandManager& commands, const ViewWindow& window, std::string environment);

  HRESULT GetState(LONG* state) override;
  HRESULT GetViewSet(IUnknown** viewSet) override;
  HRESULT GetWindow(HWND* window) override;
  HRESULT GetSelectSet(IUnknown** selectSet) override;
  HRESULT GetEnvironmentName(BSTR* name) override;
  HRESULT SetEnvironmentName(BSTR name) override;
  HRESULT SetCaption(BSTR caption) override;
  HRESULT CloseWindow() override;
  // The camera keeps and reports the normal it is told; the drawing views
  // show the plane's own 2D coordinates whatever it faces.
  HRESULT SetTarget(const UnitVector3d* xAxis, const Point3d* target) override;
  HRESULT SetNormal(const UnitVector3d* normal) override;
  HRESULT FitRange(const Range3d* box, LONG flags) override;
  HRESULT Apply(LONG flags) override;
  HRESULT GetCount(LONG* count) override;
  HRESULT AddObject(IUnknown* object) override;
  HRESULT RemoveObject(IUnknown* object) override;
  HRESULT EnumObjects(IEnumUnknown** objects) override;
  HRESULT GetDocument(IUnknown** document) override;
  HRESULT SetOpenGroup(IUnknown* group) override;
  IUnknown* openGroup() const { return openGroup_.Get(); }
  HRESULT WindowToWorld(LONG count, const POINT* pixels, Point3d* world) override;
  HRESULT WorldToWindow(LONG count, const Point3d* world, POINT* pixels) override;
  HRESULT GetGraphicSet(LONG kind, IUnknown** viewGraphicSet) override;
  HRESULT Locate(const LocateCriteria* criteria, LONG reserved, IUnknown* result) override;
  HRESULT GetTransform(LONG id, Matrix3d* transform) override;

  HWND window() const { return window_; }
  const ViewWindow& geometry() const { return geometry_; }
  const std::string& environment() const { return environment_; }
  const std::string& caption() const { return caption_; }
  const UnitVector3d& cameraNormal() const { return cameraNormal_; }
  void SetGeometry(const ViewWindow& geometry);
  // A nonzero state makes the view refuse input (closing, inactive).
  void SetState(LONG state) { state_ = state; }
  IZHostViewSet& viewSet() { return *viewSet_.Get(); }
  SelectSet& selectSet() { return *selectSet_.Get(); }

  // World point -> client pixel (y grows downward in pixels), unrounded.
  Point2d ToPixelExact(Point2d world) const;
  // The same, rounded to the nearest pixel.
  POINT ToPixel(double x, double y) const;
  Point2d ToWorld(POINT pixel) const;
  // The document shown; not counted: the document owns its views.
  void SetDocument(IUnknown* document) { document_ = document; }
  IUnknown* documentObject() const { return document_; }
  // What the view shows and commands in it work on: a drawing of its own its
  // view set was told to show (a profile's), else its document.
  Document* ShownDocument();

 private:
  View(CommandManager& commands, const ViewWindow& geometry, std::string environment,
       ComPtr<IZHostViewSet> viewSet);
  ~View() override;
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::string LogName() const;

  CommandManager& commands_;
  ViewWindow geometry_;
  std::string environment_;
  HWND window_ = nullptr;
  LONG state_ = 0;
  IUnknown* document_ = nullptr;
  ComPtr<IZHostViewSet> viewSet_;
  ComPtr<SelectSet> selectSet_ = SelectSet::Create();
  std::vector<ComPtr<IUnknown>> objects_;  // by identity
  ComPtr<IUnknown> openGroup_;             // by identity
  std::string caption_;
  UnitVector3d cameraNormal_{0.0, 0.0, 1.0};
};

}  // namespace host
