// The line-style type: each IZStyleType call on the document's line-style
// table, the line-style sheet and the host's style-preview object.
#include "sheets/edit_line_style.h"

#include <string>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/style_helpers.h"
#include "framework/modify/selected_elements.h"
#include "framework/module/locale_instance.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/line2d.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_element_style.h"
#include "host/elements/iz_line2d.h"
#include "host/render/style_preview.h"
#include "host/styles/iz_style_table.h"
#include "host/styles/style_ids.h"
#include "host/textkit/user_text.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/bstr.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"
#include "sheets/line_style_sheet.h"
#include "framework/document/line_style_table.h"

// Lets a caller list, name, create, edit, delete, apply and preview line styles. Calls arrive at
// StyleTypePart, which forwards them to the owning EditLineStyle. The editing calls fill a
// LineStyleSheetState, run the modal sheet on it and release its references afterwards. The
// preview is the one part with lasting state: BeginPreview creates it and fills it from the
// selection or from sample lines, DrawPreview restyles the samples, and EndPreview takes it all
// down.
IMPLEMENT_DYNCREATE(EditLineStyle, ZMsgTarget)

BEGIN_INTERFACE_MAP(EditLineStyle, ZMsgTarget)
  MapInterface<&EditLineStyle::styleTypePart_>(),
END_INTERFACE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_EditLineStyle, RUNTIME_CLASS(EditLineStyle)};

constexpr UINT kTypeName = 12467;
constexpr UINT kDeleteCaption = 12107;
constexpr UINT kActiveRefused = 12114;
constexpr int kPreviewReportLine = 507;

// The sample lines shown when nothing is selected: a diagonal and a triangle.
constexpr Point2d kSampleLines[][2] = {
    {{0.0, -0.5}, {4.0, 0.5}},
    {{0.25, -0.75}, {1.75, -0.75}},
    {{1.75, -0.75}, {1.0, 0.75}},
    {{0.25, -0.75}, {1.0, 0.75}},
};

HINSTANCE LocaleInstance() {
  HINSTANCE instance = nullptr;
  GetLocaleResourceInstance(&instance);
  return instance;
}

// The locale library becomes the module's resources: the sheet's templates live there.
void UseLocaleResources() { AfxSetResourceHandle(LocaleInstance()); }

HRESULT StyleNameOf(IUnknown* style, std::string* name) {
  InterfaceHolder<IZLineStyle> lineStyle;
  const HRESULT result = QueryInterfaceOf(style, lineStyle.Out());
  return SUCCEEDED(result) ? LineStyleName(lineStyle.Get(), name) : result;
}

HRESULT AnswerName(IUnknown* style, WCHAR* buffer, LONG* length) {
  if (length == nullptr) return E_INVALIDARG;
  std::string name;
  const HRESULT result = StyleNameOf(style, &name);
  if (FAILED(result)) return result;
  // The length is counted after conversion, in UTF-16 units: "é" is two bytes in the UTF-8 name
  // but adds one to the size given here.
  const std::u16string wide = platform::Utf8ToUtf16(name);
  return AnswerStyleText(wide.c_str(), static_cast<LONG>(wide.size()), buffer, length);
}

// The state holds bare pointers that each own a reference, so every path that fills one must end
// here. Nulling them makes a second call harmless.
void ReleaseStates(LineStyleSheetState& state) {
  if (state.baseStyle != nullptr) state.baseStyle->Release();
  if (state.targetStyle != nullptr) state.targetStyle->Release();
  state.baseStyle = state.targetStyle = nullptr;
}

// A line of no document: the preview draws it, the document never gains it.
HRESULT CreateSampleLine(const Point2d (&ends)[2], IUnknown** line) {
  InterfaceHolder<IZLineGeometry2d> geometry;
  HRESULT result = ZCoCreateInstance(host::CLSID_LineElement, nullptr, CLSCTX_INPROC_SERVER, IZLineGeometry2d::iid,
                                     geometry.OutVoid());
  Line2d record{};
  // The curve library reports success as 0, which is turned into an HRESULT so that the chain of
  // tests can go on.
  if (SUCCEEDED(result)) result = CreateLine2dFromEndPoints(&record, ends[0], ends[1]) == 0 ? S_OK : E_FAIL;
  if (SUCCEEDED(result)) result = geometry->SetGeometry(&record);
  if (SUCCEEDED(result)) result = QueryInterfaceOf(geometry.Get(), line);
  return result;
}

}  // namespace

EditLineStyle::EditLineStyle() = default;

// Covers an owner destroyed with its preview still open; samples_ holds bare references that
// nothing else would release.
EditLineStyle::~EditLineStyle() { EndPreview(); }

HRESULT EditLineStyle::GetStyleTypeInfo(WCHAR* name, LONG* length, IID* elementInterface) {
  if (length == nullptr) return E_INVALIDARG;
  // Optional, and set before the text is answered. It is the interface that UseStyle and
  // FillPreview ask elements for.
  if (elementInterface != nullptr) *elementInterface = IZElementStyle::iid;
  GUserText text;
  text.LoadString(LocaleInstance(), kTypeName);
  // The view borrows the characters of text, which must therefore outlive the call below.
  const std::u16string_view wide(text.Wide());
  return AnswerStyleText(wide.data(), static_cast<LONG>(wide.size()), name, length);
}

HRESULT EditLineStyle::EnumStyles(IEnumVARIANT** styles, IUnknown* document) {
  InterfaceHolder<IZStyleTable> table;
  const HRESULT result = FetchLineStyleTable(document, table.Out());
  return SUCCEEDED(result) ? table->Enumerate(styles) : result;
}

HRESULT EditLineStyle::GetStyleName(IUnknown* style, WCHAR* name, LONG* length, IUnknown*) {
  return AnswerName(style, name, length);
}

// Three outcomes: S_OK with the new style, S_FALSE with *style null when the sheet gives none, or
// a failure. S_FALSE passes a SUCCEEDED test, so a caller has to check for it or for the null.
HRESULT EditLineStyle::NewStyle(IUnknown* basedOn, IUnknown** style, IUnknown* document) {
  if (style == nullptr) return E_POINTER;
  *style = nullptr;
  UseLocaleResources();
  LineStyleSheetState state;
  state.mode = LineStyleSheetMode::kNew;
  state.document = document;
  HRESULT result = S_OK;
  // A base style is optional. If one is given but is no line style or its name cannot be read, the
  // sheet is not shown.
  if (basedOn != nullptr) {
    result = QueryInterfaceOf(basedOn, &state.baseStyle);
    std::string name;
    if (SUCCEEDED(result)) result = LineStyleName(state.baseStyle, &name);
    state.baseName = GUserText(std::string_view(name));
  }
  if (SUCCEEDED(result)) {
    // The inner block ends the sheet's life before ReleaseStates drops the references in the state
    // it worked on.
    LineStyleSheet sheet(state);
    if (sheet.DoModal() == IDOK && state.targetStyle != nullptr) {
      result = QueryInterfaceOf(state.targetStyle, style);
    } else {
      result = S_FALSE;
    }
  }
  ReleaseStates(state);
  return result;
}

// The style being edited is targetStyle and its parent is baseStyle. The style knows its parent by
// name only, so the parent is looked up in the document.
HRESULT EditLineStyle::ModifyStyle(IUnknown* style, IUnknown* document) {
  UseLocaleResources();
  LineStyleSheetState state;
  state.mode = LineStyleSheetMode::kModify;
  state.document = document;
  HRESULT result = QueryInterfaceOf(style, &state.targetStyle);
  std::string name;
  std::string basedOn;
  if (SUCCEEDED(result)) result = LineStyleName(state.targetStyle, &name);
  if (SUCCEEDED(result)) result = LineStyleBasedOn(state.targetStyle, &basedOn);
  state.styleName = GUserText(std::string_view(name));
  state.baseName = GUserText(std::string_view(basedOn));
  // An empty name means the style has no parent, and baseStyle stays null. A name that cannot be
  // found is an error, and the sheet does not open.
  if (SUCCEEDED(result) && !basedOn.empty()) {
    InterfaceHolder<IUnknown> parent;
    result = FindStyleByName(document, platform::Utf8ToUtf16(basedOn).c_str(), parent.Out());
    if (SUCCEEDED(result)) result = QueryInterfaceOf(parent.Get(), &state.baseStyle);
  }
  if (SUCCEEDED(result)) {
    LineStyleSheet sheet(state);
    sheet.DoModal();
    // However the sheet is closed, the answer is S_OK; unlike NewStyle, a cancel is not told
    // apart.
    result = S_OK;
  }
  ReleaseStates(state);
  return result;
}

HRESULT EditLineStyle::DeleteStyle(IUnknown* style, IUnknown* document) {
  UseLocaleResources();
  std::string name;
  HRESULT result = StyleNameOf(style, &name);
  if (FAILED(result)) return result;
  // Without an active style there is none to protect: any style may go.
  InterfaceHolder<IUnknown> active;
  result = GetActiveLineStyle(document, active.Out());
  // ZE_NO_ACTIVE_STYLE gets past this line, then fails the SUCCEEDED test below, and so goes
  // straight on to the deletion.
  if (FAILED(result) && result != ZE_NO_ACTIVE_STYLE) return result;
  if (SUCCEEDED(result) && active) {
    std::string activeName;
    result = StyleNameOf(active.Get(), &activeName);
    if (FAILED(result)) return result;
    // Styles are matched by name, not by pointer, because the table also deletes by name.
    if (activeName == name) {
      GUserText caption;
      GUserText text;
      caption.LoadString(LocaleInstance(), kDeleteCaption);
      text.LoadString(LocaleInstance(), kActiveRefused);
      MessageBox(nullptr, text.Narrow().c_str(), caption.Narrow().c_str(), MB_OK | MB_ICONEXCLAMATION);
      // The user has already been told why, so this is not a failure code; S_FALSE still tells the
      // caller that nothing was deleted.
      return S_FALSE;
    }
  }
  InterfaceHolder<IZStyleTable> table;
  result = FetchLineStyleTable(document, table.Out());
  return SUCCEEDED(result) ? table->Delete(platform::Utf8ToUtf16(name).c_str()) : result;
}

HRESULT EditLineStyle::ShowStyleProperties(IUnknown* style, IUnknown* document) {
  UseLocaleResources();
  LineStyleSheetState state;
  state.mode = LineStyleSheetMode::kProperties;
  state.document = document;
  // Here the style goes in baseStyle, where ModifyStyle uses targetStyle. No names are filled in,
  // and the sheet's answer does not affect the result.
  const HRESULT result = QueryInterfaceOf(style, &state.baseStyle);
  if (SUCCEEDED(result)) {
    LineStyleSheet sheet(state);
    sheet.DoModal();
  }
  ReleaseStates(state);
  return result;
}

HRESULT EditLineStyle::UseStyle(IUnknown* style, IUnknown* selectSet, IUnknown* document) {
  // The active style changes first, so it stays changed even if a later step on the selection
  // fails.
  HRESULT result = SetActiveLineStyle(document, style);
  std::string name;
  if (SUCCEEDED(result)) result = StyleNameOf(style, &name);
  if (FAILED(result)) return result;
  InterfaceHolder<IZSelectSet> selection;
  if (selectSet != nullptr) {
    result = QueryInterfaceOf(selectSet, selection.Out());
    if (FAILED(result)) return result;
  }
  // One string serves all the elements. It is freed before the result is tested, so a failed walk
  // does not leak it.
  BSTR text = platform::BstrFromUtf8(name);
  result = ForEachSelected(selection.Get(), [text](IUnknown* element) {
    InterfaceHolder<IZElementStyle> elementStyle;
    const HRESULT asked = QueryInterfaceOf(element, elementStyle.Out());
    // An element that carries no style is passed over and does not count as a failure.
    if (asked == E_NOINTERFACE) return S_OK;
    if (FAILED(asked)) return asked;
    elementStyle->SetStyleName(text);  // what the element makes of the name is its own
    return S_OK;
  });
  SysFreeString(text);
  if (FAILED(result)) return result;
  // Runs after the whole selection is restyled, once rather than per element.
  return RecomputeAssociations();
}

// On a failure partway, what was already made stays in the members until EndPreview, the next
// BeginPreview or the destructor lets it go.
HRESULT EditLineStyle::BeginPreview(HWND window) {
  // A preview begun again lets the one it had go first.
  EndPreview();
  HRESULT result = ZCoCreateInstance(host::kStylePreviewClass, nullptr, CLSCTX_INPROC_SERVER, IZStylePreview::iid,
                                     preview_.OutVoid());
  if (FAILED(result)) {
    RCfatalerr(host::kStylePreviewClass, 1, result, "EDLNSTYL", kPreviewReportLine);
    return result;
  }
  result = QueryInterfaceOf(preview_.Get(), previewControl_.Out());
  RECT client{};
  // A client rectangle starts at 0,0, so the preview is created over the window's whole client
  // area.
  GetClientRect(window, &client);
  if (SUCCEEDED(result)) result = preview_->Create(window, &client, 0);
  if (SUCCEEDED(result)) result = QueryInterfaceOf(preview_.Get(), previewObjects_.Out());
  if (SUCCEEDED(result)) result = FillPreview();
  if (SUCCEEDED(result) && previewControl_) result = previewControl_->Update();
  return result;
}

HRESULT EditLineStyle::FillPreview() {
  InterfaceHolder<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, application.OutVoid());
  InterfaceHolder<IUnknown> selectSet;
  if (SUCCEEDED(result)) result = application->GetActiveSelectSet(selectSet.Out());
  if (SUCCEEDED(result) && !selectSet) result = E_FAIL;
  InterfaceHolder<IZSelectSet> selection;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(selectSet.Get(), selection.Out());
  LONG count = 0;
  if (SUCCEEDED(result)) result = selection->GetCount(&count);
  if (FAILED(result)) return result;
  // With a selection, the document's own elements are shown and samples_ stays empty. If none of
  // them answers IZElementStyle, the preview stays empty too; the sample lines do not step in.
  if (count != 0) {
    return ForEachSelected(selection.Get(), [this](IUnknown* element) {
      InterfaceHolder<IZElementStyle> style;
      const HRESULT asked = QueryInterfaceOf(element, style.Out());
      if (asked == E_NOINTERFACE) return S_OK;
      return FAILED(asked) ? asked : previewObjects_->AddObject(element);
    });
  }
  for (const auto& ends : kSampleLines) {
    InterfaceHolder<IUnknown> line;
    result = CreateSampleLine(ends, line.Out());
    if (SUCCEEDED(result)) result = previewObjects_->AddObject(line.Get());
    IZElementStyle* sample = nullptr;
    if (SUCCEEDED(result)) result = QueryInterfaceOf(line.Get(), &sample);
    if (FAILED(result)) return result;
    // Each entry owns the reference its query gave, and EndPreview releases it. The push comes
    // last so that no null or half-made sample gets in.
    samples_.push_back(sample);
  }
  return S_OK;
}

HRESULT EditLineStyle::DrawPreview(IUnknown* style) {
  if (!previewControl_) return S_OK;
  InterfaceHolder<IZLineStyle> lineStyle;
  // Restyling needs sample lines. When the preview shows selected elements, samples_ is empty and
  // they are left as they are, so looking at a style never changes the document.
  if (style != nullptr && !samples_.empty() && SUCCEEDED(QueryInterfaceOf(style, lineStyle.Out()))) {
    COLORREF colour = 0;
    double width = 0.0;
    LONG count = 0;
    LONG type = 0;
    double lengths[6] = {};
    // Everything is read before any sample is touched, so a style that fails partway alters none
    // of them. The count must fit the six slots of lengths: 4 dashes pass and use the first four,
    // while 8 leave the samples with their former look.
    if (SUCCEEDED(lineStyle->GetColour(&colour)) && SUCCEEDED(lineStyle->GetWidth(&width)) &&
        SUCCEEDED(lineStyle->GetDashCount(&count)) && count <= 6 &&
        SUCCEEDED(lineStyle->GetDashPattern(6, lengths, &type))) {
      for (IZElementStyle* sample : samples_) {
        sample->SetColor(colour);
        sample->SetWidth(width);
        sample->SetDashType(static_cast<SHORT>(type));
        sample->SetDashLengths(count, lengths);
      }
    }
  }
  // The control is redrawn even when no style was applied.
  return previewControl_->Update();
}

// Does nothing when no preview is open, which BeginPreview and the destructor rely on. A failure
// in removing objects is returned, but the releases below still run.
HRESULT EditLineStyle::EndPreview() {
  HRESULT result = S_OK;
  if (previewObjects_) {
    InterfaceHolder<IEnumUnknown> shown;
    // If this fails, the loop's first test stops it before shown is used.
    result = previewObjects_->EnumObjects(shown.Out());
    InterfaceHolder<IUnknown> object;
    // The enumerator is a snapshot: each element it gives is removed once,
    // and a reset would give the removed ones again.
    while (SUCCEEDED(result) && shown->Next(1, object.Out(), nullptr) == S_OK) {
      result = previewObjects_->RemoveObject(object.Get());
    }
  }
  // The samples are released after the preview has been asked to remove its objects, and the
  // preview itself goes last.
  for (IZElementStyle* sample : samples_) sample->Release();
  samples_.clear();
  previewObjects_.Release();
  previewControl_.Release();
  preview_.Release();
  return result;
}

// The forwarding methods below hold no state of their own; they drop the arguments the owner has
// no use for.
EditLineStyle& EditLineStyle::StyleTypePart::Owner() { return OwnerAs<EditLineStyle>(); }

HRESULT EditLineStyle::StyleTypePart::GetStyleTypeInfo(WCHAR* name, LONG* length, IID* elementInterface) {
  return Owner().GetStyleTypeInfo(name, length, elementInterface);
}
HRESULT EditLineStyle::StyleTypePart::EnumStyles(IEnumVARIANT** styles, IUnknown* document) {
  return Owner().EnumStyles(styles, document);
}
HRESULT EditLineStyle::StyleTypePart::GetStyleName(IUnknown* style, WCHAR* name, LONG* length, IUnknown* document) {
  return Owner().GetStyleName(style, name, length, document);
}
HRESULT EditLineStyle::StyleTypePart::NewStyle(IUnknown* basedOn, IUnknown** style, IUnknown* document) {
  return Owner().NewStyle(basedOn, style, document);
}
HRESULT EditLineStyle::StyleTypePart::ModifyStyle(IUnknown* style, IUnknown* document) {
  return Owner().ModifyStyle(style, document);
}
HRESULT EditLineStyle::StyleTypePart::DeleteStyle(IUnknown* style, IUnknown* document) {
  return Owner().DeleteStyle(style, document);
}
HRESULT EditLineStyle::StyleTypePart::ShowStyleProperties(IUnknown* style, LONG, IUnknown* document) {
  return Owner().ShowStyleProperties(style, document);
}
HRESULT EditLineStyle::StyleTypePart::UseStyle(IUnknown* style, IUnknown* selectSet, IUnknown* document) {
  return Owner().UseStyle(style, selectSet, document);
}
// The device context is ignored: the preview is built inside the window.
HRESULT EditLineStyle::StyleTypePart::BeginPreview(HWND window, HDC) { return Owner().BeginPreview(window); }
// The four numbers are ignored, since the control updates itself as a whole.
HRESULT EditLineStyle::StyleTypePart::DrawPreview(IUnknown* style, LONG, LONG, LONG, LONG) {
  return Owner().DrawPreview(style);
}
HRESULT EditLineStyle::StyleTypePart::EndPreview() { return Owner().EndPreview(); }
// The description is the style's name, the same answer as GetStyleName gives.
HRESULT EditLineStyle::StyleTypePart::GetStyleDescription(IUnknown* style, WCHAR* text, LONG* length,
                                                          IUnknown*) {
  return AnswerName(style, text, length);
}
