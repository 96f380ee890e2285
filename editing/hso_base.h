// HSOBase: the common base of the handle objects. It keeps the operands and
// their key points as handle records, shows the handle marks, finds the
// handle nearest the pointer and holds the drag state, inference helper and
// collector the derived objects' drags share.
#pragma once

#include <vector>

#include "editing/hso_operand_store.h"
#include "editing/iz_handle_service.h"
#include "framework/command/msg_target.h"
#include "framework/display/display_handles.h"
#include "framework/display/rubber_band.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "host/elements/iz_dynamic_point.h"
#include "host/zengine/iz_view_graphics.h"

class HSOBase : public ZMsgTarget {
  DECLARE_DYNAMIC(HSOBase)

 public:
  HSOBase();
  ~HSOBase() override;

  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Recompute() override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // The handle service, one operation for each method of the interface.
  // Adding operands is the base's alone (not virtual), so the service may
  // add through AddOperandOf and bypass nothing.
  HRESULT AddOperand(IUnknown* element, const LONG keyPointPair[2]);
  // AddOperand for a caller that holds the element's identity and graphic
  // interface already, as the service does for every element of a fence.
  HRESULT AddOperandOf(host::ComPtr<IUnknown> identity, host::ComPtr<IZGraphicObject> graphic,
                       const LONG keyPointPair[2]);
  // The handle object behind a handle service interface, when it is one of
  // these; else null.
  static HSOBase* Behind(IZHandleService* handles);
  virtual HRESULT RemoveOperand(IUnknown* element);
  virtual HRESULT RemoveAllOperands();
  virtual HRESULT RefreshOperand(IUnknown* element);
  virtual HRESULT RefreshAllOperands();
  virtual HRESULT GetOperandCount(LONG* count);
  virtual HRESULT SetMode(LONG mode);
  virtual HRESULT SetHandleView(IUnknown* view, LONG reserved);
  virtual HRESULT SetHandleDocument(IUnknown* document);
  virtual HRESULT DrawHandles();
  virtual HRESULT DrawOperandHandles(IUnknown* element);
  virtual HRESULT EraseHandles();
  virtual HRESULT HideHandleMarks(LONG reserved);
  virtual HRESULT HitTest(LONG x, LONG y, HandleHit* out);
  virtual HRESULT SetHandleCursor(HandleHit* hit);
  virtual HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y);
  virtual HRESULT EndDynamics(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y);
  virtual HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y);
  virtual HRESULT LocateAtGrab(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y);
  virtual HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y);
  virtual HRESULT HandleRibbonCommand(LONG a, LONG b);
  virtual HRESULT UpdateAtCursor(LONG reserved);

  // What every concrete handle object fills in.
  virtual HRESULT ResetDrag();
  virtual HRESULT ReleaseOperandData();

  virtual HRESULT ResetInference();
  // Moves every operand by the world vector between two view points.
  virtual HRESULT MoveOperands(LONG x0, LONG y0, LONG x1, LONG y1);
  virtual HRESULT CanMoveOperands(LONG a, LONG b);
  virtual HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags);
  virtual HRESULT SetDynamicPoint(LONG index, const Point3d* point);
  // The nearest shown handle within the intent zone; *operand null when none.
  virtual HRESULT FindNearestHandle(ViewPoint point, HsoOperand** operand, LONG* index, double* distance);
  virtual HRESULT ComputeHandleRange();
  virtual HRESULT LoadOperandKeyPoints(HsoOperand* operand, LONG reserved);
  virtual HRESULT ReadElementKeyPoints(HsoOperand* operand, int capacity, KeyPointRecord* records, int* read);
  virtual HRESULT ReadDynamicPoints(HsoOperand* operand, int capacity, KeyPointRecord* records, int* read);
  virtual HRESULT CountKeyPoints(HsoOperand* operand, int* count);
  virtual HRESULT StoreKeyPoints(HsoOperand* operand, int count);
  // *fixed = 1 when any of the element's key points 0 to count - 1 is held fixed.
  HRESULT AnyKeyPointFixed(IUnknown* element, LONG count, LONG* fixed);
  virtual HRESULT RefreshOperandRecord(HsoOperand* operand, LONG flag);

  // 1 when the element is an operand, else 0.
  int FindOperand(IUnknown* element);
  HRESULT ResetDragState();
  // Lets go of the relationships of every operand, then recomputes.
  HRESULT DropOperandRelationships();

  IZHandleService* HandleServiceInterface() { return &handleServicePart_; }
  IZDynamicPoint* DynamicPointInterface() { return &dynamicPointPart_; }
  const HsoOperandStore& store() const { return store_; }
  const RECT& overallRange() const { return overallRange_; }
  LONG intentZone() const { return intentZone_; }
  int dragStarted() const { return dragStarted_; }

 protected:
  DECLARE_INTERFACE_MAP()

  int dragMode_ = 0;
  ZRubberBand rubberBand_;
  host::ComPtr<IUnknown> grabbedElement_;  // the derived objects release it
  LONG dragWords_[4] = {};
  LONG grabbedKeyPoint_ = kWholeElement;
  double intentZoneWorld_ = 0.0;
  LONG intentZone_ = 7;
  Point2d dynamicPoint_{0.0, 0.0};
  Point2d bodyPoint_{0.0, 0.0};
  ViewPoint lastViewPoint_{-500, -500};
  // A handle released where it was grabbed, with no step between, is not
  // written: a click on a handle changes nothing.
  void StartHandleGrab(ViewPoint at) {
    lastViewPoint_ = grabViewPoint_ = at;
    handleStepped_ = false;
  }
  bool HandleMovedSinceGrab(ViewPoint release) const { return handleStepped_ || !(release == grabViewPoint_); }
  ViewPoint grabViewPoint_{0, 0};
  bool handleStepped_ = false;
  COLORREF handleColor_ = 0;
  SkSMHelper helper_;
  SkConstraintCollector collector_;
  HsoOperandStore store_;
  LONG mode_ = 0;
  RECT overallRange_ = kEmptyHandleRange;
  host::ComPtr<IUnknown> handleView_;
  host::ComPtr<IZViewGraphics> handleGraphics_;  // the handle view's, asked for once
  IUnknown* handleDocument_ = nullptr;  // not held: the document outlives its handle objects
  int dragStarted_ = 0;
  int attachFlag_ = 1;
  ZDisplayHandles handleDisplay_;

 private:
  class HandleServicePart : public InterfacePart<IZHandleService> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT AddOperand(IUnknown* element, const LONG keyPointPair[2]) override;
    HRESULT RemoveOperand(IUnknown* element) override;
    HRESULT RemoveAllOperands() override;
    HRESULT RefreshOperand(IUnknown* element) override;
    HRESULT RefreshAllOperands() override;
    HRESULT GetOperandCount(LONG* count) override;
    HRESULT SetMode(LONG mode) override;
    HRESULT SetHandleView(IUnknown* view, LONG reserved) override;
    HRESULT SetDocument(IUnknown* document) override;
    HRESULT DrawHandles() override;
    HRESULT DrawOperandHandles(IUnknown* element) override;
    HRESULT EraseHandles() override;
    HRESULT HideHandleMarks(LONG reserved) override;
    HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
    HRESULT SetHandleCursor(HandleHit* hit) override;
    HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
    HRESULT EndDynamics(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
    HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
    HRESULT LocateAtGrab(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
    HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
    HRESULT HandleRibbonCommand(LONG a, LONG b) override;
    HRESULT UpdateAtCursor(LONG reserved) override;

    HSOBase& Owner();
  };

  class DynamicPointPart : public InterfacePart<IZDynamicPoint> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT GetCount(LONG* count) override;
    // state: 1 when the object gave the point, else 0.
    HRESULT GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) override;
    HRESULT SetPoint(LONG index, const Point3d* point) override;

   private:
    HSOBase& Owner();
  };

  // Appends the operand's marks, as last read, to the handle display.
  HRESULT AddOperandMarks(const HsoOperand& operand);

  // The records' view pixels from the world points read into spareWorld_.
  HRESULT ConvertPointsToView(int count, KeyPointRecord* records);

  std::vector<LONG> keyPointIndexes_;  // 0, 1, 2 ...: the question for all key points
  // Arrays a key point read fills; never shrunk, so a warm read allocates nothing.
  std::vector<KeyPointRecord> spareRecords_;
  std::vector<LONG> spareIndexes_;
  std::vector<Point3d> spareWorld_;
  std::vector<ViewPoint> sparePixels_;
  HandleServicePart handleServicePart_{this};
  DynamicPointPart dynamicPointPart_{this};
};
