// StyleManagerDlg: the style manager: the style types registered for the
// environment, the document's styles of the chosen type with a preview and
// a description, and the buttons that make, change, delete and use them.
#pragma once

#include <vector>

#include "framework/command/interface_holder.h"
#include "host/textkit/user_text.h"
#include "host/zengine/iz_select_set.h"
#include "platform/mfc/dialog.h"
#include "sheets/iz_style_type.h"
#include "sheets/style_preview_window.h"

// The type chosen last, kept from one opening to the next; -1 when the last
// dialog had none.
extern int lastStyleTypeIndex;

class StyleManagerDlg : public CDialog {
 public:
  // Both are held while the dialog lives.
  StyleManagerDlg(IUnknown* document, IZSelectSet* selectSet);
  ~StyleManagerDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The registered types into the type list; false when the search ended
  // early on a type that could not be made or named.
  bool ListStyleTypes(IUnknown* selection);
  void TypeChanged();
  void RefreshStyleList();
  void FillStyleList(IEnumVARIANT* styles);
  void StyleSelected();
  void NewStyle();
  void ModifyStyle();
  void DeleteStyle();
  void UseStyle();
  void ShowStyleDescription();
  // Use, modify and delete need a style; new needs a type.
  void UpdateButtons();
  void DropCurrentStyle();
  void MakeCurrent(int entry);
  // Releases every style and type the lists hold.
  void ReleaseLists();
  void ReleaseStyleEntries();
  std::string NameOf(IUnknown* style);
  void ShowCloseText();

  IUnknown* document_ = nullptr;    // held
  IZSelectSet* selectSet_ = nullptr;  // held
  IZStyleType* currentType_ = nullptr;  // not held: the type list holds it
  InterfaceHolder<IUnknown> currentStyle_;
  GUserText currentName_;
  CStylePreview preview_;
  HINSTANCE resources_ = nullptr;
  // One reference each, beside the list entries.
  std::vector<IZStyleType*> types_;
  std::vector<IUnknown*> styles_;
};
