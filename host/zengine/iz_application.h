// IZApplication: the host application object.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

struct IZApplication : IUnknown {
  static constexpr IID iid = MakeGuid("{ECA3BACB-F68C-4B4C-A908-03EFE013F649}");
  // Shows text in the prompt area of the main window.
  virtual HRESULT ShowPrompt(BSTR text) = 0;
  // The active document (counted); S_FALSE and null when none is open.
  virtual HRESULT GetActiveDocument(IUnknown** document) = 0;
  // The name of the environment the active view works in.
  virtual HRESULT GetActiveEnvironmentName(BSTR* name) = 0;
  // The select set of the active view (counted; answers IZSelectSet).
  virtual HRESULT GetActiveSelectSet(IUnknown** selectSet) = 0;
  // The open documents (counted; answers IZDocuments).
  virtual HRESULT GetDocuments(IUnknown** documents) = 0;
  // The active view (counted; answers IZView).
  virtual HRESULT GetActiveView(IUnknown** view) = 0;
  // The application's title, for message box captions.
  virtual HRESULT GetCaption(BSTR* caption) = 0;
  // The application's preference stores (counted; answer IZPreferenceStore).
  virtual HRESULT GetFirstPreferenceStore(IUnknown** store) = 0;
  virtual HRESULT GetSecondPreferenceStore(IUnknown** store) = 0;
  virtual HRESULT GetThirdPreferenceStore(IUnknown** store) = 0;

 protected:
  ~IZApplication() = default;
};
