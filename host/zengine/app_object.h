// The process's application object, as the component libraries reach it.
#pragma once

#include "platform/com/unknown.h"

// The running application, asked for by interface (IZApplication, or
// IZCommandManager); E_FAIL when no application runs, E_NOINTERFACE when it
// does not answer riid. The answer is counted.
HRESULT GetAppObject(REFIID riid, void** object);

// The identifier of the running application; its programmatic identifier
// names the application in the registry's per-environment options.
HRESULT GetActiveEnvironmentId(CLSID* id);

// The owner as the parent an automation collection answers (counted); S_OK
// and null for a collection without an owner.
struct IDispatch;
HRESULT GetParentDispatch(IUnknown* owner, IDispatch** parent);

// The root group of a document, asked for riid (IZGroup).
HRESULT GetRootGroup(IUnknown* document, REFIID riid, void** group);

namespace host {

class Document;

// The running application puts itself here at start and takes itself out at
// shutdown, so that the host libraries below it reach it and its open
// document without including it.
void InstallAppObject(IUnknown* application, const CLSID& id, Document* document);
void UninstallAppObject(IUnknown* application);
// The document the running application has open, or null.
Document* OpenDocument();
// The open document when `object` is its identity (any of its interfaces), else null.
Document* OpenDocumentIfIdentity(IUnknown* object);

}  // namespace host
