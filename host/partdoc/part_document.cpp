// The part document and its place among a drawing's members.
#include "host/partdoc/part_document.h"

#include "host/docsupport/member_roadmap.h"
#include "host/zengine/document.h"

namespace host {
namespace {

const ZMemberRoadmap& MemberName() {
  static const ZMemberRoadmap name(u"PartDocument");
  return name;
}

}  // namespace

HRESULT PartDocument::GetViews(IUnknown** views) {
  if (views == nullptr) return E_POINTER;
  *views = nullptr;
  return S_FALSE;
}

HRESULT PartDocument::GetModels(IUnknown** models) {
  if (models == nullptr) return E_POINTER;
  models_->AddRef();
  *models = models_->Unknown();
  return S_OK;
}

PartDocument* FindPartDocument(const Document& document) {
  // GetMember answers a counted interface; the member keeps the object
  // alive, so the reference is given back at once.
  IZDocument* member = nullptr;
  if (FAILED(const_cast<Document&>(document).GetMember(&MemberName(), IZDocument::iid,
                                                      reinterpret_cast<void**>(&member))) ||
      member == nullptr) {
    return nullptr;
  }
  member->Release();
  return dynamic_cast<PartDocument*>(member);
}

PartDocument& PartDocumentOf(Document& document) {
  if (PartDocument* found = FindPartDocument(document)) return *found;
  ComPtr<PartDocument> made = PartDocument::Create();
  document.AddMember(made->Unknown(), &MemberName());
  return *made.Get();
}

}  // namespace host
