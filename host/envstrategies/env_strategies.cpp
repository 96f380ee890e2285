// The drawing environment's strategy library: which handle object serves an
// element kind and which modify command edits a selection, read from one
// table. The select tool loads it by the path the registry gives.
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/comkit/enumerated_batches.h"
#include "host/comkit/iz_persist.h"
#include "host/dimensions/dimension_element.h"
#include "host/elements/element_class_ids.h"
#include "host/zengine/iz_command.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"
#include "platform/com/progid.h"

namespace {

struct StrategyRow {
  CLSID elementClass;
  const OLECHAR* handleObject;
  const OLECHAR* modifyCommand;
};

// Only kinds whose handle objects exist have a row.
constexpr StrategyRow kStrategies[] = {
    {host::CLSID_LineElement, u"Line2d_HSO", u"ModifyLine_Command"},
    {host::CLSID_ArcElement, u"Arc2d_HSO", u"ModifyArc_Command"},
    {host::CLSID_CircleElement, u"Circle2d_HSO", u"ModifyCircle_Command"},
    {host::CLSID_PointElement, u"Point2d_HSO", u"ModifyPoint_Command"},
    {host::CLSID_RectangleElement, u"Rect2d_HSO", u"ModifyRectangle_Command"},
    {host::CLSID_GroupElement, u"Group_HSO", u"ModifyGroup_Command"},
    {host::CLSID_BoundaryElement, u"Boundary2d_HSO", u"ModifyBoundary_Command"},
    {host::CLSID_EllipseElement, u"Ellipse2d_HSO", u"ModifyEllipse_Command"},
    {host::CLSID_EllipticalArcElement, u"EllipArc2d_HSO", u"ModifyEllipArc_Command"},
    {host::CLSID_SmartFrameElement, u"Smart2DFrame_HSO", u"DefaultModify_Command"},
    {host::CLSID_BsplineElement, u"BspCurve2d_HSO", u"ModifyCurve_Command"},
    {host::CLSID_TextBoxElement, u"Text2d_HSO", u"Modify_Text_Command"},
    {host::CLSID_FilletElement, u"Fillet2d_HSO", u"ModifyFillet_Command"},
    {host::CLSID_ChamferElement, u"Chamfer2d_HSO", u"ModifyChamfer_Command"},
    {host::DimensionElement::kClassId, u"Dim2d_HSO", u"ModDim_Command"},
};
constexpr const OLECHAR* kMixedSelectionCommand = u"DefaultModify_Command";
constexpr LONG kHandlesShown = 1;

const StrategyRow* RowOf(const CLSID& elementClass) {
  for (const StrategyRow& row : kStrategies) {
    if (row.elementClass == elementClass) return &row;
  }
  return nullptr;
}

CLSID ClassOf(IUnknown* element) {
  CLSID clsid = GUID_NULL;
  if (const auto persist = host::QueryPtr<IZPersist>(element); !persist || FAILED(persist->GetClassID(&clsid))) {
    return GUID_NULL;
  }
  return clsid;
}

// The selected elements' kinds, told apart as they are seen. Objects of one
// C++ class answer one class id, so an element whose object has the method
// table of the one before is of its kind: a large selection of one kind asks
// once, not once per element.
class KindsSeen {
 public:
  // False once the element's kind differs from the kinds before it.
  bool Add(IUnknown* element) {
    const void* table = MethodTableOf(element);
    if (any_ && table == lastTable_) return true;
    const CLSID elementClass = ClassOf(element);
    lastTable_ = table;
    if (any_ && elementClass != kind_) return false;
    kind_ = elementClass;
    any_ = true;
    return true;
  }
  bool any() const { return any_; }
  const CLSID& kind() const { return kind_; }

 private:
  static const void* MethodTableOf(IUnknown* object) { return *reinterpret_cast<const void* const*>(object); }

  bool any_ = false;
  CLSID kind_ = GUID_NULL;
  const void* lastTable_ = nullptr;
};

// The modify command's name for the selected elements: their one kind's, or
// the default one for mixed kinds; null for an empty selection.
HRESULT ModifyCommandOf(IUnknown* selectSet, const OLECHAR** name) {
  *name = nullptr;
  const auto set = host::QueryPtr<IZSelectSet>(selectSet);
  if (!set) return E_INVALIDARG;
  host::ComPtr<IUnknown> listing;
  HRESULT result = set->Enumerate(listing.Out());
  const auto elements = host::QueryPtr<IEnumUnknown>(listing.Get());
  if (FAILED(result) || !elements) return FAILED(result) ? result : E_NOINTERFACE;
  KindsSeen kinds;
  bool mixed = false;
  // A failing enumerator ends the walk with the kinds seen so far, as before.
  host::ForEachEnumerated(elements.Get(), [&](IUnknown* element) {
    mixed = !kinds.Add(element);
    return mixed ? E_ABORT : S_OK;
  });
  if (mixed) {
    *name = kMixedSelectionCommand;
    return S_OK;
  }
  if (!kinds.any()) return S_OK;
  const StrategyRow* row = RowOf(kinds.kind());
  *name = row != nullptr ? row->modifyCommand : kMixedSelectionCommand;
  return S_OK;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DetermineHandleServiceObject(IUnknown*, const CLSID* elementClass,
                                                                            CLSID* hsoClass) {
  if (elementClass == nullptr || hsoClass == nullptr) return E_POINTER;
  *hsoClass = GUID_NULL;
  const StrategyRow* row = RowOf(*elementClass);
  if (row == nullptr) return S_OK;
  const HRESULT result = CLSIDFromProgID(row->handleObject, hsoClass);
  if (FAILED(result)) *hsoClass = GUID_NULL;
  return S_OK;
}

__attribute__((visibility("default"))) LONG DetermineHandleStrategy(IUnknown*, const CLSID*) { return kHandlesShown; }

// A modify command whose class is not there to be made gives none (S_FALSE):
// the selection stays, with no command to edit it.
__attribute__((visibility("default"))) HRESULT DetermineModifyCommand(IUnknown* selectSet, IUnknown*,
                                                                      CLSID* commandClass, IZCommand** command) {
  if (commandClass == nullptr || command == nullptr) return E_POINTER;
  *commandClass = GUID_NULL;
  *command = nullptr;
  const OLECHAR* name = nullptr;
  HRESULT result = ModifyCommandOf(selectSet, &name);
  if (FAILED(result) || name == nullptr) return result;
  CLSID clsid = GUID_NULL;
  if (FAILED(CLSIDFromProgID(name, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid, reinterpret_cast<void**>(command)))) {
    *command = nullptr;
    return S_FALSE;
  }
  *commandClass = clsid;
  return S_OK;
}

}  // extern "C"
