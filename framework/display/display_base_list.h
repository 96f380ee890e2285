// ZDisplayBaseList: the common base of every display list a command shows
// in its views: attachment to one view or a whole view set, the list's own
// graphic set, the drawing bracket and the redraw of an area.
#pragma once

#include "host/comkit/com_object.h"
#include "host/render/iz_display_list.h"
#include "host/render/iz_graphic_sets.h"
#include "host/render/render_range.h"
#include "host/zengine/graphic_context.h"
#include "host/zengine/iz_view_set.h"
#include "platform/mfc/cmd_target.h"

class ZDisplayBaseList : public CCmdTarget {
  DECLARE_DYNAMIC(ZDisplayBaseList)

 public:
  ZDisplayBaseList();
  ~ZDisplayBaseList() override;

  IZDisplayList* DisplayListInterface() { return &displayListPart_; }

  virtual HRESULT UpdateGraphicSet(IUnknown* view);
  virtual HRESULT Attach(IUnknown* view, int allViews);
  virtual HRESULT Detach(IUnknown* view);
  virtual HRESULT GetStoredValue(LONG* value);
  virtual HRESULT Draw(IUnknown* view, LONG transformId);
  virtual HRESULT BeginDynamicsReport(LONG first, IUnknown* objects, LONG last);
  virtual HRESULT ShowChangedObjects(LONG first, IZEnumDynamicsChanges* changes, LONG last);
  virtual HRESULT EndDynamicsReport(LONG value);
  // mode 1 draws temporary graphics, any other mode graphics that replace what was shown.
  virtual HRESULT BeginDraw(IUnknown* view, LONG transformId, int mode, GraphicContext* context);
  virtual HRESULT EndDraw(GraphicContext* context);
  // Takes the list out of its view set and deletes its graphic set.
  virtual HRESULT DetachAll();

  void SetListColour(int given, COLORREF colour);
  void SetStoredValue(int given, LONG value);
  // Repaints the area (null range: everything) in the views that show the list.
  HRESULT RedrawArea(const Range3d* range, const MarginRecord* margin);

  IUnknown* currentView() const { return currentView_.Get(); }
  LONG graphicSetId() const { return graphicSetId_; }

 protected:
  // The destruction asks the view set to let go of the list, which passes
  // references through it: the count is held at one while that runs.
  void OnFinalRelease() override;
  DECLARE_INTERFACE_MAP()

 private:
  class DisplayListPart : public InterfacePart<IZDisplayList> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT UpdateGraphicSet(IUnknown* view) override;
    HRESULT Detach(IUnknown* view) override;
    HRESULT GetStoredValue(LONG* value) override;
    HRESULT Draw(IUnknown* view, LONG transformId) override;
    HRESULT BeginDynamicsReport(LONG first, IUnknown* objects, LONG last) override;
    HRESULT ShowChangedObjects(LONG first, IZEnumDynamicsChanges* changes, LONG last) override;
    HRESULT EndDynamicsReport(LONG value) override;

   private:
    ZDisplayBaseList& Owner() { return OwnerAs<ZDisplayBaseList>(); }
  };

  HRESULT EnsureGraphicSets();
  // The list's IUnknown as the view set knows it.
  IUnknown* ListUnknown() { return static_cast<IUnknown*>(&displayListPart_); }

  DisplayListPart displayListPart_{this};
  LONG graphicSetId_ = 0;
  host::ComPtr<IUnknown> currentView_;
  int allViews_ = 0;
  host::ComPtr<IZViewSet> viewSet_;
  host::ComPtr<IZGraphicSets> graphicSets_;
  int colourGiven_ = 0;
  COLORREF colour_ = 0;
  int storedValueGiven_ = 0;
  LONG storedValue_ = 0;
  int removing_ = 0;
};
