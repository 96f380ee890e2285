// The style manager dialog. It holds a reference to every listed type and
// style and lets them go on any close. With no current type New, Modify,
// Delete and Use stay disabled, and choosing any type makes it current.
#include "sheets/style_manager_dialog.h"

#include <array>
#include <string>

#include "framework/command/environment_key.h"
#include "host/comkit/create_instance.h"
#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "host/styles/iz_style_users.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/com/enum_unknown.h"
#include "platform/com/progid.h"
#include "platform/com/variant.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"
#include "platform/win32/window.h"

// Lists the style types registered for the environment, creates each as a COM object, and works on
// the document's styles through the chosen one. Control runs downwards: TypeChanged sets the type,
// RefreshStyleList refills the styles, and MakeCurrent picks one, which the preview, description
// and buttons follow. The vectors and the current style hold separate references, so a list can be
// emptied while the current style lives on. The index below outlives the dialog and picks the type
// at the next opening.
int lastStyleTypeIndex = 0;

namespace {

constexpr UINT kTemplate = 6078;
constexpr int kStyleList = 1053;
constexpr int kFilterList = 1055;
constexpr int kTypeList = 1059;
constexpr int kUseButton = 1058;
constexpr int kNewButton = 1001;
constexpr int kModifyButton = 1002;
constexpr int kDeleteButton = 1003;
constexpr int kDescription = 1079;
constexpr int kPreviewPlace = 1113;
constexpr UINT kDeleteCaption = 12121;
constexpr UINT kDeleteQuestion = 12130;
constexpr UINT kCloseText = 12168;
constexpr UINT kAllStyles = 12278;
constexpr UINT kStylesInUse = 12280;
constexpr int kInUseFilter = 1;
constexpr LONG kNameRoom = 261;
constexpr LONG kDescriptionRoom = 1056;
constexpr const char* kInUseQuestion = "The selected style is in use.\n  Do you want to delete it anyway?";

// A style that lacks the interface or fails to answer counts as not in use: the filter hides it
// and DeleteStyle asks the plain question.
bool IsStyleInUse(IUnknown* style) {
  InterfaceHolder<IZStyleUsers> users;
  LONG inUse = 0;
  return SUCCEEDED(QueryInterfaceOf(style, users.Out())) && SUCCEEDED(users->IsInUse(&inUse)) && inUse != 0;
}

// The environment's style types key: the application's identifier and the
// active environment's name.
std::string StyleTypesKey() {
  InterfaceHolder<IZApplication> application;
  BSTR environment = nullptr;
  if (FAILED(GetAppObject(IZApplication::iid, application.OutVoid())) ||
      FAILED(application->GetActiveEnvironmentName(&environment))) {
    return {};
  }
  std::string name = platform::BstrToUtf8(environment);
  SysFreeString(environment);
  return EnvironmentKeyPath(ApplicationProgId(), name) + "\\Styles";
}

std::string Narrow(const WCHAR* text) { return platform::Utf16ToUtf8(text); }

}  // namespace

StyleManagerDlg::StyleManagerDlg(IUnknown* document, IZSelectSet* selectSet)
    : CDialog(kTemplate), document_(document), selectSet_(selectSet) {
  // The template's lists are the platform's own controls, which may not be registered yet.
  RegisterStandardControlClasses();
  if (document_ != nullptr) document_->AddRef();
  if (selectSet_ != nullptr) selectSet_->AddRef();
}

StyleManagerDlg::~StyleManagerDlg() {
  // After OnOK or OnCancel the vectors are already empty, so this call releases nothing twice.
  ReleaseLists();
  currentStyle_.Release();
  if (selectSet_ != nullptr) selectSet_->Release();
  if (document_ != nullptr) document_->Release();
}

BOOL StyleManagerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs before the early returns below, so a dialog left without types still has its style
  // buttons disabled.
  UpdateButtons();
  InterfaceHolder<IUnknown> selection;
  if (selectSet_ == nullptr || FAILED(selectSet_->Enumerate(selection.Out()))) return TRUE;
  resources_ = AfxGetResourceHandle();
  preview_.CreateOver(GetDlgItem(kPreviewPlace), GetDlgItem(kPreviewPlace), kPreviewPlace);
  const HWND filter = GetDlgItem(kFilterList);
  // The in-use entry is added second because FillStyleList recognises it by index 1.
  for (const UINT text : {kAllStyles, kStylesInUse}) {
    GUserText shown;
    shown.LoadString(resources_, text);
    SendMessage(filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.Narrow().c_str()));
  }
  SendMessage(filter, CB_SETCURSEL, 0, 0);
  // On false, the types found so far stay listed, but none is current until the user picks one.
  if (!ListStyleTypes(selection.Get())) return TRUE;
  if (types_.empty()) {
    lastStyleTypeIndex = -1;
    return TRUE;
  }
  // A type chosen last that the registry no longer has leaves none selected.
  SendMessage(GetDlgItem(kTypeList), CB_SETCURSEL, static_cast<WPARAM>(lastStyleTypeIndex), 0);
  // TypeChanged stores the index the box really took. If 3 was remembered but just two types are
  // listed, nothing is selected, -1 is stored, and the next opening looks for a type that fits the
  // selection.
  lastStyleTypeIndex = -1;
  TypeChanged();
  return TRUE;
}

bool StyleManagerDlg::ListStyleTypes(IUnknown* selection) {
  const std::string path = StyleTypesKey();
  HKEY key = nullptr;
  // A missing key counts as a complete search without types, so OnInitDialog takes its empty-list
  // path.
  if (path.empty() || RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return true;
  InterfaceHolder<IEnumUnknown> elements;
  QueryInterfaceOf(selection, elements.Out());
  const HWND list = GetDlgItem(kTypeList);
  bool complete = true;
  for (DWORD index = 0;; ++index) {
    std::array<char, kNameRoom> subKey{};
    // RegEnumKeyEx overwrites this with the length of the name it found, so the full capacity must
    // be set again on each pass.
    DWORD size = kNameRoom;
    if (RegEnumKeyEx(key, index, subKey.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY typeKey = nullptr;
    std::array<char, kNameRoom> value{};
    DWORD valueSize = kNameRoom;
    const bool read = RegOpenKeyEx(key, subKey.data(), 0, KEY_READ, &typeKey) == ERROR_SUCCESS &&
                      RegQueryValueEx(typeKey, "", nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                                      &valueSize) == ERROR_SUCCESS;
    if (typeKey != nullptr) RegCloseKey(typeKey);
    CLSID clsid{};
    // An unreadable or malformed entry is passed over, whereas a type that cannot be created or
    // named below ends the search.
    if (!read || FAILED(CLSIDFromString(platform::Utf8ToUtf16(value.data()).c_str(), &clsid))) continue;
    InterfaceHolder<IZStyleType> type;
    std::array<WCHAR, kNameRoom> name{};
    LONG length = kNameRoom;
    IID elementInterface{};
    if (FAILED(ZCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IZStyleType::iid, type.OutVoid())) ||
        FAILED(type->GetStyleTypeInfo(name.data(), &length, &elementInterface))) {
      complete = false;  // the holder lets a type that cannot name itself go
      break;
    }
    const LRESULT entry = SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Narrow(name.data()).c_str()));
    IZStyleType* kept = type.Get();
    // The holder gives up its reference at the end of this pass; this one belongs to types_, and
    // the box's item data is a bare pointer.
    kept->AddRef();
    types_.push_back(kept);
    SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(kept));
    // The first type every selected element takes becomes the one shown.
    if (lastStyleTypeIndex == -1 && elements) {
      // With nothing selected the loop body does not run, so the first type listed is taken.
      // Otherwise one element that refuses the interface rules the type out, and the next type is
      // tried.
      bool takesAll = SUCCEEDED(elements->Reset());
      InterfaceHolder<IUnknown> element;
      while (takesAll && elements->Next(1, element.Out(), nullptr) == S_OK) {
        InterfaceHolder<IUnknown> answer;
        takesAll = SUCCEEDED(element->QueryInterface(elementInterface, answer.OutVoid()));
      }
      if (takesAll) lastStyleTypeIndex = static_cast<int>(entry);
    }
  }
  RegCloseKey(key);
  return complete;
}

BOOL StyleManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == CBN_CLOSEUP && id == kTypeList) {
    TypeChanged();
  } else if (code == CBN_CLOSEUP && id == kFilterList) {
    RefreshStyleList();
  } else if (code == LBN_SELCHANGE && id == kStyleList) {
    StyleSelected();
  } else if (code == BN_CLICKED && id == kNewButton) {
    NewStyle();
  } else if (code == BN_CLICKED && id == kModifyButton) {
    ModifyStyle();
  } else if (code == BN_CLICKED && id == kDeleteButton) {
    DeleteStyle();
  } else if (code == BN_CLICKED && id == kUseButton) {
    UseStyle();
  } else {
    return CDialog::OnCommand(wParam, lParam);
  }
  return TRUE;
}

void StyleManagerDlg::TypeChanged() {
  const HWND list = GetDlgItem(kTypeList);
  const LRESULT chosen = SendMessage(list, CB_GETCURSEL, 0, 0);
  auto* type = chosen >= 0 ? reinterpret_cast<IZStyleType*>(SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0))
                           : nullptr;
  // Only a type that is current already is left as it is.
  if (type != nullptr && type == currentType_) return;
  // The old style goes before the type changes, since a style is named and described through its
  // own type.
  DropCurrentStyle();
  currentType_ = nullptr;
  lastStyleTypeIndex = static_cast<int>(chosen);
  if (type == nullptr) {
    UpdateButtons();
    return;
  }
  currentType_ = type;
  preview_.SetStyleType(type);
  RefreshStyleList();
}

void StyleManagerDlg::ReleaseStyleEntries() {
  for (IUnknown* style : styles_) style->Release();
  styles_.clear();
  // The item data points at the styles just released, so the box must be emptied along with the
  // vector.
  SendMessage(GetDlgItem(kStyleList), LB_RESETCONTENT, 0, 0);
}

void StyleManagerDlg::RefreshStyleList() {
  ReleaseStyleEntries();
  InterfaceHolder<IEnumVARIANT> styles;
  const HWND list = GetDlgItem(kStyleList);
  if (currentType_ != nullptr && SUCCEEDED(currentType_->EnumStyles(styles.Out(), document_))) {
    FillStyleList(styles.Get());
    // The current style is found again by name, since the refill may bring different objects. If
    // the in-use filter hides it, it is dropped and the first entry takes its place.
    if (currentStyle_) {
      const std::string name = currentName_.Narrow();
      const LRESULT found = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(name.c_str()));
      if (found >= 0) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      } else {
        DropCurrentStyle();
      }
    }
    if (!currentStyle_ && !styles_.empty()) {
      SendMessage(list, LB_SETCURSEL, 0, 0);
      MakeCurrent(0);
    }
  }
  UpdateButtons();
  if (currentStyle_) preview_.SetStyle(currentStyle_.Get());
  ShowStyleDescription();
}

void StyleManagerDlg::FillStyleList(IEnumVARIANT* styles) {
  const bool inUseOnly = SendMessage(GetDlgItem(kFilterList), CB_GETCURSEL, 0, 0) == kInUseFilter;
  const HWND list = GetDlgItem(kStyleList);
  VARIANT item;
  VariantInit(&item);
  while (styles->Next(1, &item, nullptr) == S_OK) {
    InterfaceHolder<IUnknown> style;
    HRESULT result = VariantChangeType(&item, &item, 0, VT_DISPATCH);
    if (SUCCEEDED(result)) result = QueryInterfaceOf(reinterpret_cast<IUnknown*>(item.pdispVal), style.Out());
    // On success the holder has its own reference by now, so clearing the variant does not let the
    // style go.
    VariantClear(&item);
    std::array<WCHAR, kNameRoom> name{};
    LONG length = kNameRoom;
    if (SUCCEEDED(result)) result = currentType_->GetStyleName(style.Get(), name.data(), &length, document_);
    // One failure ends the filling; the styles already added stay listed.
    if (FAILED(result)) return;
    if (inUseOnly && !IsStyleInUse(style.Get())) continue;
    const LRESULT entry = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Narrow(name.data()).c_str()));
    IUnknown* kept = style.Get();
    kept->AddRef();
    styles_.push_back(kept);
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(kept));
  }
}

void StyleManagerDlg::MakeCurrent(int entry) {
  auto* style = reinterpret_cast<IUnknown*>(SendMessage(GetDlgItem(kStyleList), LB_GETITEMDATA, static_cast<WPARAM>(entry), 0));
  if (style == nullptr) return;
  // A reference apart from the list's, so RefreshStyleList can release the entries and still keep
  // the current style.
  style->AddRef();
  *currentStyle_.Out() = style;
  currentName_ = GUserText(std::string_view(NameOf(style)));
}

std::string StyleManagerDlg::NameOf(IUnknown* style) {
  std::array<WCHAR, kNameRoom> name{};
  LONG length = kNameRoom;
  if (currentType_ == nullptr || FAILED(currentType_->GetStyleName(style, name.data(), &length, document_))) return {};
  return Narrow(name.data());
}

void StyleManagerDlg::DropCurrentStyle() {
  currentStyle_.Release();
  currentName_ = GUserText();
}

void StyleManagerDlg::UpdateButtons() {
  const BOOL withStyle = currentType_ != nullptr && currentStyle_ ? TRUE : FALSE;
  EnableWindow(GetDlgItem(kUseButton), withStyle);
  EnableWindow(GetDlgItem(kModifyButton), withStyle);
  EnableWindow(GetDlgItem(kDeleteButton), withStyle);
  EnableWindow(GetDlgItem(kNewButton), currentType_ != nullptr ? TRUE : FALSE);
}

void StyleManagerDlg::ShowStyleDescription() {
  std::string text;
  if (currentType_ != nullptr && currentStyle_) {
    std::vector<WCHAR> description(kDescriptionRoom);
    LONG length = kDescriptionRoom;
    if (SUCCEEDED(currentType_->GetStyleDescription(currentStyle_.Get(), description.data(), &length, document_))) {
      text = Narrow(description.data());
    }
  }
  SetWindowText(GetDlgItem(kDescription), text.c_str());
}

void StyleManagerDlg::StyleSelected() {
  DropCurrentStyle();
  const LRESULT chosen = SendMessage(GetDlgItem(kStyleList), LB_GETCURSEL, 0, 0);
  if (chosen >= 0) MakeCurrent(static_cast<int>(chosen));
  preview_.SetStyle(currentStyle_.Get());
  ShowStyleDescription();
  UpdateButtons();
}

void StyleManagerDlg::ShowCloseText() {
  GUserText close;
  close.LoadString(resources_, kCloseText);
  // Closing releases references but undoes nothing. The button's text is therefore changed after a
  // style has been made, modified or deleted.
  SetWindowText(GetDlgItem(IDCANCEL), close.Narrow().c_str());
}

void StyleManagerDlg::NewStyle() {
  if (currentType_ == nullptr) return;
  InterfaceHolder<IUnknown> made;
  // Just S_OK with a style counts as made; another success code, such as S_FALSE, leaves the list
  // and the current style as they were.
  if (currentType_->NewStyle(currentStyle_.Get(), made.Out(), document_) != S_OK || !made) return;
  currentStyle_.Release();
  *currentStyle_.Out() = made.Get();
  made.Get()->AddRef();
  // The refresh looks the new style up by this name. Under the in-use filter a style not yet used
  // is not listed, and the first listed one becomes current instead.
  currentName_ = GUserText(std::string_view(NameOf(currentStyle_.Get())));
  RefreshStyleList();
  ShowCloseText();
}

void StyleManagerDlg::ModifyStyle() {
  if (currentType_ == nullptr || !currentStyle_) return;
  if (currentType_->ModifyStyle(currentStyle_.Get(), document_) != S_OK) return;
  // Read again before the refresh, because a renamed style would not be found under its old name
  // and would stop being current.
  currentName_ = GUserText(std::string_view(NameOf(currentStyle_.Get())));
  RefreshStyleList();
  ShowCloseText();
}

void StyleManagerDlg::DeleteStyle() {
  if (currentType_ == nullptr || !currentStyle_) return;
  GUserText caption;
  caption.LoadString(resources_, kDeleteCaption);
  GUserText question{std::string_view(kInUseQuestion)};
  if (!IsStyleInUse(currentStyle_.Get())) question.LoadString(resources_, kDeleteQuestion);
  // Cancel is the default button, so pressing Enter straight away deletes nothing.
  if (MessageBox(nullptr, question.Narrow().c_str(), caption.Narrow().c_str(),
                 MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) {
    return;
  }
  const HWND list = GetDlgItem(kStyleList);
  const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  // The entry to select once the row is gone. With five rows, deleting row 1 keeps 1, where the
  // following style moves up; deleting row 4 gives 3. Deleting the only row gives -1, which leads
  // to the empty-list branch below.
  const LRESULT next = selected == count - 1 ? selected - 1 : selected;
  // The list is touched after the type reports S_OK, so a refused deletion leaves the row, its
  // reference and the current style in place.
  if (currentType_->DeleteStyle(currentStyle_.Get(), document_) != S_OK) return;
  if (selected >= 0) {
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    styles_[static_cast<std::size_t>(selected)]->Release();
    styles_.erase(styles_.begin() + selected);
  }
  DropCurrentStyle();
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  if (next < 0) {
    preview_.SetStyle(nullptr);
    ShowStyleDescription();
    UpdateButtons();
    return;
  }
  MakeCurrent(static_cast<int>(next));
  preview_.SetStyle(currentStyle_.Get());
  ShowStyleDescription();
  UpdateButtons();
  ShowCloseText();
}

void StyleManagerDlg::UseStyle() {
  if (currentType_ == nullptr || !currentStyle_) return;
  currentType_->UseStyle(currentStyle_.Get(), selectSet_, document_);
}

void StyleManagerDlg::ReleaseLists() {
  // The preview is detached while the type objects are still held; after the loops below they may
  // be gone.
  preview_.SetStyleType(nullptr);
  for (IUnknown* style : styles_) style->Release();
  styles_.clear();
  for (IZStyleType* type : types_) type->Release();
  types_.clear();
  currentType_ = nullptr;
}

void StyleManagerDlg::OnOK() {
  ReleaseLists();
  // OK ends the dialog as a cancel too, so the result of DoModal does not tell the two apart.
  CDialog::OnCancel();
}

void StyleManagerDlg::OnCancel() {
  ReleaseLists();
  CDialog::OnCancel();
}
