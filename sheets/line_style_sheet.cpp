// The line-style sheet: its pages filled from the styles it is given, and on
// OK the name checked, the style made or renamed and its look written. A
// style made by an OK that then failed is deleted again, so the next OK
// makes no second one.
#include "sheets/line_style_sheet.h"

#include <algorithm>
#include <set>

#include "framework/command/interface_holder.h"
#include "framework/module/locale_instance.h"
#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "host/styles/iz_style_table.h"
#include "platform/com/bstr.h"
#include "platform/win32/input.h"
#include "platform/win32/window.h"
#include "framework/document/line_style_table.h"
#include "sheets/style_name_check.h"

// Shows a property sheet for making, changing or viewing a line style, and writes the result on
// OK. The sheet and its pages share one LineStyleSheetState, which holds the mode, the document,
// the names and the base and target styles. The name page lists possible parents and the names in
// use; the properties page shows the look and hands it back through ChosenLook. OnOK checks the
// name against that list, then WriteStyle gathers both pages' values and applies them to the
// target style. In properties mode there is no name page, and OK only closes the sheet.
IMPLEMENT_DYNAMIC(LineStyleNameDlg, CPropertyPage)
IMPLEMENT_DYNAMIC(LineStylePropertiesDlg, CPropertyPage)
IMPLEMENT_DYNAMIC(LineStyleSheet, CPropertySheet)

namespace {

constexpr UINT kNamePage = 6080;
constexpr UINT kPropertiesPage = 6077;
constexpr int kNameEdit = 1098;
// Entry 0 of this list is the blank one meaning no parent; OnInitDialog puts it there and
// WriteStyle depends on it.
constexpr int kBasedOnList = 1101;
constexpr int kBrowseButton = 1181;
constexpr int kColorList = 1338;
constexpr int kWidthList = 1347;
constexpr int kDashList = 1540;
constexpr int kNameText = 1105;
constexpr int kMostDashLengths = 6;

std::string SheetCaption(LineStyleSheetMode mode) {
  constexpr UINT kCaptions[] = {12266, 12294, 57638};
  HINSTANCE instance = nullptr;
  GetLocaleResourceInstance(&instance);
  GUserText caption;
  // The mode's number is the index, so the three captions must follow the order of the
  // enumerators.
  caption.LoadString(instance, kCaptions[static_cast<int>(mode)]);
  return caption.Narrow();
}

// Names are copied out during the walk, so the parent search needs no style pointers afterwards.
struct ListedStyle {
  std::string name;
  std::string basedOn;
};

// The edited style and every style based on it, however deep: choosing one
// of them as the parent would close a cycle.
std::set<std::string> DescendantsOf(const std::string& root, const std::vector<ListedStyle>& styles) {
  std::set<std::string> found{root};
  // Passes repeat until one adds nothing, because a child may be listed before its parent. With C
  // based on B, B based on A, listed C, B, A, and A as the root, the first pass adds B, the second
  // adds C and the third ends the loop. Only new names count as growth, so it ends even if the
  // styles form a ring.
  for (bool grew = true; grew;) {
    grew = false;
    for (const ListedStyle& style : styles) {
      if (found.contains(style.basedOn) && found.insert(style.name).second) grew = true;
    }
  }
  return found;
}

}  // namespace

LineStyleNameDlg::LineStyleNameDlg(LineStyleSheetState& state) : CPropertyPage(kNamePage), state_(state) {}

BOOL LineStyleNameDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (const HWND browse = GetDlgItem(kBrowseButton)) DestroyWindow(browse);
  const HWND edit = GetDlgItem(kNameEdit);
  SendMessage(edit, EM_LIMITTEXT, kLongestStyleName, 0);
  const HWND list = GetDlgItem(kBasedOnList);
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  const bool modify = state_.mode == LineStyleSheetMode::kModify;
  const std::string own = state_.styleName.Narrow();
  std::vector<ListedStyle> styles;
  const HRESULT walked = ForEachLineStyle(state_.document, [&styles](IZLineStyle* style) {
    ListedStyle listed;
    HRESULT result = LineStyleName(style, &listed.name);
    if (SUCCEEDED(result)) result = LineStyleBasedOn(style, &listed.basedOn);
    if (SUCCEEDED(result)) styles.push_back(std::move(listed));
    return result;
  });
  taken.clear();
  // Only an existing style can have descendants; a new one may be based on any style listed.
  const std::set<std::string> excluded = modify ? DescendantsOf(own, styles) : std::set<std::string>{};
  for (const ListedStyle& style : styles) {
    // The style's own name is not taken, so it can be kept on OK. Descendants stay taken although
    // they are not offered as parents: changing A, with B based on A and an unrelated C, gives
    // taken names B and C but only C and the blank entry in the list.
    if (modify && style.name == own) continue;
    taken.push_back(style.name);
    if (!excluded.contains(style.name)) {
      SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style.name.c_str()));
    }
  }
  // When the walk over the styles failed, the name and the parent are left unset.
  if (SUCCEEDED(walked)) {
    if (modify) SetWindowText(edit, own.c_str());
    // The entry of equal name: a parent whose name begins another's selects its own.
    const std::string base = state_.baseName.Narrow();
    const LRESULT found = SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(base.c_str()));
    // A parent that is not in the list falls back to the blank entry.
    SendMessage(list, CB_SETCURSEL, found == CB_ERR ? 0 : static_cast<WPARAM>(found), 0);
  }
  SetFocus(edit);
  // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move the
  // focus to its own default control.
  return FALSE;
}

LineStylePropertiesDlg::LineStylePropertiesDlg(LineStyleSheetState& state, LineStyleNameDlg* namePage)
    : CPropertyPage(kPropertiesPage), state_(state), namePage_(namePage) {}

// Changing a style starts from that style's look; making or viewing one starts from the base
// style, which may be null.
IZLineStyle* LineStylePropertiesDlg::Source() const {
  return state_.mode == LineStyleSheetMode::kModify ? state_.targetStyle : state_.baseStyle;
}

HRESULT LineStylePropertiesDlg::ChosenLook(COLORREF* colour, double* value, tagDashStyleStr* pattern) {
  // The page has no window until it is first shown, so a user who never opens it leaves no
  // controls to read. The look then comes from the source style, or is black, width 0 and an empty
  // pattern when there is none.
  if (m_hWnd != nullptr) {
    *colour = color.GetCurrentColor();
    *value = width.GetValue();
    dash.GetDashStyle(pattern);
    return S_OK;
  }
  *colour = RGB(0, 0, 0);
  *value = 0.0;
  *pattern = tagDashStyleStr{};
  IZLineStyle* source = Source();
  if (source == nullptr) return S_OK;
  LONG count = 0;
  LONG type = 0;
  HRESULT result = source->GetColour(colour);
  if (SUCCEEDED(result)) result = source->GetWidth(value);
  if (SUCCEEDED(result)) result = source->GetDashCount(&count);
  // A pattern longer than the record holds is refused, never cut.
  if (SUCCEEDED(result) && count > kMostDashLengths) result = E_INVALIDARG;
  if (SUCCEEDED(result)) result = source->GetDashPattern(kMostDashLengths, pattern->lengths, &type);
  pattern->count = static_cast<int>(count);
  pattern->type = static_cast<int>(type);
  return result;
}

BOOL LineStylePropertiesDlg::OnInitDialog() {
  // The three controls are attached first, because everything below works through these members.
  color.SubclassWindow(GetDlgItem(kColorList));
  width.SubclassWindow(GetDlgItem(kWidthList));
  dash.SubclassWindow(GetDlgItem(kDashList));
  CPropertyPage::OnInitDialog();
  IZLineStyle* source = Source();
  if (source == nullptr) {
    SendMessage(color.m_hWnd, CB_SETCURSEL, 0, 0);
    width.SetValue(0.0);
    dash.SetDashStyle(0, 0, nullptr);
    return TRUE;
  }
  COLORREF colour = 0;
  if (SUCCEEDED(source->GetColour(&colour))) {
    // kNoColor is a marker, not a colour to look up, so it selects the first entry instead.
    if (colour == ZColorComboBox::kNoColor) {
      SendMessage(color.m_hWnd, CB_SETCURSEL, 0, 0);
    } else {
      color.SetCurrentColor(colour);
    }
  }
  double value = 0.0;
  if (SUCCEEDED(source->GetWidth(&value))) width.SetValue(value);
  // A pattern longer than the picker's record is not read at all.
  LONG count = 0;
  LONG type = 0;
  double lengths[kMostDashLengths] = {};
  // The count is checked before the lengths are fetched into an array of six; a longer pattern
  // leaves the picker as it is.
  if (SUCCEEDED(source->GetDashCount(&count)) && count <= kMostDashLengths &&
      SUCCEEDED(source->GetDashPattern(kMostDashLengths, lengths, &type))) {
    dash.SetDashStyle(type, count, lengths);
  }
  return TRUE;
}

// Runs at each switch to this page, so the name shown follows what was typed on the name page
// since the last visit. Without a name page window it is the base style's name.
BOOL LineStylePropertiesDlg::OnSetActive() {
  const BOOL active = CPropertyPage::OnSetActive();
  if (!active) return active;
  std::string name;
  if (namePage_ != nullptr && namePage_->m_hWnd != nullptr) {
    name = ShownText(namePage_->GetDlgItem(kNameEdit));
  } else if (state_.baseStyle != nullptr) {
    LineStyleName(state_.baseStyle, &name);
  }
  SetWindowText(GetDlgItem(kNameText), name.c_str());
  return active;
}

// The caption is built from the parameter because the base class is constructed before state_ is
// set. The properties page gets no name page in properties mode, where that page is not added and
// has no window.
LineStyleSheet::LineStyleSheet(LineStyleSheetState& state)
    : CPropertySheet(SheetCaption(state.mode).c_str()),
      state_(state),
      namePage_(state),
      propertiesPage_(state, state.mode == LineStyleSheetMode::kProperties ? nullptr : &namePage_) {
  RegisterStandardControlClasses();
}

INT_PTR LineStyleSheet::DoModal() {
  // The name page has to be added first: OnOK returns to it as page 0.
  if (state_.mode != LineStyleSheetMode::kProperties) AddPage(&namePage_);
  AddPage(&propertiesPage_);
  return CPropertySheet::DoModal();
}

// Removes the Apply button and puts Help in its place. The rectangle comes in screen coordinates,
// while MoveWindow places a child in its parent's client coordinates, so the corner is converted;
// width and height are differences and need no conversion.
int LineStyleSheet::OnCreate() {
  const int created = CPropertySheet::OnCreate();
  const HWND apply = ::GetDlgItem(m_hWnd, kSheetApplyButton);
  const HWND help = ::GetDlgItem(m_hWnd, kSheetHelpButton);
  if (apply != nullptr && help != nullptr) {
    RECT place{};
    GetWindowRect(apply, &place);
    POINT corner{place.left, place.top};
    ScreenToClient(m_hWnd, &corner);
    DestroyWindow(apply);
    MoveWindow(help, corner.x, corner.y, place.right - place.left, place.bottom - place.top, TRUE);
  }
  return created;
}

void LineStyleSheet::OnOK() {
  if (state_.mode == LineStyleSheetMode::kProperties) {
    CPropertySheet::OnOK();
    return;
  }
  const HWND edit = namePage_.GetDlgItem(kNameEdit);
  // A refused name brings the name page back with its whole text selected for retyping, and
  // nothing has been written by then.
  if (!ValidateStyleName(m_hWnd, ShownText(edit), namePage_.taken)) {
    SetActivePage(0);
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_SCROLLCARET, 0, 0);
    SetFocus(edit);
    return;
  }
  // A failed write keeps the sheet open with the entries intact, so the user can try again.
  if (SUCCEEDED(WriteStyle())) CPropertySheet::OnOK();
}

// Each step runs only if the ones before it succeeded, so result holds the first failure.
HRESULT LineStyleSheet::WriteStyle() {
  const std::u16string name = platform::Utf8ToUtf16(ShownText(namePage_.GetDlgItem(kNameEdit)));
  const HWND list = namePage_.GetDlgItem(kBasedOnList);
  const LRESULT chosen = SendMessage(list, CB_GETCURSEL, 0, 0);
  // Both no choice (CB_ERR, which is -1) and the blank entry 0 mean no parent.
  const std::u16string basedOn = platform::Utf8ToUtf16(chosen > 0 ? ComboBoxEntryText(list, static_cast<int>(chosen)) : "");
  // Points into basedOn, which must outlive the calls that take it; null stands for no parent.
  const OLECHAR* parent = basedOn.empty() ? nullptr : basedOn.c_str();
  InterfaceHolder<IZStyleTable> table;
  HRESULT result = FetchLineStyleTable(state_.document, table.Out());
  const bool creating = state_.mode == LineStyleSheetMode::kNew;
  if (SUCCEEDED(result) && creating) {
    InterfaceHolder<IUnknown> made;
    result = table->Create(name.c_str(), parent, made.Out());
    // The query leaves a counted reference in the shared state. After a successful OK it stays
    // there for the sheet's caller.
    if (SUCCEEDED(result)) result = QueryInterfaceOf(made.Get(), &state_.targetStyle);
  } else if (SUCCEEDED(result)) {
    result = state_.targetStyle->SetName(name.c_str());
    if (SUCCEEDED(result)) result = state_.targetStyle->SetBasedOn(parent);
  }
  COLORREF colour = 0;
  double width = 0.0;
  tagDashStyleStr pattern;
  if (SUCCEEDED(result)) result = propertiesPage_.ChosenLook(&colour, &width, &pattern);
  if (SUCCEEDED(result)) result = state_.targetStyle->SetColour(colour);
  if (SUCCEEDED(result)) result = state_.targetStyle->SetWidth(width);
  if (SUCCEEDED(result)) {
    // Keeps the count within the six lengths: 9 would become 6, and -1 would become 0.
    result = state_.targetStyle->SetDashPattern(std::clamp(pattern.count, 0, kMostDashLengths), pattern.lengths,
                                                pattern.type);
  }
  // Undoes only a style made by this call; an existing style being changed is not deleted. The
  // pointer is cleared after its release so that the state does not keep a style that is gone.
  if (FAILED(result) && creating && state_.targetStyle != nullptr) {
    table->Delete(name.c_str());
    state_.targetStyle->Release();
    state_.targetStyle = nullptr;
  }
  return result;
}
