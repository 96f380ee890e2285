// The element kind table and the class objects that serve it.
#include "host/application/served_classes.h"

#include "host/application/drag_drop_command.h"
#include "host/application/document_automation.h"
#include "host/comkit/class_server.h"
#include "host/comkit/create_instance.h"
#include "host/cutting/element_cutter.h"
#include "host/dimensions/dimension_element.h"
#include "host/dimensions/dimension_recompute.h"
#include "host/elements/arc_element.h"
#include "host/elements/boundary_element.h"
#include "host/elements/boundary_recompute.h"
#include "host/elements/bspline_element.h"
#include "host/elements/chamfer_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/element_kinds.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/elliptical_arc_element.h"
#include "host/elements/fillet_element.h"
#include "host/elements/fillet_relation.h"
#include "host/elements/group_element.h"
#include "host/elements/hole_circle_element.h"
#include "host/elements/line_element.h"
#include "host/elements/object_copier.h"
#include "host/elements/point_element.h"
#include "host/elements/rectangle_element.h"
#include "host/elements/smart_frame_element.h"
#include "host/elements/text_box_element.h"
#include "host/inference/inference_engine.h"
#include "host/partdoc/part_class_ids.h"
#include "host/partdoc/part_environment_classes.h"
#include "host/relations/relationship_classes_server.h"
#include "host/render/printer_device.h"
#include "host/render/sheet_graphic.h"
#include "host/render/style_preview.h"
#include "host/render/symbology_objects.h"
#include "host/styles/fill_style.h"
#include "host/styles/fill_style_ids.h"
#include "host/zengine/sheet.h"

namespace host {
namespace {

// Pairs class identifiers with the functions that make their objects, and offers them to COM as
// class objects. ServeHostClasses first installs the tables and hooks the objects lean on, then
// registers the classes and gathers their cookies. RevokeHostClasses needs those same cookies: it
// withdraws the classes, then clears the element kinds, the curve cutter and the sheet extension.
// The make functions share one signature, so elements, host objects and profile drawings can stand
// in the same kind of table.
template <class Element>
ComPtr<IUnknown> Make() {
  auto element = Element::Create();
  // `element` gives up its hold when the function returns, so the pointer handed back has to keep
  // the object alive by itself.
  return ComPtr<IUnknown>::Share(element->Unknown());
}

// Used twice by ServeHostClasses: installed as the element kinds and served as class objects. A
// row added here gets both, while a row of kHostObjects is served only.
constexpr ElementKind kKinds[] = {
    {"line", LineElement::kClassId, &Make<LineElement>},
    {"point", PointElement::kClassId, &Make<PointElement>},
    {"circle", CircleElement::kClassId, &Make<CircleElement>},
    {"arc", ArcElement::kClassId, &Make<ArcElement>},
    {"ellipse", EllipseElement::kClassId, &Make<EllipseElement>},
    {"elliptical-arc", EllipticalArcElement::kClassId, &Make<EllipticalArcElement>},
    {"bspline", BsplineElement::kClassId, &Make<BsplineElement>},
    {"group", GroupElement::kClassId, &Make<GroupElement>},
    {"rectangle", RectangleElement::kClassId, &Make<RectangleElement>},
    {"boundary", BoundaryElement::kClassId, &Make<BoundaryElement>},
    {"text-box", TextBoxElement::kClassId, &Make<TextBoxElement>},
    {"dimension", DimensionElement::kClassId, &Make<DimensionElement>},
    {"fillet", FilletElement::kClassId, &Make<FilletElement>},
    {"chamfer", ChamferElement::kClassId, &Make<ChamferElement>},
    {"holeCircle", HoleCircleElement::kClassId, &Make<HoleCircleElement>},
    {"smart-frame", SmartFrameElement::kClassId, &Make<SmartFrameElement>},
};

// A profile's 2D content is a drawing of its own, with the automation of
// every drawing, so that what is drawn in a profile stays apart from the
// sheet's elements.
ComPtr<IUnknown> MakeProfileDrawing() {
  auto drawing = Document::Create();
  // Attached before the drawing is handed out, so whoever asks for the class gets a drawing that
  // has its automation already.
  AttachDocumentAutomation(*drawing.Get());
  return ComPtr<IUnknown>::Share(drawing->Unknown());
}

// Host objects that are not elements but are made by class identifier too.
constexpr ElementKind kHostObjects[] = {
    {"profile-2d", CLSID_Profile2d, &MakeProfileDrawing},
    {"object-copier", ObjectCopier::kClassId, &Make<ObjectCopier>},
    {"line-symbology", kDisplayLineSymbologyClass, &Make<LineSymbology>},
    {"fill-symbology", kDisplayFillSymbologyClass, &Make<FillSymbology>},
    {"fill-style", kFillSymbologyClass, &Make<FillSymbologyStyle>},
    {"area-style", kAreaSymbologyClass, &Make<AreaSymbologyStyle>},
    {"pixel-dash", kPixelDashClass, &Make<PixelDash>},
    {"drag-drop-command", DragDropCommand::kClassId, &Make<DragDropCommand>},
    {"style-preview", kStylePreviewClass, &Make<StylePreview>},
    {"printer-device", PrinterDevice::kClassId, &Make<PrinterDevice>},
};

// Takes a span so that tables of different lengths go through one loop; cookies are added after
// those already in the list.
void Serve(std::span<const ElementKind> classes, std::vector<DWORD>* cookies) {
  for (const ElementKind& kind : classes) {
    // A cookie of 0 stands for a class that was not registered: it is passed over without stopping
    // the rest, and the list keeps nothing for it to revoke. The number of cookies can therefore
    // be smaller than the number of rows.
    if (const DWORD cookie = ServeClassObject(kind.clsid, kind.create); cookie != 0) cookies->push_back(cookie);
  }
}

}  // namespace

// Installing comes before serving because a client may ask for an object as soon as its class is
// registered, and that object may need the kinds, the cutter or a recompute routine at once. A new
// hook belongs above the first Serve call. The caller must keep the returned cookies, since
// nothing here stores them.
std::vector<DWORD> ServeHostClasses() {
  InstallElementKinds(kKinds);
  // Only the address is passed, so the cutter has to live until RevokeHostClasses puts nullptr in
  // its place.
  InstallCurveCutter(&TheElementCutter());
  RegisterBoundaryRecompute();
  RegisterDimensionRecompute();
  RegisterCornerRecomputes();
  RegisterProfileRecompute();
  Sheet::InstallExtension(&SheetGraphicFor);
  std::vector<DWORD> cookies;
  Serve(kKinds, &cookies);
  Serve(kHostObjects, &cookies);
  Serve(PartEnvironmentClasses(), &cookies);
  cookies.push_back(ServeInferenceEngine());
  for (DWORD cookie : ServeRelationshipClasses()) cookies.push_back(cookie);
  return cookies;
}

// Goes the opposite way to ServeHostClasses: the classes are withdrawn first, so that no client
// has a new object made after the hooks are gone. COM wants a class object revoked from the
// apartment that registered it. Objects already made are not destroyed by this.
void RevokeHostClasses(const std::vector<DWORD>& cookies) {
  for (DWORD cookie : cookies) CoRevokeClassObject(cookie);
  InstallElementKinds({});
  InstallCurveCutter(nullptr);
  Sheet::InstallExtension(nullptr);
}

}  // namespace host
